#include "readers/scan_pcad/pcad_read.h"

namespace pcad {

namespace {
bool IsSeparator(char c) { return c == '(' || c == ')' || static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::vector<std::string> PcadWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      in_word = true;  // "" is a word too: an empty name
    } else if (IsSeparator(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

int BracketBalance(const std::string& line) {
  int balance = 0;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++balance;
    if (c == ')') --balance;
  }
  return balance;
}

const std::string& WordAt(const std::vector<std::string>& words, size_t index) {
  static const std::string kNone;
  return index < words.size() ? words[index] : kNone;
}

}  // namespace pcad
