// The Juki KP620 program.
#include <gmock/gmock.h>

#include "juki_test_support.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_writers.h"

namespace {

using testing::ElementsAre;

class JukiKP620Test : public JukiWriterTest {
 protected:
  // Clears the log so LogLines and the status check see only this run.
  std::string Write() {
    Form1->Memo1->Lines.Clear();
    WriteJukiKP620(nullptr);
    return Output("program.POS");
  }
};

// With no parts the program is 17016 bytes long.
TEST_F(JukiKP620Test, EmptyAndReferenceBoardFiles) {
  const std::string empty = Write();
  EXPECT_EQ(empty.size(), 17016u);
  EXPECT_TRUE(SameBytes(empty, ReadHexGolden(TestDataPath("machines/juki/kp620_empty.P5A"))));

  AddJukiReferenceBoard();
  EXPECT_TRUE(SameBytes(Write(), ReadHexGolden(TestDataPath("machines/juki/reference/kp620.P5A"))));
  // Unlike the KE writers, the reference board logs no designators.
  EXPECT_THAT(LogLines(),
              ElementsAre("generating Juki KP620 file...", "Contact the author if you can help with fixes..."));
  // The status bar text differs from the "generating" line in the log.
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing Juki KP620 file in progress...");
}

TEST_F(JukiKP620Test, UnopenableProgramWritesNothing) {
  AddJukiReferenceBoard();
  Form1->Edit2->SetText(ScratchFile("missing/program.P5A"));
  WriteJukiKP620(nullptr);
  ASSERT_EQ(LogLines().size(), 1u);
  // Only checks that the one line begins with the message and the path; any text after that is not
  // compared.
  EXPECT_EQ(LogLines()[0].rfind("cannot open file " + ScratchFile("missing/program.P5A"), 0), 0u);
}

}  // namespace
