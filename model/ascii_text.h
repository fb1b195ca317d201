// Letter classes and upper-casing for the ASCII letters only. Bytes above
// 0x7F (UTF-8 included) are never letters or digits and stay as they are,
// whatever locale the desktop runs in: value texts, extensions and bank
// names were always read in the C locale.
#pragma once

#include <string>
#include <string_view>

inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Whether c is one of the characters of set; NUL never is.
inline bool IsOneOf(char c, std::string_view set) { return c != '\0' && set.find(c) != std::string_view::npos; }
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// a-z in upper case; every other byte unchanged.
std::string UpperText(std::string text);

bool HasDigit(const std::string& text);
bool HasLetter(const std::string& text);
bool HasAnyOf(const std::string& text, const char* chars);

// CR, LF, the tab, every other control character and DEL become "_", so
// that a board text shown on one line stays one line; true when any did.
bool ControlsToUnderscores(std::string& text);

// The C1 control characters as UTF-8 writes them (U+0080 to U+009F, the
// bytes C2 80 to C2 9F) become one "_" each: U+0085 breaks a line and
// U+009B starts a terminal's control sequence. A byte 0x80 to 0x9F of its
// own stays: boards in an 8-bit code page use those as letters and
// punctuation. True when any did.
bool Utf8C1ControlsToUnderscores(std::string& text);
