#include "readers/scan_kicad/kicad_words.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/text_helpers.h"

namespace {
bool IsFiller(char c) { return static_cast<unsigned char>(c) <= 32; }

// Where the first of the bytes a, b and c stands in text from `i` on (the
// text's size when none does): 16 bytes at a time while they last, so a
// word costs a step or two instead of one per character.
size_t FindAny(std::string_view text, size_t i, char a, char b, char c) {
#if defined(__SSE2__)
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(b)), _mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(hits));
    if (mask != 0) return i + static_cast<size_t>(std::countr_zero(mask));
  }
#endif
  while (i < text.size() && text[i] != a && text[i] != b && text[i] != c) ++i;
  return i;
}
}  // namespace

void KicadWords::SkipFiller() {
  size_t start = 0;
  while (start < rest_.size() && IsFiller(rest_[start])) ++start;
  rest_.remove_prefix(start);
}

std::string_view KicadWords::Word() {
  SkipFiller();
  const size_t blank = FindAny(rest_, 0, ' ', ' ', ' ');
  std::string_view word = rest_.substr(0, blank);
  rest_.remove_prefix(blank);
  return word;
}

bool KicadWords::AtQuotedText() {
  SkipFiller();
  return !rest_.empty() && rest_[0] == '"';
}

std::string KicadWords::Text() {
  const bool quoted = AtQuotedText();
  const std::string_view token = Token();
  return quoted ? SexprText(token) : std::string(token);
}

std::string_view KicadWords::Token() {
  SkipFiller();
  if (rest_.empty()) return {};
  if (rest_[0] == '"') {
    const size_t close = std::min(SexprClosingQuote(rest_, 0), rest_.size());
    std::string_view text = rest_.substr(1, close - 1);
    rest_.remove_prefix(std::min(close + 1, rest_.size()));
    return text;
  }
  const size_t end = FindAny(rest_, 0, ' ', '(', ')');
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
    // Straight to the next byte that matters.
    i = quoted ? FindAny(rest_, i, '\\', '"', '"') : FindAny(rest_, i, '"', '(', ')');
    if (i >= rest_.size()) break;
    char c = rest_[i++];
    if (quoted) {
      // KiCad 6 on escapes a quote inside a text with a backslash.
      if (c == '\\') ++i;
      else quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else {
      --depth;
    }
  }
  rest_.remove_prefix(i < rest_.size() ? i : rest_.size());
}

bool IsClosingWord(std::string_view word) {
  return !word.empty() && word.find_first_not_of(')') == std::string_view::npos;
}
