/*
 * Checks the text and field helpers used for output records, one table of cases per routine. The
 * routines cover removing blanks and decimals, padding or cutting to a width, swapping characters
 * in place, filtering bytes, and reading hex digits. A failing check prints the input, or the
 * routine, input and width, so the failing case can be found.
 */
#include "outputs/field_routines.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

// Only space and tab bytes go; carriage returns, line feeds and every other byte, including those
// above 0x7F, keep their place.
TEST(FieldRoutines, RemoveBlanksDropsSpacesAndTabsOnly) {
  const TextCase cases[] = {
      {"R 1\t2", "R12"},
      {"R1\t2", "R12"},  // a tab with no space
      {"R1 2", "R12"},
      {"", ""},
      {"  \t ", ""},
      {"10K\r\n", "10K\r\n"},  // line ends stay
      {"\xC2\xB5 F", "\xC2\xB5"
                     "F"},  // UTF-8 bytes pass untouched
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveBlanks(c.input), c.expected) << c.input;
}

// The cases fix the rule: ".00" goes wherever it stands, and a period with the two bytes after it
// also goes when more text follows, so "1.25x10.00" gives "1x10"; a trailing "12.50" or "10.0"
// stays.
TEST(FieldRoutines, RemoveZeroDecimals) {
  const TextCase cases[] = {
      {"10.00", "10"},     {"1.00", "1"},           {".00", ""},
      {"3.005", "35"},     {"10.00mm", "10mm"},     {"0.1uF/10.00V", "0F/10V"},
      {"12.50", "12.50"},  {"1.25x10.00", "1x10"},  {"10.0", "10.0"},
      {"5.00.", "5"},  // a period at the very end goes alone
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveZeroDecimals(c.input), c.expected) << c.input;
}

struct WidthCase {
  std::function<std::string(std::string, int)> routine;
  const char* name;
  std::string input;
  int width;
  std::string expected;
};

// PadRight and PadLeft give exactly the width (nothing for 0 or less) and keep the first bytes
// when cutting; NulPaddedField only cuts; the 20 and 31 routines fill or cut to their own size
// whatever width is passed, so "10K" with width 5 still gives 20 bytes.
TEST(FieldRoutines, WidthRoutines) {
  // Each lambda adapts one routine to the WidthCase signature so all five share one table.
  const auto pad_right = [](std::string t, int w) { return PadRight(std::move(t), w); };
  const auto pad_left = [](std::string t, int w) { return PadLeft(std::move(t), w); };
  const auto nul = [](std::string t, int w) { return NulPaddedField(std::move(t), w); };
  const auto space20 = [](std::string t, int w) { return SpacePaddedField20(t, w); };
  const auto nul31 = [](std::string t, int w) { return NulPaddedField31(t, w); };
  const WidthCase cases[] = {
      {pad_right, "PadRight", "R1", 5, "R1   "},
      {pad_right, "PadRight", "ABCDEF", 3, "ABC"},
      {pad_right, "PadRight", "ABC", 3, "ABC"},
      {pad_right, "PadRight", "ABC", 0, ""},
      {pad_right, "PadRight", "ABC", -4, ""},
      {pad_left, "PadLeft", "7", 4, "   7"},
      {pad_left, "PadLeft", "ABCDEF", 3, "ABC"},
      {pad_left, "PadLeft", "", 2, "  "},
      {nul, "NulPaddedField", "C12", 12, "C12"},
      {nul, "NulPaddedField", "ABCDEFGHIJKLMN", 12, "ABCDEFGHIJKL"},
      {nul, "NulPaddedField", "ABCDEFGHIJKL", 12, "ABCDEFGHIJKL"},
      {space20, "SpacePaddedField20", "", 20, std::string(20, ' ')},
      {space20, "SpacePaddedField20", "10K", 20, "10K" + std::string(17, ' ')},
      {space20, "SpacePaddedField20", "10K", 5, "10K" + std::string(17, ' ')},
      // A longer text is cut at the field; nothing goes past the record.
      {space20, "SpacePaddedField20", std::string(25, 'X'), 20, std::string(20, 'X')},
      {nul31, "NulPaddedField31", "LM358", 21, "LM358"},
      {nul31, "NulPaddedField31", std::string(30, 'Y'), 21, std::string(30, 'Y')},
      {nul31, "NulPaddedField31", std::string(40, 'Z'), 30, std::string(31, 'Z')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.routine(c.input, c.width), c.expected) << c.name << "('" << c.input << "', " << c.width << ")";
}

TEST(FieldRoutines, MidField25LeavesTheTextAsItIs) {
  std::string text = "100nF 50V";
  MidField25(text);
  EXPECT_EQ(text, "100nF 50V");
}

// Replacing ends at the first NUL byte: the space after it in "A B\0C D" stays, and the length-7
// constructor keeps that NUL inside the string.
TEST(FieldRoutines, SpacesToUnderscoresStopsAtTheBufferEnd) {
  std::string text = " R 1 ";
  SpacesToUnderscores(text);
  EXPECT_EQ(text, "_R_1_");
  std::string buffer("A B\0C D", 7);
  SpacesToUnderscores(buffer);
  EXPECT_EQ(buffer, std::string("A_B\0C D", 7));
}

// The period is kept along with letters and digits, as "R1.5k" shows.
TEST(FieldRoutines, KeepAlphanumericsIsPlainAsciiOnEveryByte) {
  const TextCase cases[] = {
      {"R-1.5 k_", "R1.5k"},
      {"", ""},
      // Bytes above 0x7F are never letters, whatever the locale says.
      {"4\xB5\xE9\xFF"
       "7",
       "47"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeepAlphanumerics(c.input), c.expected) << c.input;
}

// The place an apostrophe leaves is not looked at again: of two adjacent
// apostrophes the second stays.
TEST(FieldRoutines, RemoveApostrophes) {
  const TextCase cases[] = {
      {"10'000", "10000"},
      {"''", "'"},
      {"'''", "'"},
      {"''''", "''"},
      {"R''1'", "R'1"},
      {"a'b'c", "abc"},
      {"", ""},
  };
  // The routine edits its argument in place, so each case works on a copy.
  for (const auto& c : cases) {
    std::string text = c.input;
    RemoveApostrophes(text);
    EXPECT_EQ(text, c.expected) << c.input;
  }
}

// Lower-case letters count as upper case, only A to F are shifted down by 7, and any other byte is
// its value minus '0': 'G' is 71 - 48 = 23 and a space is 32 - 48 = -16.
TEST(FieldRoutines, HexDigitValueHasNoValidation) {
  const std::pair<char, int> cases[] = {
      {'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'F', 15}, {'G', 23}, {'g', 23}, {' ', -16},
      {'\xE9', 0xE9 - 48},  // an unsigned byte, not a negative char
  };
  for (const auto& [c, value] : cases) EXPECT_EQ(HexDigitValue(c), value) << static_cast<int>(c);
}

// Bytes that are not hex digits are passed over and only the last two digits count: "g7 z" reads
// just the 7, and "123" keeps 0x23.
TEST(FieldRoutines, ParseHexByteKeepsTheLastTwoDigits) {
  const std::pair<std::string, int> cases[] = {
      {"", 0}, {"FF", 255}, {"100", 0}, {"1F", 31}, {"0x1F", 31}, {"123", 0x23}, {"g7 z", 7}, {"\xFF" "a", 10},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseHexByte(text), value) << text;
}

}  // namespace
