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
    if (code >= 0x20 && code != 0x7F) continue;
    c = '_';
    replaced = true;
  }
  return replaced;
}
