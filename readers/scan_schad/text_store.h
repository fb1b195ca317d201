// Texts that a reader needs again at the end of its input, one after the
// other in one buffer: a sheet of many records makes no allocation per
// record. A Span stays good as the buffer grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ascii_text.h"
#include "model/open_hash_table.h"

class TextStore {
 public:
  struct Span {
    size_t at = 0;
    size_t size = 0;
  };
  Span Add(std::string_view text) {
    const Span span{texts_.size(), text.size()};
    texts_.append(text);
    return span;
  }
  std::string_view operator[](Span span) const { return std::string_view(texts_).substr(span.at, span.size); }

 private:
  std::string texts_;
};

// Each distinct text once, numbered as it first comes. A text is hashed
// and compared when it is taken in, and from then on stands for itself by
// its number: however many lookups reach a long text, they cost no more
// than a short one's.
class TextNumbers {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // The text's number, given now when it has none.
  uint32_t Add(std::string_view text) {
    const size_t hash = KeyedHash(text);
    if (const uint32_t* found = Lookup(hash, text)) return *found;
    const auto number = static_cast<uint32_t>(spans_.size());
    spans_.push_back(store_.Add(text));
    numbers_.Insert(hash, number);
    return number;
  }
  // With a-z in upper case.
  uint32_t AddUpper(std::string_view text) { return Add(Upper(text)); }
  // The number of the text with a-z in upper case, kNone when it was never
  // taken in.
  uint32_t FindUpper(std::string_view text) {
    const std::string_view upper = Upper(text);
    const uint32_t* found = Lookup(KeyedHash(upper), upper);
    return found ? *found : kNone;
  }
  std::string_view operator[](uint32_t number) const { return store_[spans_[number]]; }
  size_t size() const { return spans_.size(); }

 private:
  // In a buffer kept from call to call: a sheet upper-cases a name per
  // parameter record.
  std::string_view Upper(std::string_view text) {
    upper_.clear();
    for (const char c : text) upper_ += UpperAscii(c);
    return upper_;
  }
  uint32_t* Lookup(size_t hash, std::string_view text) {
    return numbers_.Find(hash, [&](uint32_t number) { return store_[spans_[number]] == text; });
  }

  TextStore store_;
  std::vector<TextStore::Span> spans_;
  OpenHashTable<uint32_t> numbers_;
  std::string upper_;
};
