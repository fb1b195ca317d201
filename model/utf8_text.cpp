#include "model/utf8_text.h"

size_t Utf8SequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

std::string_view CutBeforeSplitCharacter(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  // A character takes at most four bytes: its lead byte is one of the three
  // before the cut, with only following bytes (0x80 to 0xBF) after it.
  for (size_t back = 1; back <= 3 && back <= limit; ++back) {
    const size_t at = limit - back;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80 && byte <= 0xBF) continue;
    return text.substr(0, Utf8SequenceLength(text, at) > back ? at : limit);
  }
  return text.substr(0, limit);
}
