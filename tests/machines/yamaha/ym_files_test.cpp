/*
 * Checks the Yamaha YM6021, YM60 and YM84 writers against golden files and exact lines. For the
 * YM6021 and YM60 models, a feeder file (setup.SET) and a board file (program.POS) come from two
 * separate calls. The YM84 call writes both, with the board file under the name in Edit2. Each
 * test fills the shared component and feeder lists through the fixture, calls a writer with a null
 * sender, and reads back the written files and the log kept in Form1->Memo1. Tests that run
 * several writers clear Memo1 between calls, so each log check sees only the last call's lines.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "machines/yamaha/yamaha_test_support.h"
#include "machines/yamaha/yamaha_writers.h"
#include "outputs/dispatcher.h"
#include "outputs/outputs.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class YamahaYmTest : public YamahaWriterTest {
 protected:
  // Every test starts with FirstFiducialPending cleared. The YM84 step of ReferenceBoardFiles and
  // EmptyBoard set it themselves before writing.
  void SetUp() override {
    YamahaWriterTest::SetUp();
    FirstFiducialPending = false;
  }
};

TEST_F(YamahaYmTest, ReferenceBoardFiles) {
  AddReferenceBoard();
  SetReferenceFeederParameters();
  FeederList.front().PosX = 999;  // a tray-setup position: replaced
  WriteYamahaYM6021FDR(nullptr);
  EXPECT_EQ(Output("setup.SET"), MachineGolden("yamaha/reference/ym6021.FDR"));
  WriteYamahaYM6021BRD(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("yamaha/reference/ym6021.BRD"));
  // Together, the FDR and BRD halves log the generating line, then the fiducial line, then one M
  // line for each of the three placed parts.
  EXPECT_THAT(LogLines(), ElementsAre("generating Yamaha YM6021 FDR files...", "I1 =  3.50  4.25 100.00 50.00",
                                      "M0000=  12.50  -3.25  90.00 100001", "M0001=  -1.50   0.00 359.90 100001",
                                      "M0002=   0.70  25.40 270.00 210002"));
  // Writing the board file leaves PathName at that file's stem.
  EXPECT_EQ(PathName, "program");

  Form1->Memo1->Lines.Clear();
  WriteYamahaYM60UFOS(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("yamaha/reference/ym60.BRD"));
  EXPECT_EQ(LogLines().front(), "generating Yamaha YM60 UFOS file...");
  // The YM60 file logs five lines, as many as the YM6021 pair.
  EXPECT_EQ(LogLines().size(), 5u);

  Form1->Memo1->Lines.Clear();
  FirstFiducialPending = true;
  // The YM84 board file takes the name in Edit2, while its feeder half still goes to setup.SET.
  Form1->Edit2->SetText(ScratchFile("PANEL_BOARD_V2.BRD"));
  WriteYamahaYM84UFOS(nullptr);
  EXPECT_EQ(Output("PANEL_BOARD_V2.BRD"), MachineGolden("yamaha/reference/ym84.BRD"));
  EXPECT_EQ(Output("setup.SET"), MachineGolden("yamaha/reference/ym84.FDR"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Yamaha YM84 UFOS file...");
  EXPECT_EQ(LogLines().size(), 5u);  // the feeder half logs nothing
}

TEST_F(YamahaYmTest, FeederFileExamples) {
  struct Case {
    int feeder, type;
    std::string posx, posy, posr;
  };
  // Feeders 1 and 30 differ by 29 x 23 in X, so each feeder step moves X by 23. Feeders 31 and 300
  // sit at Y 375.90 with rotation 180. A type t moves X by 2t + 1 and Y by -(2t + 1). For example,
  // type 1 on feeder 1 gives 77.42 + 3 = 80.42 and -35.90 - 3 = -38.90, and type 2 on feeder 300
  // gives 77.42 + 299 x 23 + 5 = 6959.42.
  const Case cases[] = {
      {1, 0, "77.42", "-35.90", " 0.00"},      {30, 0, "744.42", "-35.90", " 0.00"},
      {31, 0, "767.42", "375.90", "180.00"},   {1, 1, "80.42", "-38.90", " 0.00"},
      {2, 5, "111.42", "-46.90", " 0.00"},    {300, 2, "6959.42", "370.90", "180.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feeder);
    // Both lists are cleared so that AddParts leaves exactly one part and one feeder, and
    // FeederList.front() is that feeder.
    ComponentList.clear();
    FeederList.clear();
    AddParts({{"R1", "10k", "0805", 0, 0, 0, c.feeder}});
    FeederList.front().TYPE = c.type;
    WriteYamahaYM6021FDR(nullptr);
    const std::string prefix = "&F(" + std::to_string(c.feeder) + ").";
    const auto lines = Lines(Output("setup.SET"));
    // A feeder file for one feeder has 15 lines, and the position lines are the seventh to the
    // ninth.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[6], prefix + "POSX=" + c.posx);
    EXPECT_EQ(lines[7], prefix + "POSY=" + c.posy);
    EXPECT_EQ(lines[8], prefix + "POSR=" + c.posr);
  }
}

// The YM6021 name keeps its blanks and is cut to 8; the YM84 name loses
// them, is 16 wide and follows CheckBox21.
TEST_F(YamahaYmTest, FeederNamesAndFilter) {
  // J1 is through-hole and shares feeder 4 with R2. Feeder 4 gets no lines in the YM6021 feeder
  // file, yet R2 still goes to the board file.
  AddParts({
      {"R1", "10 k 1% 0.1W", "0805", 0, 0, 0, 3},
      {"J1", "CONN", "HDR3", 0, 0, 0, 4, true},
      {"R2", "10k", "0805", 0, 0, 0, 4},
      {"U1", "nf", "NF ", 0, 0, 0, 5},
  });
  WriteYamahaYM6021FDR(nullptr);
  std::string file = Output("setup.SET");
  EXPECT_THAT(file, HasSubstr("&F(3).COMMENT=/10 k 1% /\r\n"));
  EXPECT_THAT(file, Not(HasSubstr("&F(4).")));
  EXPECT_THAT(file, HasSubstr("&F(5).COMMENT=/nf      /\r\n"));
  Form1->CheckBox21->SetChecked(true);
  WriteYamahaYM84UFOS(nullptr);
  file = Output("setup.SET");
  // With CheckBox21 set, the footprint in brackets follows the value with blanks dropped.
  // '10k1%0.1W' plus '[0805]' is 15 characters, padded to 16, and the footprint 'NF ' loses its
  // trailing blank.
  EXPECT_THAT(file, HasSubstr("&F(3).COMMENT=/10k1%0.1W[0805] /\r\n"));
  EXPECT_THAT(file, HasSubstr("&F(5).COMMENT=/nf[NF]          /\r\n"));
  // The board file still names feeder 4 for R2.
  EXPECT_THAT(Output("program.POS"), HasSubstr("004  ; R2\r\n"));
}

TEST_F(YamahaYmTest, BoardFileExamples) {
  AddParts({{"R1", "10k", "0805", 12.7f, 25.4f, 90, 1}});
  FeederList.front().Head = 1;
  WriteYamahaYM6021BRD(nullptr);
  // R1 at 12.7, 25.4, turned 90 on feeder 1 with Head 1, ends the board file with this M0000 line.
  EXPECT_EQ(Lines(Output("program.POS")).back(), "M0000=  12.70  25.40  90.00 100001");

  struct Case {
    std::string board_file, date, name_line, comment_line;
  };
  // PCBNAME is the board file's name without its directory and last extension, cut to 8
  // characters, so 'board.name' becomes 'board.na'. The comment is BoardInfo.Date cut to 8, and an
  // empty date leaves '//'.
  const Case cases[] = {
      {"PANEL_BOARD_V2.BRD", "Mon 27/Apr/2020", "PCBNAME=PANEL_BO", "&B.COMMENT=/Mon 27/A/"},
      {"X.BRD", "", "PCBNAME=X", "&B.COMMENT=//"},
      {"sub/board.name.BRD", "Sat", "PCBNAME=board.na", "&B.COMMENT=/Sat/"},
  };
  // The sub directory must exist for the third case's board file to open.
  std::filesystem::create_directory(ScratchFile("sub"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board_file);
    Form1->Edit2->SetText(ScratchFile(c.board_file));
    BoardInfo.Date = c.date;
    WriteYamahaYM60UFOS(nullptr);
    const auto lines = Lines(Output(c.board_file));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.name_line);
    EXPECT_EQ(lines[1], c.comment_line);
  }
}

TEST_F(YamahaYmTest, EmptyBoard) {
  FirstFiducialPending = true;
  WriteYamahaYM6021FDR(nullptr);
  // With no parts, the feeder file is written empty.
  EXPECT_EQ(Output("setup.SET"), "");
  WriteYamahaYM6021BRD(nullptr);
  const auto lines = Lines(Output("program.POS"));
  // The board file keeps its 21 lines with no parts. With FirstFiducialPending set, the eleventh
  // line reads FID1=2 and the last line, the fiducial line, is all zeros.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[10], "&B.FID1=2");
  EXPECT_EQ(lines[20], "I1 =  0.00  0.00  0.00  0.00");
}

// A board file that cannot be opened leaves the feeder file alone; a feeder
// file that cannot be opened has its own line, after the board file.
TEST_F(YamahaYmTest, Ym84Failures) {
  AddReferenceBoard();
  // The earlier contents of setup.SET must survive the failed board file byte for byte.
  WriteFile(SetupPath(), "earlier feeders\r\n");
  Form1->Edit2->SetText(ScratchFile("missing/board.BRD"));
  WriteYamahaYM84UFOS(nullptr);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], StartsWith("cannot open file " + ScratchFile("missing/board.BRD")));
  EXPECT_EQ(Output("setup.SET"), "earlier feeders\r\n");

  Form1->Memo1->Lines.Clear();
  // Now the board file opens but the feeder file's directory is missing. The five usual lines come
  // first, then the failure line, and the board record for C1 is still written.
  Form1->Edit2->SetText(ProgramPath());
  Form1->Edit3->SetText(ScratchFile("missing/setup.SET"));
  WriteYamahaYM84UFOS(nullptr);
  EXPECT_THAT(LogLines().back(), StartsWith("cannot open file " + ScratchFile("missing/setup.SET")));
  EXPECT_EQ(LogLines().size(), 6u);
  EXPECT_THAT(Output("program.POS"), HasSubstr("M00002=     0.70    25.40   270.00 00000002  ; C1\r\n"));

  Form1->Memo1->Lines.Clear();
  // Run alone, the YM6021 feeder writer logs only the failure when setup.SET cannot be opened.
  WriteYamahaYM6021FDR(nullptr);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], StartsWith("cannot open file " + ScratchFile("missing/setup.SET")));
}

// The YM6021 and YM60 models write the feeder file, then the board file,
// and the board file even when the feeder file cannot be opened.
TEST_F(YamahaYmTest, TwoStepModels) {
  AddReferenceBoard();
  // Maker 17's models from MachineTable fill ComboBox4, so that WriteMachineProgram picks a Yamaha
  // writer for the model index set below.
  Form1->ComboBox3->SetItemIndex(17);
  for (const auto& row : MachineTable())
    if (row.maker == 17) Form1->ComboBox4->Items.Add(row.model_item);
  Form1->Edit4->SetText(ScratchFile("list.PIK"));
  // Models 0 and 1 both log the YM6021 generating line, and they differ only in the spacing of the
  // fiducial line in the board file.
  const std::pair<int, const char*> models[] = {{0, "I1 = "}, {1, "I1    = "}};
  for (const auto& [model, fiducial_line] : models) {
    SCOPED_TRACE(model);
    Form1->Memo1->Lines.Clear();
    Form1->ComboBox4->SetItemIndex(model);
    Form1->Edit3->SetText(SetupPath());
    WriteMachineProgram(Form1->StringGrid1);
    EXPECT_EQ(LogLines().front(), "generating Yamaha YM6021 FDR files...");
    EXPECT_THAT(Output("setup.SET"), StartsWith("&F(1).TYPE=0\r\n"));
    EXPECT_THAT(Output("program.POS"), HasSubstr(std::string("\r\n") + fiducial_line));

    Form1->Memo1->Lines.Clear();
    // program.POS is removed first, so Exists shows that the board file was written again after
    // the feeder file failed.
    std::filesystem::remove(ScratchFile("program.POS"));
    Form1->Edit3->SetText(ScratchFile("missing/setup.SET"));
    WriteMachineProgram(Form1->StringGrid1);
    EXPECT_THAT(LogLines().front(), StartsWith("cannot open file "));
    EXPECT_TRUE(Exists("program.POS"));
  }
}

}  // namespace
