/*
 * Byte-wise ASCII tests and rewrites; both control replacers edit in place and report whether
 * anything changed.
 */
#include "model/ascii_text.h"

std::string UpperText(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}

bool HasDigit(const std::string& text) {
  for (char c : text)
    if (IsDigit(c)) return true;
  return false;
}

bool HasLetter(const std::string& text) {
  for (char c : text)
    if (IsLetter(c)) return true;
  return false;
}

bool HasAnyOf(const std::string& text, const char* chars) { return text.find_first_of(chars) != std::string::npos; }

bool ControlsToUnderscores(std::string& text) {
  bool replaced = false;
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Bytes 0x80 and up stay; only 0x00 to 0x1F and 0x7F change.
    if (code >= 0x20 && code != 0x7F) continue;
    c = '_';
    replaced = true;
  }
  return replaced;
}

bool Utf8C1ControlsToUnderscores(std::string& text) {
  // Without a C2 byte there can be no C1 sequence, so the text returns untouched.
  if (text.find('\xC2') == std::string::npos) return false;
  size_t kept = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const bool c1 = text[at] == '\xC2' && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[at + 1]) <= 0x9F;
    // kept trails at, so no byte is overwritten before it is read; C2 85 leaves one '_' and resize
    // cuts the spare byte.
    text[kept++] = c1 ? '_' : text[at];
    if (c1) ++at;
  }
  const bool replaced = kept < text.size();
  text.resize(kept);
  return replaced;
}
