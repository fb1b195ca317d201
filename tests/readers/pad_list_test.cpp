// The pad list file beside the input, and the example board end to end.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "protel_test_support.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

class PadListTest : public BoardTest {
 protected:
  // Writes `bytes` to a scratch file and makes that file the input. The pad list goes beside it
  // under the input's name with ".PAD": board.PCB gives board.PAD.
  std::string InputFile(const std::string& name, const std::string& bytes = "x") {
    const std::string path = ScratchFile(name);
    WriteFile(path, bytes);
    Form1->ComboBox5->SetText(path);
    return path;
  }
};

// Each field is padded to at least six characters with three decimals: 1.5 becomes " 1.500". A
// value such as 100 overflows and is written whole as "100.000". Every line ends in "\r\n", and
// the log names the file written.
TEST_F(PadListTest, WritesOneLinePerPadInListOrder) {
  InputFile("board.PCB");
  T_Pad& pad = PadList.emplace_back();
  pad.X = 1.5f;
  pad.Y = -12.25f;
  pad.SizeX = 100;
  pad.SizeY = 0.5f;
  pad.Shape = "ROUND";
  pad.Layer = "TOP";
  PadList.emplace_back();
  WritePadList();
  EXPECT_EQ(ReadFile(ScratchFile("board.PAD")),
            "<pad name=\"\" x=\" 1.500\" y=\"-12.250\" x=\"100.000\" y=\" 0.500\" shape=\"ROUND\" layer=\"TOP\" \r\n"
            "<pad name=\"\" x=\" 0.000\" y=\" 0.000\" x=\" 0.000\" y=\" 0.000\" shape=\"\" layer=\"\" \r\n");
  EXPECT_TRUE(HasLine(LogLines(), ScratchFile("board.PAD")));
}

// An existing pad file is truncated, not appended to, so no pad leaves an empty file.
TEST_F(PadListTest, EmptyPadListEmptiesTheFile) {
  InputFile("board.PCB");
  WriteFile(ScratchFile("board.PAD"), "old lines");
  WritePadList();
  EXPECT_EQ(ReadFile(ScratchFile("board.PAD")), "");
}

// A missing input is reported with its reason, and no pad file is created even though a pad is
// waiting.
TEST_F(PadListTest, MissingInputWritesNothing) {
  const std::string input = ScratchFile("gone.PCB");
  Form1->ComboBox5->SetText(input);
  PadList.emplace_back();
  WritePadList();
  EXPECT_TRUE(HasLine(LogLines(), "cannot open file " + input + " (no such file or directory)"));
  EXPECT_FALSE(std::filesystem::exists(ScratchFile("gone.PAD")));
}

TEST_F(PadListTest, FolderAsInputIsNoInputFile) {
  // A folder opens for reading on Linux; the list used to go on to a
  // "folder.PAD" beside it.
  const std::string folder = ScratchFile("boards");
  std::filesystem::create_directory(folder);
  Form1->ComboBox5->SetText(folder);
  PadList.emplace_back();
  WritePadList();
  // The folder line must be the log's only line.
  EXPECT_EQ(LogLines(), std::vector<std::string>{"cannot open file " + folder + " (it is a folder)"});
  EXPECT_FALSE(std::filesystem::exists(folder + ".PAD"));
}

// The input is itself named board.PAD, the file the list would be written to. It keeps its bytes,
// and the log says nothing was written.
TEST_F(PadListTest, NeverWritesOverTheInput) {
  const std::string input = InputFile("board.PAD", "|RECORD=Board\n");
  PadList.emplace_back();
  WritePadList();
  EXPECT_EQ(ReadFile(input), "|RECORD=Board\n");
  EXPECT_TRUE(HasLine(LogLines(), "cannot open file " + input + " (it is the input file); nothing was written"));
}

// Here the pad file's own path is a folder, so creating it fails and that is logged.
TEST_F(PadListTest, PadFileThatCannotBeCreatedIsReported) {
  InputFile("board.PCB");
  std::filesystem::create_directory(ScratchFile("board.PAD"));
  WritePadList();
  EXPECT_TRUE(
      HasLine(LogLines(), "cannot open file " + ScratchFile("board.PAD") + " (it is a folder); nothing was written"));
}

TEST_F(PadListTest, ExampleBoardReadsToItsValues) {
  const std::string bytes = ReadFile(TestDataPath("protel/example_board.PCB"));
  InputFile("example_board.PCB", bytes);
  // ReadProtelPCB is run before FinishBoardRead. The pad file compared below is the one written
  // beside the input named through InputFile.
  ReadProtelPCB(bytes);
  FinishBoardRead();

  EXPECT_TRUE(HasLine(LogLines(), "File has: 11 lines of code"));
  const std::string expected = ReadFile(TestDataPath("protel/example_board.PAD.expected"));
  // Guards the comparison below: with the expected file missing, an empty pad file would otherwise
  // match.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ReadFile(ScratchFile("example_board.PAD")), expected);

  EXPECT_EQ(BoardInfo.Version, "3.00TRUE");
  EXPECT_FLOAT_EQ(BoardInfo.OriginX, 25.4f);
  EXPECT_FLOAT_EQ(BoardInfo.OriginY, 12.7f);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 76.2f);  // 101.6 wide, from the origin
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 63.5f);
  EXPECT_EQ(Form1->Edit30->Text(), " 76.20");
  EXPECT_EQ(Form1->Edit37->Text(), " 63.50");

  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& r12 = ComponentAt(0);
  EXPECT_EQ(r12.Designator, "R12");
  EXPECT_EQ(r12.Comment, "10k");
  EXPECT_EQ(r12.Pattern, "0805");
  EXPECT_TRUE(r12.is_top);
  EXPECT_FALSE(r12.is_throughhole);
  EXPECT_FLOAT_EQ(r12.RefX, 25.4f);
  EXPECT_FLOAT_EQ(r12.MidX, 25.4f);
  EXPECT_FLOAT_EQ(r12.MidY, 50.8f);
  // The part's X size is the sum of the two values, 3.556 mm.
  EXPECT_FLOAT_EQ(r12.SizeX, 2.032f + 1.524f);
  EXPECT_FLOAT_EQ(r12.SizeY, 2.032f);
  EXPECT_FLOAT_EQ(r12.Rotation, 90);
  EXPECT_FLOAT_EQ(r12.PadX, 24.384f);

  ASSERT_EQ(PadList.size(), 2u);
  EXPECT_EQ(PadAt(0).Designator, "R12");
  EXPECT_EQ(PadAt(1).Designator, "R12");
  EXPECT_EQ(TrackList.size(), 4u);
  EXPECT_TRUE(ArcList.empty());
}

}  // namespace
