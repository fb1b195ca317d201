#include "readers/scan_kicad/kicad_words.h"

namespace {
bool IsFiller(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

void KicadWords::SkipFiller() {
  size_t start = 0;
  while (start < rest_.size() && IsFiller(rest_[start])) ++start;
  rest_.remove_prefix(start);
}

std::string_view KicadWords::Word() {
  SkipFiller();
  // Words are short: a plain loop beats a library search.
  size_t blank = 0;
  while (blank < rest_.size() && rest_[blank] != ' ') ++blank;
  std::string_view word = rest_.substr(0, blank);
  rest_.remove_prefix(blank);
  return word;
}

std::string_view KicadWords::Token() {
  SkipFiller();
  if (rest_.empty()) return {};
  if (rest_[0] == '"') {
    size_t close = rest_.find('"', 1);
    if (close == std::string_view::npos) {
      std::string_view text = rest_.substr(1);
      rest_ = {};
      return text;
    }
    std::string_view text = rest_.substr(1, close - 1);
    rest_.remove_prefix(close + 1);
    return text;
  }
  size_t end = 0;
  while (end < rest_.size() && rest_[end] != ' ' && rest_[end] != '(' && rest_[end] != ')') ++end;
  std::string_view token = rest_.substr(0, end);
  rest_.remove_prefix(end);
  return token;
}

void KicadWords::SkipGroup(std::string_view opening_word) {
  int depth = 0;
  for (char c : opening_word) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
  size_t i = 0;
  bool quoted = false;
  while (depth > 0 && i < rest_.size()) {
    char c = rest_[i++];
    if (quoted) {
      // KiCad 6 on escapes a quote inside a text with a backslash.
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
  }
  rest_.remove_prefix(i < rest_.size() ? i : rest_.size());
}

bool IsClosingWord(std::string_view word) {
  return !word.empty() && word.find_first_not_of(')') == std::string_view::npos;
}
