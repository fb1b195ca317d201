// Cutting a text that may hold UTF-8 characters or the bytes of an 8-bit code
// page: a cut never ends inside a character, and never moves for a byte that
// is no character.
#include <gtest/gtest.h>

#include <string>

#include "model/utf8_text.h"

namespace {

TEST(CutBeforeSplitCharacter, Cases) {
  const struct {
    const char* name;
    std::string text;
    size_t limit;
    size_t kept;
  } cases[] = {
      {"shorter than the cut", "ab\xC3\xA9", 8, 4},
      {"ASCII", "abcdef", 4, 4},
      {"a character ending at the cut", "ab\xC3\xA9xy", 4, 4},
      {"two bytes split after the lead", "abc\xC3\xA9", 4, 3},
      {"three bytes split after the lead", "abc\xE2\x82\xAC", 4, 3},
      {"three bytes split after the second", "ab\xE2\x82\xAC", 4, 2},
      {"four bytes split after the third", "a\xF0\x9F\x98\x80", 4, 1},
      {"four bytes split after the lead", "abc\xF0\x9F\x98\x80", 4, 3},
      {"a character at the very start", "\xE2\x82\xAC", 2, 0},
      {"code page: a lone degree sign", "ab\xB0" "C", 3, 3},
      {"code page: a micro sign and its unit", "ab\xB5" "F", 3, 3},
      {"code page: two signs that could end a character", "a\xB1\xB0" "C", 3, 3},
      {"code page: a lone lead byte before ASCII", "abc\xE9t", 4, 4},
      {"code page: a lead byte whose character is cut short by the text's end", "abc\xE2\x82", 4, 4},
      {"an overlong form is no character", "abc\xC0\xAF", 4, 4},
      {"a surrogate is no character", "abc\xED\xA0\x80", 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutBeforeSplitCharacter(c.text, c.limit), c.text.substr(0, c.kept));
  }
}

}  // namespace
