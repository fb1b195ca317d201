/*
 * Tests that six form grids save the shared golden table byte for byte and load it back, and that
 * loads which fail leave the grid untouched. kGridTables pairs each grid with its file-name edit,
 * its save and load functions and whether the file skips the grid's fixed first column. TableCells
 * and FillTable convert between grids and plain cell tables using that offset. The fixture records
 * message boxes in boxes_ between SetUp and TearDown, so each test can check which error boxes a
 * load raised.
 */
#include "feeders/grid_table_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/window_command.h"
#include "feeder_test_support.h"
#include "feeders/feeders.h"
#include "model/globals.h"
#include "model/run_limit.h"
#include "outputs/outputs.h"
#include "platform/hosts.h"
#include "test_support.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

// The table in tests/data/grids/table.csv, cell by cell: a line break in a
// cell is CR LF, as a load gives every break back.
const Cells kTable = {
    {"Comment", "Pattern", "Rotation", "Cost", "Designator List"},
    {"10k", "0805", "90", "0.05", " R1 R2"},
    {"1,5nF", "0603", "0", "", "C3"},
    {"say \"hi\"", "SOT23", "-90", "", ""},
    {"", "", "", "", ""},
    {"two\r\nlines", "SO8", "180", "1.5", " U1"},
};

// One grid under test: member pointers pick the grid and its file-name edit out of Form1, so a
// single loop can visit every grid through the same calls.
struct GridTable {
  const char* name;
  TStringGrid* TForm1::*grid;
  TEdit* TForm1::*edit;
  int first_col;  // 1: the file leaves out the grid's fixed column
  void (*save)(TStringGrid*);
  void (*load)(TStringGrid*);
};

// The feeders-to-alter and fixed-feeders grids use the All/NoIndex pair with first_col 0, so their
// files carry every grid column; the other four drop column 0.
const GridTable kGridTables[] = {
    {"feeder list", &TForm1::StringGrid1, &TForm1::Edit23, 1, SaveGridToCSV, LoadGridFromCSV},
    {"library", &TForm1::StringGrid2, &TForm1::Edit24, 1, SaveGridToCSV, LoadGridFromCSV},
    {"tray library", &TForm1::StringGrid3, &TForm1::Edit31, 1, SaveGridToCSV, LoadGridFromCSV},
    {"feeders to alter", &TForm1::StringGrid4, &TForm1::Edit8, 0, SaveGridToCSVAll, LoadGridFromCSVNoIndex},
    {"fixed feeders", &TForm1::StringGrid5, &TForm1::Edit7, 0, SaveGridToCSVAll, LoadGridFromCSVNoIndex},
    {"component list", &TForm1::StringGrid6, &TForm1::Edit33, 1, SaveGridToCSV, LoadGridFromCSV},
};

// Takes every row and drops its first first_col cells, so with first_col 1 the fixed column is
// left out and the result compares directly with kTable.
Cells TableCells(const TStringGrid* grid, int first_col) {
  Cells cells;
  for (int row = 0; row < grid->RowCount(); ++row) {
    std::vector<std::string> line = grid->RowCells(row);
    line.erase(line.begin(), line.begin() + first_col);
    cells.push_back(line);
  }
  return cells;
}

// Sizes the grid from the first row's width plus the offset, then writes each cell shifted right
// by first_col, so column 0 is never written here. cells must not be empty, since cells[0] is
// read.
void FillTable(TStringGrid* grid, const Cells& cells, int first_col) {
  grid->SetColCount(static_cast<int>(cells[0].size()) + first_col);
  grid->SetRowCount(static_cast<int>(cells.size()));
  for (int row = 0; row < static_cast<int>(cells.size()); ++row)
    for (int k = 0; k < static_cast<int>(cells[row].size()); ++k) grid->SetCell(first_col + k, row, cells[row][k]);
}

class GridTableFiles : public FeederBoardTest {
 protected:
  // Boxes are installed after the base setup, so every message box raised during the test lands in
  // boxes_.Calls.
  void SetUp() override {
    FeederBoardTest::SetUp();
    boxes_.Install();
  }
  void TearDown() override {
    // The message-box host is set back to empty before the base teardown runs.
    SetMessageBoxHost({});
    FeederBoardTest::TearDown();
  }
  std::string Golden() { return ReadFile(TestDataPath("grids/table.csv")); }
  ScriptedMessageBoxes boxes_;
};

// Each grid saves kTable and must match the golden file, then loads it over a 9 by 7 table of
// "old" cells and saves again, so both directions round-trip through the same bytes.
TEST_F(GridTableFiles, EveryGridSavesAndLoadsTheGoldenTable) {
  for (const auto& table : kGridTables) {
    SCOPED_TRACE(table.name);
    ResetForm1();
    TStringGrid* grid = Form1->*table.grid;
    const std::string path = ScratchFile(std::string(table.name) + ".csv");
    (Form1->*table.edit)->SetText(path);

    FillTable(grid, kTable, table.first_col);
    // Row 1's fixed cell gets a text so the load below can be shown to keep it.
    if (table.first_col) grid->SetCell(0, 1, "F1");
    table.save(grid);
    EXPECT_EQ(ReadFile(path), Golden());

    // Into a grid that held other rows: the table's rows replace them, a
    // fixed first column keeps its texts.
    FillTable(grid, Cells(9, std::vector<std::string>(7, "old")), table.first_col);
    if (table.first_col) grid->SetCell(0, 1, "F1");
    table.load(grid);
    EXPECT_EQ(TableCells(grid, table.first_col), kTable);
    if (table.first_col) {
      EXPECT_EQ(grid->Cell(0, 1), "F1");
    }
    // A clean load raises no message box.
    EXPECT_TRUE(boxes_.Calls.empty());

    table.save(grid);
    EXPECT_EQ(ReadFile(path), Golden());
  }
}

// The third data line has one field where the header has two: the load keeps the header and the
// row before it, stops there, and names the row by its data number, 2, in one error box and in the
// last log line.
TEST_F(GridTableFiles, RowsWithTheWrongFieldCountStopTheLoad) {
  TStringGrid* grid = Form1->StringGrid2;
  const std::string path = ScratchFile("library.csv");
  Form1->Edit24->SetText(path);
  WriteFile(path, "A,B\r\n1,2\r\n3\r\n5,6\r\n");
  LoadGridFromCSV(grid);

  EXPECT_EQ(TableCells(grid, 1), (Cells{{"A", "B"}, {"1", "2"}}));
  ASSERT_EQ(boxes_.Calls.size(), 1u);
  EXPECT_EQ(boxes_.Calls[0].Caption, "Data Field Count Error");
  EXPECT_EQ(boxes_.Calls[0].Text, "Incorrect number of fields found in data Row 2\nExpected: 2  Found: 1");
  EXPECT_EQ(boxes_.Calls[0].Flags, MB_OK | MB_ICONERROR);
  EXPECT_EQ(LogLines().back(), boxes_.Calls[0].Text);
}

// The rows read before the quote that is never closed stay in the grid, and the error text is both
// boxed and logged.
TEST_F(GridTableFiles, UnterminatedQuoteKeepsTheRowsLoadedBeforeIt) {
  TStringGrid* grid = Form1->StringGrid5;
  const std::string path = ScratchFile("fixed.csv");
  Form1->Edit7->SetText(path);
  WriteFile(path, "A,B\r\n1,2\r\n3,\"open\r\n");
  LoadGridFromCSVNoIndex(grid);

  EXPECT_EQ(TableCells(grid, 0), (Cells{{"A", "B"}, {"1", "2"}}));
  ASSERT_EQ(boxes_.Calls.size(), 1u);
  EXPECT_NE(boxes_.Calls[0].Text.find("Unterminated string at end of file."), std::string::npos);
  EXPECT_EQ(LogLines().back(), boxes_.Calls[0].Text);
}

// Three ways to get no table: an empty file raises a box, a missing file sets the status bar and
// logs the system reason, and a folder path fails to load. In every case the cells stay as they
// were.
TEST_F(GridTableFiles, FilesThatGiveNoTableLeaveTheGridAlone) {
  TStringGrid* grid = Form1->StringGrid2;
  FillTable(grid, {{"X", "Y"}, {"1", "2"}}, 1);
  const Cells before = TableCells(grid, 1);

  const std::string empty = ScratchFile("empty.csv");
  WriteFile(empty, "");
  Form1->Edit24->SetText(empty);
  LoadGridFromCSV(grid);
  EXPECT_EQ(TableCells(grid, 1), before);
  ASSERT_EQ(boxes_.Calls.size(), 1u);
  EXPECT_EQ(boxes_.Calls[0].Text, "cannot read file " + empty + ": the file is empty");

  const std::string missing = ScratchFile("missing.csv");
  Form1->Edit24->SetText(missing);
  LoadGridFromCSV(grid);
  EXPECT_EQ(TableCells(grid, 1), before);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "cannot open file " + missing);
  EXPECT_EQ(LogLines().back(), "cannot open file " + missing + " (no such file or directory)");

  // A folder as the file name, as the edits hold until a file is chosen.
  Form1->Edit24->SetText(Scratch().string());
  LoadGridFromCSV(grid);
  EXPECT_EQ(TableCells(grid, 1), before);
  // Saving to the folder path fails too and reports through the status bar with its own message.
  SaveGridToCSV(grid);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Cannot open file " + Scratch().string() + " is it open in Excel?");
}

// A file with only a header gives that header plus one blank row of the same width, replacing the
// grid's two data rows, and the grid's column 0 width comes out as 30.
TEST_F(GridTableFiles, HeaderOnlyFileLeavesOneEmptyRow) {
  TStringGrid* grid = Form1->StringGrid2;
  FillTable(grid, {{"X", "Y"}, {"1", "2"}, {"3", "4"}}, 1);
  const std::string path = ScratchFile("header.csv");
  WriteFile(path, "A,B,C\r\n");
  Form1->Edit24->SetText(path);
  LoadGridFromCSV(grid);
  EXPECT_EQ(TableCells(grid, 1), (Cells{{"A", "B", "C"}, {"", "", ""}}));
  EXPECT_EQ(grid->ColWidths.at(0), 30);
}

// WriteBOMFiles writes bom.csv, which Edit24 also names, so StringGrid2 loads what was just
// written. With CheckBox1 on, Cost and LineTotalCost appear: the 10K feeder's cost 0.5 times its
// total 4 gives 2, and the 100nF feeder, whose cost is left unset, shows NA.
TEST_F(GridTableFiles, CsvBillOfMaterialsLoadsWithAndWithoutCosts) {
  AddComponents({{"R1", "10K", "0805"}, {"R2", "10K", "0805"}, {"C1", "100nF", "0603"}});
  GenerateFeeders();
  FeederList.front().Cost = 0.5f;
  Form1->MaskEdit1->SetText("2");
  Form1->ComboBox5->SetText(ScratchFile("board.PCB"));
  Form1->Edit5->SetText(ScratchFile("bom.txt"));
  Form1->Edit6->SetText(ScratchFile("bom.csv"));
  Form1->Edit24->SetText(ScratchFile("bom.csv"));

  struct Case {
    bool costs;
    Cells table;
  };
  const Case cases[] = {
      {false,
       {{"Used", "Total", "Part", "Footprint", "DesignatorList"},
        {"2", "4", "10K", "0805", " R1 R2"},
        {"1", "2", "100nF", "0603", " C1"}}},
      {true,
       {{"Used", "Total", "Part", "Footprint", "Cost", "LineTotalCost", "DesignatorList"},
        {"2", "4", "10K", "0805", "0.5", "2", " R1 R2"},
        {"1", "2", "100nF", "0603", "NA", "NA", " C1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.costs);
    Form1->CheckBox1->SetChecked(c.costs);
    WriteBOMFiles(Form1->StringGrid1);
    LoadGridFromCSV(Form1->StringGrid2);
    EXPECT_EQ(TableCells(Form1->StringGrid2, 1), c.table);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), ScratchFile("bom.csv") + " is a BOM file.");
  }
  EXPECT_TRUE(boxes_.Calls.empty());
}

// A load that the run's limit stops, wherever it stops, leaves the grid
// as it was: every cell, both counts, the column widths and the text the
// next command's limit counts. With the limit it needs, the table loads.
TEST_F(GridTableFiles, ALoadStoppedAtAnyPointLeavesTheGridAsItWas) {
  // Resets the run limit when the test ends, even when an ASSERT returns early.
  struct RestoreLimit {
    ~RestoreLimit() { RestoreRunLimit(); }
  } restore_limit;
  Cells table{{"Comment", "Pattern", "Rotation"}};
  std::string file = CommaText(table[0]) + "\r\n";
  // 300 rows make the file large enough that many limits stop the load partway through.
  for (int row = 1; row <= 300; ++row) {
    const std::string number = std::to_string(row);
    table.push_back({"comment of row " + number, "pattern of row " + number, number});
    file += CommaText(table.back()) + "\r\n";
  }
  // One grid with a fixed column (library) and one without (fixed feeders).
  for (const GridTable* grid_table : {&kGridTables[1], &kGridTables[4]}) {
    SCOPED_TRACE(grid_table->name);
    TStringGrid* grid = Form1->*grid_table->grid;
    const std::string path = ScratchFile("table.csv");
    WriteFile(path, file);
    (Form1->*grid_table->edit)->SetText(path);
    // Nine rows of seven distinct texts, numbered row * 10 + col, so a partial load that touched
    // any cell would show.
    Cells old(9, std::vector<std::string>(7));
    for (size_t row = 0; row < old.size(); ++row)
      for (size_t col = 0; col < old[row].size(); ++col) old[row][col] = "old cell " + std::to_string(row * 10 + col);
    FillTable(grid, old, 0);
    grid->ColWidths = {50, 60, 70};
    const Cells cells = TableCells(grid, 0);
    const uint64_t text_bytes = grid->TextBytes();

    // The last stop comes after the file is held, while its rows are read.
    uint64_t last_stop = 0;
    // Limits rise from 0 in steps of 2 KiB up to 8 MiB. The loop ends at the first limit whose
    // load is not stopped, and every stopped load must leave the cells, column count, text size
    // and widths unchanged.
    for (uint64_t limit = 0; limit < (8 << 20); limit += 2 << 10) {
      SetRunLimitForTesting(limit, 0);
      RunWindowCommand([&] { grid_table->load(grid); });
      if (!LogLines().back().starts_with("Processing stopped: the run would hold")) break;
      last_stop = limit;
      ASSERT_EQ(TableCells(grid, 0), cells) << "stopped at a limit of " << limit << " bytes";
      ASSERT_EQ(grid->ColCount(), 7);
      ASSERT_EQ(grid->TextBytes(), text_bytes);
      ASSERT_EQ(grid->ColWidths, (std::vector<int>{50, 60, 70}));
    }
    // Stops still happen at limits above twice the file's byte count, so the loop reaches well
    // past the point where the file is held.
    EXPECT_GT(last_stop, 2 * file.size());
    EXPECT_EQ(LogLines().back(), "300 rows loaded from " + path);
    EXPECT_EQ(TableCells(grid, grid_table->first_col), table);
    // In the library grid, row 8's fixed cell keeps "old cell 80" (8 * 10 + 0) after the 301 rows
    // load, since a load writes only the columns from first_col on.
    if (grid_table->first_col) {
      EXPECT_EQ(grid->Cell(0, 8), "old cell 80");
    }
    EXPECT_TRUE(boxes_.Calls.empty());
  }
}

// A field is quoted only when it is a lone empty field or holds a blank, tab, quote or comma. An
// inner quote is doubled, two empty fields give just ",", and a UTF-8 field stays bare.
TEST_F(GridTableFiles, CommaTextQuotesOnlyWhatNeedsIt) {
  struct Case {
    std::vector<std::string> fields;
    std::string text;
  };
  const Case cases[] = {
      {{"a", "b"}, "a,b"},          {{""}, "\"\""},          {{"", ""}, ","},
      {{"a b"}, "\"a b\""},         {{"x\ty"}, "\"x\ty\""},  {{"q\"q"}, "\"q\"\"q\""},
      {{"1,5"}, "\"1,5\""},         {{"\xce\xa9"}, "\xce\xa9"}, {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CommaText(c.fields), c.text) << c.text;
}

}  // namespace
