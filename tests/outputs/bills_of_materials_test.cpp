/*
 * Tests WriteBOMFiles, which writes a text bill to Edit5's path and a CSV bill to Edit6's path
 * from the board's parts grouped by feeder. It also sets each feeder's totals and NumberOfBoards.
 * Each test fills a board through OutputTest's AddBoard and sets the form's fields. It then runs
 * the writer and compares the files with golden copies or expected lines, along with the log.
 * Several tests make one output path a folder to show that a failing file leaves the other bill
 * and the totals intact.
 */
#include <climits>
#include <filesystem>
#include <limits>

#include "output_test_support.h"
#include "outputs/outputs.h"

namespace {

class BomTest : public OutputTest {
 protected:
  // Two boards, a costed feeder of three parts and an uncosted one of one.
  void AddCostedBoard() {
    // The last field puts R1 to R3 on one feeder and C1 on another. FeederList.front().Total of 6
    // is 3 parts times 2 boards.
    AddBoard({
        {"R1", "10K", "0805", 1, 1, 1, 1, 1, 1, "TOP", 0, 1},
        {"R2", "10K", "0805", 2, 1, 2, 1, 2, 1, "TOP", 0, 1},
        {"R3", "10K", "0805", 3, 1, 3, 1, 3, 1, "TOP", 0, 1},
        {"C1", "100nF", "0603", 4, 1, 4, 1, 4, 1, "TOP", 0, 2},
    });
    // Only the first feeder has a cost, so its PartTotalCost is 0.5 per part times 6 parts, which
    // is 3.
    FeederList.front().Cost = 0.5f;
    // MaskEdit1 is read as the board count and MaskEdit2 as the placing cost. CheckBox1 adds the
    // cost columns, which the CSV without costs lacks.
    Form1->MaskEdit1->SetText("2");
    Form1->MaskEdit2->SetText("1");
    Form1->CheckBox1->SetChecked(true);
  }
  // The bills' headings name /jobs/demo.PCB, not these output paths.
  void NameFiles() {
    Form1->Edit5->SetText(ScratchFile("demo.BOM"));
    Form1->Edit6->SetText(ScratchFile("demo.CSV"));
  }
};

TEST_F(BomTest, TwoBoardExampleWithCostsMatchesGoldenFiles) {
  AddCostedBoard();
  NameFiles();
  WriteBOMFiles(Form1->StringGrid1);
  EXPECT_EQ(ReadFile(ScratchFile("demo.BOM")), Golden("bom_costs.txt"));
  EXPECT_EQ(ReadFile(ScratchFile("demo.CSV")), Golden("bom_costs.csv"));
  EXPECT_EQ(FeederList.front().Total, 6);
  EXPECT_FLOAT_EQ(FeederList.front().PartTotalCost, 3);
  EXPECT_EQ(NumberOfBoards, 2);
  EXPECT_TRUE(Form1->StringGrid1->EditorMode);
  EXPECT_FALSE(Form1->StringGrid1->Editing);
}

TEST_F(BomTest, WithoutCostsAndOnlyNotInStock) {
  AddCostedBoard();
  NameFiles();
  // The headings still count all 8 placements (4 parts times 2 boards) and both feeders, but with
  // CheckBox17 set only C1's feeder gets a line.
  Form1->CheckBox1->SetChecked(false);
  Form1->CheckBox17->SetChecked(true);
  WriteBOMFiles(Form1->StringGrid1);
  EXPECT_EQ(ReadFile(ScratchFile("demo.BOM")),
            "Bill of Material for /jobs/demo.PCB\r\nNo of Boards to be made: 2:\r\n"
            "No of Components to be placed: 8:\r\nNo of Feeders to Setup: 2:\r\n"
            "Used Total Part  Type Footprint DesignatorList\r\n"
            "==== ====  ===== ==== ========= ==============\r\n"
            "1\t2\t100nF\t0603\t C1\t\r\n");
  EXPECT_EQ(ReadFile(ScratchFile("demo.CSV")),
            "\"Excel CSV FILE (Bill of Material) for /jobs/demo.PCB\"\r\n\"2\",\"No of Boards to be made\"\r\n"
            "\"8\",\"No of Components to be placed\"\r\n\"2\",\"No of Feeders to Setup\"\r\n"
            "\"Used\",\"Total\",\"Part\",\"Footprint\",\"DesignatorList\"\r\n"
            "\"1\",\"2\",\"100nF\",\"0603\",\" C1\"\r\n");
}

TEST_F(BomTest, SumOfLineTotalsIsCutAfterEveryFeederAndPlacingCostIsWhole) {
  // Line totals 2.7 and 3.6: 2, then 5.6 cut to 5; a placing cost of 0.5 counts as 0.
  AddBoard({{"R1", "A", "P", 0, 0, 0, 0, 0, 0, "TOP", 0, 1}, {"R2", "B", "P", 0, 0, 0, 0, 0, 0, "TOP", 0, 2}});
  FeederList.front().Cost = 2.7f;
  FeederList.back().Cost = 3.6f;
  Form1->MaskEdit1->SetText("1");
  Form1->MaskEdit2->SetText("0.5");
  Form1->CheckBox1->SetChecked(true);
  NameFiles();
  WriteBOMFiles(Form1->StringGrid1);
  const std::string text = ReadFile(ScratchFile("demo.BOM"));
  EXPECT_NE(text.find("Cost to place Component: 0:\r\nTotal Board Cost: 5:\r\n"), std::string::npos) << text;
}

// A CSV that cannot be opened used to leave the text bill empty and the
// feeder totals uncomputed.
TEST_F(BomTest, LockedCsvKeepsTextBillAndTotals) {
  AddCostedBoard();
  Form1->Edit5->SetText(ScratchFile("demo.BOM"));
  // Opening the CSV fails, yet the text bill from the line above must match its golden copy. The
  // log names both the failed path and the file that was written.
  Form1->Edit6->SetText(Scratch().string());  // a folder cannot be opened as a file
  WriteBOMFiles(Form1->StringGrid1);
  EXPECT_EQ(ReadFile(ScratchFile("demo.BOM")), Golden("bom_costs.txt"));
  const auto log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "cannot open file: " + Scratch().string() +
                                                  " is it open in Excel? (it is a folder); written: " +
                                                  ScratchFile("demo.BOM")),
            log.end());
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "cannot open Excel file: ");
}

TEST_F(BomTest, UnwritableTextBillStillComputesTotalsAndWritesCsv) {
  AddCostedBoard();
  // This is the reverse case: the text bill's path is the folder. The feeder totals are still
  // computed and the CSV matches its golden copy.
  Form1->Edit5->SetText(Scratch().string());
  Form1->Edit6->SetText(ScratchFile("demo.CSV"));
  WriteBOMFiles(Form1->StringGrid1);
  EXPECT_EQ(FeederList.front().Total, 6);
  EXPECT_EQ(ReadFile(ScratchFile("demo.CSV")), Golden("bom_costs.csv"));
  EXPECT_EQ(LogLines().front(), "cannot open file " + Scratch().string() + " (it is a folder); nothing was written");
}

// The shared file ends up holding the text bill, so the CSV write must not replace it.
TEST_F(BomTest, OneFileForBothBillsKeepsTheTextBill) {
  AddCostedBoard();
  Form1->Edit5->SetText(ScratchFile("demo.BOM"));
  Form1->Edit6->SetText(ScratchFile("demo.BOM"));
  WriteBOMFiles(Form1->StringGrid1);
  EXPECT_EQ(ReadFile(ScratchFile("demo.BOM")), Golden("bom_costs.txt"));
}

// A board count beyond the int range used to overflow the feeder totals.
TEST_F(BomTest, HugeBoardCountIsHeldAtTheIntRange) {
  AddCostedBoard();
  // Twenty digits exceed even a 64-bit integer. The board count is held at INT_MAX, and so are the
  // per-feeder totals: 3 parts times the boards, and 1 times the boards.
  Form1->MaskEdit1->SetText("99999999999999999999");
  NameFiles();
  WriteBOMFiles(Form1->StringGrid1);
  EXPECT_EQ(NumberOfBoards, INT_MAX);
  EXPECT_EQ(FeederList.front().Total, INT_MAX);
  EXPECT_EQ(FeederList.back().Total, INT_MAX);
  const std::string text = ReadFile(ScratchFile("demo.BOM"));
  EXPECT_NE(text.find("No of Boards to be made: 2147483647:\r\n"), std::string::npos) << text;
}

// A line break in a value or designator used to split a bill's line in
// several, and a cost beyond a float's range was printed as "inf". The
// texts come out with "_" and the costs as 0, with one warning each for
// both bills; the CSV still doubles its quotes.
TEST_F(BomTest, BrokenTextsAndCostsKeepEveryLineWhole) {
  AddBoard({
      {"L\r\r\n5", "1u\r\r\nH \"x\"", "0805", 0, 0, 0, 0, 0, 0, "TOP", 0, 1},
      {"L6", "1u\r\r\nH \"x\"", "0805", 0, 0, 0, 0, 0, 0, "TOP", 0, 1},
      {"C1", "1n", "0603\t", 0, 0, 0, 0, 0, 0, "TOP", 0, 2},
  });
  // The infinite cost prints as 0. The 3e38 cost still prints as 3e+38, but its two-board line
  // total of 6e38 is past the float range and prints as 0.
  FeederList.front().Cost = std::numeric_limits<float>::infinity();
  FeederList.back().Cost = 3e38f;  // two boards of it overflow the line total
  Form1->MaskEdit1->SetText("2");
  Form1->CheckBox1->SetChecked(true);
  NameFiles();
  WriteBOMFiles(Form1->StringGrid1);
  const std::string text = ReadFile(ScratchFile("demo.BOM"));
  // Each character of "\r\r\n" becomes its own "_", as does the tab after "0603". Every designator
  // in the list is preceded by a space.
  EXPECT_NE(text.find("\r\n2\t4\t1u___H \"x\"\t0805\t0\t0\t L___5 L6\t\r\n1\t2\t1n\t0603_\t3e+38\t0\t C1\t\r\n"),
            std::string::npos)
      << text;
  const std::string csv = ReadFile(ScratchFile("demo.CSV"));
  EXPECT_NE(csv.find("\r\n\"2\",\"4\",\"1u___H \"\"x\"\"\",\"0805\",\"0\",\"0\",\" L___5 L6\"\r\n"), std::string::npos)
      << csv;
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "generating BOM file...",
                            "warning: part L___5: a line break or control character in its texts is written as \"_\"",
                            "warning: a cost that is not a number is written as 0",
                            "generating CSV file...",
                        }));
}

TEST_F(BomTest, CsvDoublesEmbeddedQuotes) {
  // The value 2" has its quote doubled, and the comma in "HDR, 2" stays inside the field's quotes.
  AddBoard({{"J1", "2\"", "HDR, 2", 0, 0, 0, 0, 0, 0, "TOP", 0, 1}});
  Form1->MaskEdit1->SetText("1");
  NameFiles();
  WriteBOMFiles(Form1->StringGrid1);
  const std::string csv = ReadFile(ScratchFile("demo.CSV"));
  EXPECT_NE(csv.find("\"1\",\"1\",\"2\"\"\",\"HDR, 2\",\" J1\"\r\n"), std::string::npos) << csv;
}

}  // namespace
