// The MannCorp 7722 files: the reference board's SEQ and CMP files, the
// feeder row codes, the tray files and the files that cannot be opened.
#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/manncorp/manncorp_writer.h"

namespace {

using testing::HasSubstr;

class MannCorpTest : public MachineWriterTest {};

TEST_F(MannCorpTest, ReferenceBoard) {
  AddReferenceBoard();
  WriteMannCorpSEQ(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("manncorp/reference.SEQ"));
  EXPECT_EQ(Output("setup.SET"), MachineGolden("manncorp/reference.CMP"));
  // U1 is the only U part and it is not fitted: a CMP row, no tray row.
  EXPECT_EQ(Output("program.TRY"), "");
  EXPECT_EQ(Output("program.FDR"), "");
  EXPECT_EQ(LogLines().front(), "generating MannCorp 7722 SEQ file...");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating MannCorp 7722 SEQ file...");
  EXPECT_TRUE(UnexpectedLogLines(Output("program.POS") + Output("setup.SET")).empty());
}

TEST_F(MannCorpTest, RowCodesAndTrays) {
  AddParts({
      {"Q3", "BC847", "SOT-23", 123.456f, -0.0004f, -45.5f, 1},
      {"U7", "LM358", "SOT-23", 12.3456f, 0, 90.004f, 2},
      {"u8", "LM358", "SO8", 0, 0, 0, 3},
      {"M1", "X", "SO8", 0, 0, 0, 4},
      {"I2", "CPU", "QFP44", 0, 0, 0, 5},
      {"U2", "CONN", "DIP8", 0, 0, 0, 6, true},
  });
  Form1->CheckBox18->SetChecked(true);
  WriteMannCorpSEQ(nullptr);
  const std::string seq = Output("program.POS");
  EXPECT_THAT(seq, HasSubstr("\r\n4:930: 1:0: 0:1::F 1X123456Y    0A -4550RQ3_BC847_SOT-23\r\n"));
  EXPECT_THAT(seq, HasSubstr("\r\n4:930: 2:0: 0:1::F 2X12345Y    0A  9000RU7_LM358_SOT-23\r\n"));
  EXPECT_THAT(seq, testing::StartsWith("5: 0: 6: 0: "));
  const std::string cmp = Output("setup.SET");
  const std::string blanks15(15, ' ');
  EXPECT_THAT(cmp, testing::StartsWith("24: 1: 0: 0: 0: 0: 930X 3621Y 326A 0RBC847" + blanks15 +
                                       "\r\n"
                                       "40: 1: 0: 0: 0: 0: 930X 4301Y 326A 0RLM358" +
                                       blanks15 +
                                       "\r\n"
                                       "4: 1: 0: 0: 0: 0: 930X 4981Y 326A 0RLM358" +
                                       blanks15 +
                                       "\r\n"
                                       "40: 1: 0: 0: 0: 0: 930X 5661Y 326A 0RX"));
  EXPECT_THAT(cmp, HasSubstr("\r\n40: 1: 0: 0: 0: 0: 930X 7021Y 326A 0RCONN"));
  // Trays: U7 and I2, numbered from the first position; not M1, nor the
  // through-hole U2.
  const std::string tray = "40: 1: 0: 0: 0: 0: 930X 3621Y 326A 0RLM358" + blanks15 +
                           "\r\n40: 1: 0: 0: 0: 0: 930X 4301Y 326A 0RCPU" + std::string(17, ' ') + "\r\n";
  EXPECT_EQ(Output("program.TRY"), tray);
  EXPECT_EQ(Output("program.FDR"), tray);
}

TEST_F(MannCorpTest, ComponentFileThatCannotBeOpened) {
  AddReferenceBoard();
  Form1->Edit3->SetText("");
  WriteMannCorpSEQ(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("manncorp/reference.SEQ"));
  EXPECT_THAT(LogLines().back(), testing::StartsWith("cannot open CMP file "));
  EXPECT_FALSE(Exists("program.TRY"));
  EXPECT_FALSE(Exists("program.FDR"));
}

TEST_F(MannCorpTest, SequenceFileThatCannotBeOpened) {
  AddReferenceBoard();
  Form1->Edit2->SetText(ScratchFile("missing/program.SEQ"));
  WriteMannCorpSEQ(nullptr);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], testing::StartsWith("cannot open SEQ file " + ScratchFile("missing/program.SEQ")));
  EXPECT_FALSE(Exists("setup.SET"));
}

// Texts, numbers and a feeder without parts no real board has: four files,
// each warning once, nothing else in the log.
TEST_F(MannCorpTest, ExtremeBoard) {
  AddExtremeBoard();
  WriteMannCorpSEQ(nullptr);
  EXPECT_TRUE(Exists("program.FDR"));
  EXPECT_TRUE(
      UnexpectedLogLines(Output("program.POS") + Output("setup.SET") + Output("program.TRY") + Output("program.FDR"))
          .empty());
  const auto log = LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.find("feeds no component") != line.npos; }),
            1);
}

}  // namespace
