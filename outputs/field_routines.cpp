#include "outputs/field_routines.h"

#include <algorithm>

namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
unsigned char AsciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

size_t WidthOf(int width) { return width > 0 ? static_cast<size_t>(width) : 0; }

}  // namespace

std::string RemoveBlanks(std::string text) {
  // Most texts hold no blank, and a long one shared by many parts comes
  // here once per part: two byte searches tell at memory speed.
  if (text.find(' ') == std::string::npos && text.find('\t') == std::string::npos) return text;
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
  return text;
}

std::string RemoveZeroDecimals(std::string text) {
  if (text.find(".00") == std::string::npos) return text;
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '.') {
      i += 3;  // the period and the two characters after it, as far as they exist
      continue;
    }
    result += text[i++];
  }
  return result;
}

std::string PadRight(std::string text, int width) {
  text.resize(WidthOf(width), ' ');
  return text;
}

std::string PadLeft(std::string text, int width) {
  const size_t w = WidthOf(width);
  if (text.size() >= w) {
    text.resize(w);  // cut on the right, as PadRight does
    return text;
  }
  return std::string(w - text.size(), ' ') + text;
}

std::string NulPaddedField(std::string text, int width) {
  if (text.size() > WidthOf(width)) text.resize(WidthOf(width));
  return text;
}

std::string SpacePaddedField20(const std::string& text, int /*width*/) {
  constexpr size_t kField = 20;
  std::string field(kField, ' ');
  std::copy_n(text.begin(), std::min(text.size(), kField), field.begin());
  return field;
}

std::string NulPaddedField31(const std::string& text, int /*width*/) {
  constexpr size_t kField = 31;
  return text.substr(0, kField);
}

void MidField25(std::string& /*text*/) {}

void SpacesToUnderscores(std::string& text) {
  // A buffer ends at its first NUL; characters after it are not the text.
  const size_t end = std::min(text.find('\0'), text.size());
  std::replace(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), ' ', '_');
}

std::string KeepAlphanumerics(const std::string& text) {
  std::string result;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.') result += ch;
  }
  return result;
}

// Protel doubles an apostrophe inside a quoted text; the character that
// moves into a freed place is passed over, so of two adjacent apostrophes
// one stays. It once erased both.
void RemoveApostrophes(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\'') {
      out.push_back(text[i]);
    } else if (i + 1 < text.size()) {
      out.push_back(text[++i]);
    }
  }
  text.swap(out);
}

int HexDigitValue(char ch) {
  const unsigned char c = AsciiUpper(static_cast<unsigned char>(ch));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - '0';
}

uint8_t ParseHexByte(const std::string& text) {
  uint8_t value = 0;
  for (char ch : text) {
    if (!IsHexDigit(static_cast<unsigned char>(ch))) continue;
    value = static_cast<uint8_t>(value * 16 + HexDigitValue(ch));
  }
  return value;
}
