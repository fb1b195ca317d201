#include "model/shared_text.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

#include "model/keyed_hash.h"
#include "model/run_limit.h"

namespace {

// Nodes of an unordered_set never move, so the pointers handed out stay
// valid as the set grows. The texts are a file's pad shapes, layers and
// patterns: keyed, so that no file can pile them into one bucket.
using TextSet = KeyedTextSet<>;

TextSet& Texts() {
  static auto* texts = new TextSet();
  return *texts;
}

std::mutex& TextsMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}

size_t bytes_looked_up = 0;  // under TextsMutex()

}  // namespace

const std::string& SharedText::Empty() {
  static const auto* empty = new std::string();
  return *empty;
}

const std::string& SharedText::Intern(std::string_view text) {
  std::lock_guard<std::mutex> lock(TextsMutex());
  auto& texts = Texts();
  bytes_looked_up += text.size();
  auto it = texts.find(text);
  if (it == texts.end()) {
    CheckRunRoom(text.size());
    it = texts.emplace(text).first;
  }
  return *it;
}

size_t SharedText::BytesLookedUp() {
  std::lock_guard<std::mutex> lock(TextsMutex());
  return bytes_looked_up;
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }
