// Board texts in the log: control characters, C0 and C1 as UTF-8 writes
// them, become "_"; bytes of an 8-bit code page stay.
#include "app/board_text_log.h"

#include <gtest/gtest.h>

#include "app/form1.h"
#include "test_support.h"

namespace {

using BoardTextLogTest = BoardTest;

TEST_F(BoardTextLogTest, ControlCharactersAreShownAsUnderscores) {
  struct Case {
    const char* name;
    std::string text, shown;
  } cases[] = {
      {"C0 and DEL", "R\r\n1\x1b\x7f", "R__1__"},
      // U+0085 NEXT LINE and U+009B, a terminal's control sequence introducer.
      {"C1 in UTF-8", "D\xC2\x85ummy 1\xC2\x9B" "0K \xC2\x80\xC2\x9F", "D_ummy 1_0K __"},
      // A byte 0x80 to 0x9F of its own is a letter of a code page ("…" and
      // "€" in Windows-1252); other UTF-8 letters stay whole.
      {"code page bytes", "10\x85 \x80 \x9b", "10\x85 \x80 \x9b"},
      {"UTF-8 letters", "\xC2\xB5" "F \xC2\xA0 \xE2\x80\x85 \xC3\x85", "\xC2\xB5" "F \xC2\xA0 \xE2\x80\x85 \xC3\x85"},
      {"C2 without its second byte", "A\xC2", "A\xC2"},
      {"C2 before a C1 sequence", "\xC2\xC2\x85", "\xC2_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Memo1->Lines.Clear();
    LogBoardText(c.text);
    LogIndentedBoardText("\t\t" + c.text);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{c.shown, "\t\t" + c.shown}));
  }
}

}  // namespace
