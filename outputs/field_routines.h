// Text routines the machine writers, list writers and a few readers share:
// cleaning texts before they go into a machine file and bringing them to the
// fixed widths of column and binary record formats.
//
// Texts are byte strings, one byte per character; nothing is converted
// between character sets. Character tests are plain ASCII tests on unsigned
// bytes, so bytes above 0x7F are never letters or digits, whatever the locale.
#pragma once

#include <cstdint>
#include <string>

// Every space and tab removed; everything else kept in order.
std::string RemoveBlanks(std::string text);

// Only when the text contains ".00": every period goes together with the two
// characters after it ("10.00" -> "10", "1.25x10.00" -> "1x10"). Texts
// without ".00" come back unchanged.
std::string RemoveZeroDecimals(std::string text);

// Exactly `width` characters: cut on the right when longer, filled with
// spaces on the right (PadRight) or on the left (PadLeft) when shorter.
std::string PadRight(std::string text, int width);
std::string PadLeft(std::string text, int width);

// At most `width` characters; the caller writes it into a field of `width`
// NUL bytes.
std::string NulPaddedField(std::string text, int width);

// Always 20 characters: the text, space-filled. Callers pass 20 as the width
// and the field is 20 whatever they pass; a longer text is cut at 20.
std::string SpacePaddedField20(const std::string& text, int width = 20);

// The text, cut at 31 characters, the size of the NUL field it goes into.
// Callers pass 21 or 30; the width does not change the result.
std::string NulPaddedField31(const std::string& text, int width = 31);

// The Mirae program writer hands its value text through here; the text is
// deliberately left as it is, the machine takes the value unchanged.
void MidField25(std::string& text);

// In place: every space becomes "_", for names a machine reads as one token.
void SpacesToUnderscores(std::string& text);

// Only ASCII letters, ASCII digits and periods, in their order.
std::string KeepAlphanumerics(const std::string& text);

// In place: apostrophes removed from the start on; the character after a
// removed one is kept whatever it is, so "''" leaves one.
void RemoveApostrophes(std::string& text);

// The character's value as a hexadecimal digit, without validation: the
// upper-case form's code minus 48, except "A" to "F" (and "a" to "f") which
// give 10 to 15. "G" gives 23.
int HexDigitValue(char c);

// The hexadecimal digits of the text folded into one byte (value * 16 + digit,
// low eight bits kept); other characters skipped. Only the last two digits
// count: "0x1F" -> 31, "123" -> 0x23.
uint8_t ParseHexByte(const std::string& text);
