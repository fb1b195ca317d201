// Production sessions through the handlers the window calls: browse to a
// real board, pick a machine, PROCESS, then edit the feeders and the
// library and write the outputs again, as an engineer at the machine would.
#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "platform/hosts.h"
#include "production_session.h"

namespace {

// A library row that gives a part its own feeder number renumbers the
// feeder everywhere: the feeder grid, the machine program and the PIK
// list's ID column all name the same feeder, and the cost reaches the BOM.
TEST_F(ProductionSession, LibraryFeederNumberReachesEveryOutput) {
  PickMachine("Test", "Test *.TST");
  const std::string board = BrowseToCopyOf("kicad/LNA915.kicad_pcb");
  Form1->CheckBox1->SetChecked(true);   // costs
  Form1->CheckBox13->SetChecked(true);  // the PIK list's ID column
  Form1->BitBtn1->Click();
  ASSERT_EQ(ComponentList.size(), 25u);
  const std::string board_bytes = ReadFile(board);

  TStringGrid& library = *Form1->StringGrid2;
  library.SetColCount(6);
  library.SetRowCount(2);
  library.SetRowCells(0, {"", "D[0]", "Value", "Pattern", "Feeder", "Cost"});
  library.SetRowCells(1, {"", "U", "SWITCH", "GRF6011", "41", "1.5"});
  Form1->BitBtn8->Click();

  const int row = GridRowOf(*Form1->StringGrid1, 2, "SWITCH");
  ASSERT_GT(row, 0);
  EXPECT_EQ(Form1->StringGrid1->Cell(0, row), "41");
  for (const T_Component& c : ComponentList) {
    if (c.Comment != "SWITCH") continue;
    EXPECT_EQ(c.ID, 41) << c.Designator;
  }
  // The test program lists "designator pattern ID ...".
  EXPECT_EQ(LinesStartingWith(Form1->Edit2->Text(), "U1 GRF6011 ").at(0).substr(0, 15), "U1 GRF6011 41  ");
  EXPECT_EQ(LinesStartingWith(Form1->Edit2->Text(), "U2 GRF6011 ").at(0).substr(0, 15), "U2 GRF6011 41  ");
  EXPECT_EQ(LinesStartingWith(Form1->Edit4->Text(), "41\tU1\t").size(), 1u);
  EXPECT_EQ(LinesStartingWith(Form1->Edit4->Text(), "41\tU2\t").size(), 1u);
  EXPECT_EQ(LinesStartingWith(Form1->Edit5->Text(), "2\t2\tSWITCH\tGRF6011\t1.5\t3\t").size(), 1u);
  EXPECT_EQ(ReadFile(board), board_bytes);
}

}  // namespace

namespace {

// Swapping two feeder numbers and giving a feeder a cost in the feeder grid,
// then "Save Feeders": the machine program loads each part into the stack
// its placements pick from, the BOM shows the cost, and the board is not
// read again (it may be gone). "Reload Feeder List" brings the generated
// numbers back into the outputs.
TEST_F(ProductionSession, SwappedFeederNumbersKeepStacksAndPlacementsTogether) {
  PickMachine("NeoDen", "NeoDen TM220 *.CSV");
  const std::string board = BrowseToCopyOf("kicad/LNA915.kicad_pcb");
  Form1->CheckBox1->SetChecked(true);
  Form1->BitBtn1->Click();
  TStringGrid& grid = *Form1->StringGrid1;
  ASSERT_EQ(grid.Cell(2, 1), "470.00 ");
  ASSERT_EQ(grid.Cell(2, 2), " 3.00k");
  ASSERT_EQ(grid.Cell(5, 0), "Cost");
  const std::string program = Form1->Edit2->Text();
  ASSERT_EQ(LinesStartingWith(program, "65535,1,1,0,0,").at(0), "65535,1,1,0,0,470.00");

  std::filesystem::remove(board);
  grid.SetCell(0, 1, "2");
  grid.SetCell(0, 2, "1");
  grid.SetCell(5, 3, "0.125");  // 39.00n, four of them
  Form1->BitBtn9->Click();

  EXPECT_EQ(LinesStartingWith(program, "65535,1,2,0,0,").at(0), "65535,1,2,0,0,470.00");
  EXPECT_EQ(LinesStartingWith(program, "65535,1,1,0,0,").at(0), "65535,1,1,0,0,3.00k");
  EXPECT_EQ(LinesStartingWith(program, "1,1,2,").at(0).substr(0, 6), "1,1,2,");  // R2, 470
  EXPECT_NE(LinesStartingWith(program, "2,1,1,").at(0).find(",R1,3.00k"), std::string::npos);
  EXPECT_EQ(LinesStartingWith(Form1->Edit5->Text(), "4\t4\t39.00n\t0402\t0.125\t0.5\t").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(board));

  Form1->Button4->Click();
  EXPECT_EQ(LinesStartingWith(program, "65535,1,1,0,0,").at(0), "65535,1,1,0,0,470.00");
  EXPECT_EQ(LinesStartingWith(program, "1,1,1,").size(), 1u);
  EXPECT_EQ(LinesStartingWith(Form1->Edit5->Text(), "4\t4\t39.00n\t0402\tNA\tNA\t").size(), 1u);
}

}  // namespace

namespace {

// KiCad, then Protel, then KiCad again: each run shows only its own board.
TEST_F(ProductionSession, BoardAfterBoardLeavesNothingBehind) {
  PickMachine("Test", "Test *.TST");
  struct Run {
    const char* board;
    size_t components;
    size_t fiducials;
    const char* size_x;
    const char* earlier_part;  // a part of the board before, not on this one
  };
  const Run runs[] = {
      {"kicad/LNA915.kicad_pcb", 25, 0, " 11.74", nullptr},
      {"process/process_demo.PCB", 6, 1, "127.00", "SWITCH"},
      {"kicad/fomu-pvt.kicad_pcb", 55, 0, " 13.00", "74HC00"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.board);
    BrowseToCopyOf(run.board);
    Form1->BitBtn1->Click();
    EXPECT_EQ(ComponentList.size(), run.components);
    EXPECT_EQ(FiducialList.size(), run.fiducials);
    EXPECT_EQ(Fiducial1X, run.fiducials ? 12.7f : 0.0f);
    EXPECT_EQ(Form1->Edit30->Text(), run.size_x);
    EXPECT_EQ(FeederListBackup.size(), FeederList.size());
    EXPECT_EQ(Form1->StringGrid1->RowCount(), static_cast<int>(FeederList.size()) + 1);
    EXPECT_EQ(Form1->StringGrid6->RowCount(), static_cast<int>(ComponentList.size()) + 1);
    if (run.earlier_part) {
      EXPECT_EQ(ReadFile(Form1->Edit5->Text()).find(run.earlier_part), std::string::npos);
      EXPECT_EQ(ReadFile(Form1->Edit2->Text()).find(run.earlier_part), std::string::npos);
    }
  }
}

// Inputs and outputs a user gets wrong: each is one clear log line, no
// output is written and the input is never touched.
TEST_F(ProductionSession, OddInputsAndOutputsStopWithOneClearLine) {
  PickMachine("NeoDen", "NeoDen 4 *.CSV");
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected_line;
  };
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 7919) & 0xff));
  const Case cases[] = {
      {"empty.PCB", "", "Wrong file..we can't process this"},
      {"garbage.PCB", garbage, "Wrong file..we can't process this"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = ScratchFile(c.name);
    WriteFile(input, c.bytes);
    dialogs_.Answers.push_back({true, input, 0});
    Form1->Browse1->Click();
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    ASSERT_GE(LogLines().size(), 2u);
    EXPECT_EQ(LogLines()[1], c.expected_line);
    EXPECT_EQ(ReadFile(input), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(Form1->Edit5->Text()));
  }

  const std::string board = BrowseToCopyOf("kicad/LNA915.kicad_pcb");
  const std::string board_bytes = ReadFile(board);
  Form1->Edit5->SetText(ScratchFile("missing/board.BOM"));
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1->Click();
  ASSERT_GE(LogLines().size(), 2u);
  EXPECT_EQ(LogLines().end()[-2], "cannot open file " + ScratchFile("missing/board.BOM") +
                                      " (no such folder); nothing was written");
  EXPECT_EQ(LogLines().back(), "no outputs were written; the output files of earlier runs are unchanged");
  EXPECT_FALSE(std::filesystem::exists(Form1->Edit2->Text()));

  Form1->Edit5->SetText(ScratchFile("board.BOM"));
  Form1->Edit2->SetText(board);
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1->Click();
  EXPECT_EQ(LogLines().end()[-2], "refused to write over the input file: " + board);
  EXPECT_EQ(ReadFile(board), board_bytes);
}

}  // namespace
