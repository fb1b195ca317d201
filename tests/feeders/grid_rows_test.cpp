/*
 * Tests the row commands on a string grid and the row-range selection kept in shared state.
 * Insert, delete, cut, copy, paste and insert-paste move only columns 1 on; column 0 keeps its row
 * numbers in place. RowClipboard holds copied cell texts one after another, and paste takes as
 * many as the grid has data columns. Mouse events set RangeFirstRow, RangeLastRow and
 * RangeSelecting, which decide how cells are drawn. The form's edit menu and key handlers call the
 * same commands on the row last clicked or selected.
 */
#include "feeders/grid_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "platform/hosts.h"
#include "test_support.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

// A feeder list: column 0 numbers the rows, columns 1 to 3 hold texts.
class GridRows : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The range state is shared by all tests, so it is reset before each one.
    ResetRowRange();
    grid_ = Form1->StringGrid1;
    grid_->SetColCount(4);
    grid_->SetRowCount(4);
    const Cells cells = {{"Feeder", "Comment", "Pattern", "Rotation"},
                         {"1", "a1", "a2", "a3"},
                         {"2", "b1", "b2", "b3"},
                         {"3", "c1", "c2", "c3"}};
    for (int row = 0; row < 4; ++row) grid_->SetRowCells(row, cells[row]);
  }
  Cells AllCells() const {
    Cells cells;
    for (int row = 0; row < grid_->RowCount(); ++row) cells.push_back(grid_->RowCells(row));
    return cells;
  }
  TStringGrid* grid_ = nullptr;
};

TEST_F(GridRows, InsertRowMovesRowsDownAndKeepsTheFeederColumn) {
  // Rows from 2 down move one row lower and the grid grows to 5 rows; column 0 stays where it is,
  // so the new last row has an empty number cell.
  GridInsertRow(grid_, 2);
  EXPECT_EQ(AllCells(), (Cells{{"Feeder", "Comment", "Pattern", "Rotation"},
                               {"1", "a1", "a2", "a3"},
                               {"2", "", "", ""},
                               {"3", "b1", "b2", "b3"},
                               {"", "c1", "c2", "c3"}}));
}

TEST_F(GridRows, CutRowAppendsItsTextsAndMovesRowsUp) {
  RowClipboard.Add("earlier");
  // The cut row's three texts go after what the clipboard already held, and the grid shrinks to 3
  // rows.
  GridCutRow(RowClipboard, grid_, 1);
  EXPECT_EQ(RowClipboard.Items(), (std::vector<std::string>{"earlier", "a1", "a2", "a3"}));
  EXPECT_EQ(AllCells(), (Cells{{"Feeder", "Comment", "Pattern", "Rotation"},
                               {"1", "b1", "b2", "b3"},
                               {"2", "c1", "c2", "c3"}}));
}

TEST_F(GridRows, PasteRowTakesTheFirstCopiedRowAndEmptiesTheClipboard) {
  GridCopyRow(RowClipboard, grid_, 1);
  // Two copies append six texts; the paste takes the first three and then clears the clipboard,
  // the second row's texts included.
  GridCopyRow(RowClipboard, grid_, 2);
  GridPasteRow(RowClipboard, grid_, 3);
  EXPECT_EQ(grid_->RowCells(3), (std::vector<std::string>{"3", "a1", "a2", "a3"}));
  EXPECT_TRUE(RowClipboard.Empty());
}

TEST_F(GridRows, ShortClipboardFillsTheRestWithEmptyCells) {
  RowClipboard.Add("only");
  // A single text fills column 1, and the cells it cannot fill are left empty.
  GridPasteRow(RowClipboard, grid_, 2);
  EXPECT_EQ(grid_->RowCells(2), (std::vector<std::string>{"2", "only", "", ""}));
  // Nothing copied at all: an inserted row of empty cells.
  GridInsertPasteRow(RowClipboard, grid_, 1);
  EXPECT_EQ(grid_->RowCells(1), (std::vector<std::string>{"1", "", "", ""}));
  EXPECT_EQ(grid_->RowCount(), 5);
}

TEST_F(GridRows, PasteInsertRowPutsTheCopiedRowBeforeTheAnchor) {
  // The range is in progress beforehand, so the test can show that insert-paste ends it.
  RangeSelecting = true;
  GridCopyRow(RowClipboard, grid_, 3);
  GridInsertPasteRow(RowClipboard, grid_, 1);
  EXPECT_EQ(AllCells(), (Cells{{"Feeder", "Comment", "Pattern", "Rotation"},
                               {"1", "c1", "c2", "c3"},
                               {"2", "a1", "a2", "a3"},
                               {"3", "b1", "b2", "b3"},
                               {"", "c1", "c2", "c3"}}));
  EXPECT_TRUE(RowClipboard.Empty());
  EXPECT_FALSE(RangeSelecting);
}

TEST_F(GridRows, CommandsLeaveTheHeaderAndRowsOutsideTheGridAlone) {
  const Cells before = AllCells();
  RowClipboard.Add("x");
  // Row 0 is the header and row 4 equals RowCount, one past the last row, so every command must
  // leave both the cells and the clipboard untouched.
  for (int row : {0, -1, 4, 99}) {
    SCOPED_TRACE(row);
    GridInsertRow(grid_, row);
    GridDeleteRow(grid_, row);
    GridCutRow(RowClipboard, grid_, row);
    GridCopyRow(RowClipboard, grid_, row);
    GridPasteRow(RowClipboard, grid_, row);
    GridInsertPasteRow(RowClipboard, grid_, row);
    EXPECT_EQ(AllCells(), before);
    EXPECT_EQ(RowClipboard.Items(), std::vector<std::string>{"x"});
  }
}

TEST_F(GridRows, DeletingTheOnlyDataRowEmptiesIt) {
  // The grid keeps only the header and the "1 a1" row; deleting it leaves two rows, with the data
  // cells emptied and the number kept.
  grid_->SetRowCount(2);
  GridDeleteRow(grid_, 1);
  EXPECT_EQ(grid_->RowCount(), 2);
  EXPECT_EQ(grid_->RowCells(1), (std::vector<std::string>{"1", "", "", ""}));
}

TEST_F(GridRows, AnchorFollowsClicksAndDragsNotHovering) {
  GridRangeMouseDown(2);
  EXPECT_EQ(RangeFirstRow, 2);
  EXPECT_TRUE(RangeSelecting);
  GridRangeMouseUp(2);
  EXPECT_FALSE(RangeSelecting);

  // Moving without the button held neither starts a range nor moves its ends.
  GridRangeMouseMove(3, false);  // hovering
  EXPECT_EQ(RangeFirstRow, 2);
  EXPECT_EQ(RangeLastRow, 2);

  GridRangeMouseDown(3);
  // A drag upwards gives a last row below the first, and rows 1 to 3 are all highlighted
  // regardless of direction.
  GridRangeMouseMove(1, true);  // a drag upwards
  EXPECT_EQ(RangeFirstRow, 3);
  EXPECT_EQ(RangeLastRow, 1);
  for (int row = 1; row <= 3; ++row) EXPECT_TRUE(GridCellAppearance(1, row).Highlighted) << row;
  GridRangeMouseMove(0, true);  // over the header: the range stays
  EXPECT_EQ(RangeLastRow, 1);
  GridRangeMouseUp(1);
  // Once the button is released, row 2 is no longer drawn highlighted.
  EXPECT_FALSE(GridCellAppearance(1, 2).Highlighted);

  // A click on the header leaves the anchor at 3 and starts no range.
  GridRangeMouseDown(0);  // a click on the header picks no row
  EXPECT_EQ(RangeFirstRow, 3);
  EXPECT_FALSE(RangeSelecting);
}

TEST_F(GridRows, HeaderRowAndFirstColumnAreRaisedNeverHighlighted) {
  GridRangeMouseDown(1);
  // The header row and column 0 are drawn raised, and only data cells of the picked row are
  // highlighted.
  EXPECT_TRUE(GridCellAppearance(0, 0).Raised);
  EXPECT_TRUE(GridCellAppearance(2, 0).Raised);
  EXPECT_TRUE(GridCellAppearance(0, 1).Raised);
  EXPECT_FALSE(GridCellAppearance(0, 1).Highlighted);
  EXPECT_FALSE(GridCellAppearance(1, 1).Raised);
  EXPECT_TRUE(GridCellAppearance(1, 1).Highlighted);
  EXPECT_FALSE(GridCellAppearance(1, 2).Highlighted);
}

TEST_F(GridRows, DrawingWidensColumnsButNeverNarrowsThem) {
  grid_->ColWidths = {30, 40};
  // A text 50 wide gives a width of 56, six more than the text; the narrower text of 10 leaves it
  // at 56.
  GridFitColumnToText(grid_, 1, 50);
  EXPECT_EQ(grid_->ColWidths[1], 56);
  GridFitColumnToText(grid_, 1, 10);
  EXPECT_EQ(grid_->ColWidths[1], 56);
  // Fitting column 3 grows the list to four entries, fills the skipped column 2 with 0 and gives
  // column 3 a width of 26.
  GridFitColumnToText(grid_, 3, 20);
  EXPECT_EQ(grid_->ColWidths, (std::vector<int>{30, 56, 0, 26}));
  GridFitColumnToText(grid_, 9, 20);  // no such column
  EXPECT_EQ(grid_->ColWidths.size(), 4u);
}

TEST_F(GridRows, EditMenuAndKeysWorkOnTheClickedRow) {
  ScriptedMessageBoxes boxes;
  // Message boxes are scripted and recorded, so the test can show that the menu commands open
  // none.
  boxes.Install();
  // The mouse down and up pick row 2, which Copy1 then copies.
  grid_->OnMouseDown(1, 2);
  grid_->OnMouseUp(2);
  Form1->Copy1->Click();
  EXPECT_EQ(RowClipboard.Items(), (std::vector<std::string>{"b1", "b2", "b3"}));
  grid_->OnSelectCell(1, 3);
  Form1->Paste1->Click();
  EXPECT_EQ(grid_->RowCells(3), (std::vector<std::string>{"3", "b1", "b2", "b3"}));
  grid_->OnSelectCell(1, 2);
  // Deleting row 2 moves the row pasted at row 3 up into its place, so the grid shrinks to 3 rows.
  Form1->DeleteRow1->Click();
  EXPECT_EQ(grid_->RowCells(2), (std::vector<std::string>{"2", "b1", "b2", "b3"}));
  EXPECT_EQ(grid_->RowCount(), 3);
  Form1->Insert1->Click();
  EXPECT_EQ(grid_->RowCells(2), (std::vector<std::string>{"2", "", "", ""}));
  EXPECT_EQ(grid_->RowCount(), 4);
  EXPECT_TRUE(boxes.Calls.empty());

  // C alone and the arrows do nothing; Ctrl+X tells and cuts.
  grid_->OnKeyDown('C', false);
  // 38 is the Up arrow's virtual key code; neither key copies anything or opens a box.
  grid_->OnKeyDown(38, false);
  EXPECT_TRUE(RowClipboard.Empty());
  EXPECT_TRUE(boxes.Calls.empty());
  grid_->OnSelectCell(1, 1);
  // Ctrl+X shows "Cut X key" first and then cuts the selected row 1.
  grid_->OnKeyDown('X', true);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, "Cut X key");
  EXPECT_EQ(RowClipboard.Items(), (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_EQ(grid_->RowCount(), 3);

  // Insert and Select tell and highlight the picked rows.
  RangeSelecting = false;
  // 45 and 41 are the Insert and Select virtual key codes; each shows its message and starts a
  // range on the picked row.
  grid_->OnKeyDown(45, false);
  EXPECT_EQ(boxes.Calls.back().Text, "Insert This");
  EXPECT_TRUE(RangeSelecting);
  RangeSelecting = false;
  grid_->OnKeyDown(41, false);
  EXPECT_EQ(boxes.Calls.back().Text, "Can't Select This");
  EXPECT_TRUE(RangeSelecting);
  // Clears the message box host installed above, so later tests do not record into boxes.
  SetMessageBoxHost({});
}

}  // namespace
