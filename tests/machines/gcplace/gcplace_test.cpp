// The GCPlace file beside the input: the reference board, an empty board
// and a GenCAD input, which it must never replace.
#include <gmock/gmock.h>

#include "machines/gcplace/gcplace_writer.h"
#include "machines/machine_test_support.h"

namespace {

class GCPlaceTest : public MachineWriterTest {};

TEST_F(GCPlaceTest, ReferenceBoard) {
  AddReferenceBoard();
  WriteGCPlaceCAD(nullptr);
  EXPECT_EQ(Output("board.CAD"), MachineGolden("gcplace/reference.CAD"));
  EXPECT_TRUE(UnexpectedLogLines(Output("board.CAD")).empty());
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
}

// The whole file of an empty board is shown: each section is an empty start/end pair except the
// marks, which are both written at 0,0 with numbers 1 and 2.
TEST_F(GCPlaceTest, EmptyBoardAndSeparators) {
  WriteGCPlaceCAD(nullptr);
  EXPECT_EQ(Output("board.CAD"),
            "#PCB\r\n00.00;00.00;1.60)\r\n!PCB\r\n#PartID\r\n!PartID\r\n#Seq\r\n!Seq\r\n#Fid\r\n"
            "0.00;0.00;Mark1;1;0\r\n0.00;0.00;Mark2;2;0\r\n!Fid\r\n");
  // The ";" in the designator and the value would split a field, so each comes out as "_"; the
  // value is upper-cased ("1;k" becomes "1_K"), and 270.9 is written as 270, so the turn is
  // truncated rather than rounded. The warning names the part as it was given.
  AddParts({{"R;1", "1;k", "0805", 5.5f, -143.6841f, 270.9f, 1}});
  WriteGCPlaceCAD(nullptr);
  EXPECT_THAT(Output("board.CAD"), testing::HasSubstr("\r\n1_K ; 1; 1 ; 1\r\n"));
  EXPECT_THAT(Output("board.CAD"),
              testing::HasSubstr("\r\nR_1; 5.5000 ; -143.6841 ; 270;  1_K;1_K; 1 ; 45 ; 1 ;2 ;\r\n"));
  EXPECT_THAT(LogLines(), testing::Contains(testing::StartsWith("warning: part R;1:")));
}

TEST_F(GCPlaceTest, GenCADInputIsLeftAlone) {
  AddReferenceBoard();
  const std::string input = ScratchFile("board.CAD");
  WriteFile(input, "$HEADER\nGENCAD 1.4\n$ENDHEADER\n");
  Form1->ComboBox5->SetText(input);
  WriteGCPlaceCAD(nullptr);
  EXPECT_EQ(ReadFile(input), "$HEADER\nGENCAD 1.4\n$ENDHEADER\n");
  EXPECT_EQ(LogLines().back(), "cannot write CAD file: it is the input file " + input);
}

// The output path is the input path with ".CAD" for ".PCB", and a missing folder gives exactly one
// log line.
TEST_F(GCPlaceTest, FileThatCannotBeOpened) {
  Form1->ComboBox5->SetText(ScratchFile("missing/board.PCB"));
  WriteGCPlaceCAD(nullptr);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"cannot open CAD file " + ScratchFile("missing/board.CAD") +
                                                 " (no such folder); nothing was written"});
}

TEST_F(GCPlaceTest, ExtremeBoard) {
  AddExtremeBoard();
  WriteGCPlaceCAD(nullptr);
  // -1e12 as a float is -999999995904, which the second mark shows with two decimals.
  EXPECT_THAT(Output("board.CAD"),
              testing::EndsWith("!Seq\r\n#Fid\r\n0.00;0.00;Mark1;1;0\r\n0.00;-999999995904.00;Mark2;2;0\r\n!Fid\r\n"));
  EXPECT_TRUE(UnexpectedLogLines(Output("board.CAD")).empty());
}

}  // namespace
