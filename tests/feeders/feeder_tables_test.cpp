/*
 * Tests how library tables (UpdateFeedersFromTable on StringGrid2 or StringGrid5) and tray tables
 * (UpdateTrayFeeder on StringGrid3) write their rows onto the feeders of a small board. Helpers
 * give each component its own feeder in FeederList, numbered from 1 and linked both ways. They
 * fill a grid whose row 0 holds the column titles, run the update, and read feeder fields back in
 * list order. Table-driven cases write each data row's number into its Type cell, so a feeder's
 * TYPE names the last row that fitted it. Two seeded random tests compare both updates with a
 * reference computed pair by pair from the same normalisation helpers.
 */
#include "feeders/feeder_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/form1.h"
#include "feeder_test_support.h"
#include "feeders/table_rows.h"
#include "model/ascii_text.h"
#include "model/classify.h"
#include "outputs/field_routines.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Sizes the grid from the first row's width and the number of rows, then copies every row in; each
// row is expected to be as wide as the header, and rows must not be empty.
void FillGrid(TStringGrid* grid, const Rows& rows) {
  grid->SetColCount(static_cast<int>(rows.front().size()));
  grid->SetRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) grid->SetRowCells(r, rows[r]);
}

// One feeder per component, numbered from 1 in the order given.
void MakeFeeders(std::initializer_list<PartSpec> parts) {
  int id = 0;
  for (const auto& part : parts) {
    // The feeder points to its component and the component points back to its feeder; the
    // reference model in the random tests reads a feeder's first component through this link.
    T_Component& c = AddComponent(part);
    T_Feeder& f = FeederList.emplace_back();
    // Pre-increment numbers the first feeder 1, so an untouched feeder's FeederID equals its
    // position plus one, which the tests use to spot feeders no row reached.
    f.FeederID = ++id;
    f.Components.push_back(&c);
    c.Feeder = &f;
  }
}

// Walks index steps from the front of FeederList; index must be below its size, as there is no
// bounds check.
T_Feeder& FeederNo(int index) {
  auto it = FeederList.begin();
  std::advance(it, index);
  return *it;
}

class LibraryTableTest : public FeederBoardTest {};

// Only the text before the first '[' is kept: a leading bracket yields an empty string, and a text
// without brackets comes back whole.
TEST_F(LibraryTableTest, SplitAtBracketKeepsTheTextBeforeTheFirstBracket) {
  EXPECT_EQ(SplitAtBracket("100nF[0603]"), "100nF");
  EXPECT_EQ(SplitAtBracket("[0603]"), "");
  EXPECT_EQ(SplitAtBracket("10K"), "10K");
}

TEST_F(LibraryTableTest, PassivesNeedEqualValuesOthersContainment) {
  // Four feeders, numbered 1 to 4; the "D[0]" column holds the designator letter each row applies
  // to.
  MakeFeeders({{"R1", "10K", "0805"}, {"R2", "10K 1%", "0805"}, {"U1", "LM358N", "SO8"}, {"r3", "10K5", "0805"}});
  FillGrid(Form1->StringGrid2, {{"D[0]", "Value", "Package", "Feeder", "Rotation", "Cost", "Type", "Head"},
                                {"R", "10K", "0805", "7", "90.7", "0.25", "3", "2"},
                                {"U", "LM358", "SO", "9", "180", "", "", ""}});
  // The return value counts feeder-row fits: R1 with the "R" row and U1 with the "U" row give 2.
  EXPECT_EQ(UpdateFeedersFromTable(Form1->StringGrid2), 2);
  // "10K" on the board equals "10K" in the library once both are normalised.
  EXPECT_EQ(FeederNo(0).FeederID, 7);
  // The "90.7" rotation cell ends as exactly 90 on the feeder, so only whole degrees are kept.
  EXPECT_EQ(FeederNo(0).Rotation, 90.0f);
  EXPECT_FLOAT_EQ(FeederNo(0).Cost, 0.25f);
  EXPECT_EQ(FeederNo(0).TYPE, 3);
  EXPECT_EQ(FeederNo(0).Head, 2);
  // A resistor whose value only contains the key does not match.
  EXPECT_EQ(FeederNo(1).FeederID, 2);
  // "LM358N" contains the key "LM358" and the pattern "SO8" contains the package "SO", so U1 takes
  // feeder 9 and rotation 180; the row's empty Cost, Type and Head cells are not checked here.
  EXPECT_EQ(FeederNo(2).FeederID, 9);
  EXPECT_EQ(FeederNo(2).Rotation, 180.0f);
  // A lower-case r is not passive, but the "LM358" row does not fit its package.
  EXPECT_EQ(FeederNo(3).FeederID, 4);
  // The status bar reports the same count the function returns.
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Feeders updated: 2");
  // The update also sets the table's first column to a width of 30.
  EXPECT_EQ(Form1->StringGrid2->ColWidths.at(0), 30);
}

// Board values as real libraries write them, after "Advanced Component
// Reading": a library row written the same way still finds its part, and
// only that one (before, "27K/0402" read as 402 ohm on both sides).
TEST_F(LibraryTableTest, RowsWrittenLikeTheBoardsValuesMatchTheirParts) {
  MakeFeeders({{"R1", "2.2K/0402", "R_0402_5MIL_DWS"}, {"R2", "27K/0402", "R_0402_5MIL_DWS"}});
  // Each component gets what ClassifyComponent sets, so the table sees the parts as a real run
  // would; AddComponent alone leaves Comment_Value at its no-value marker.
  for (T_Feeder& feeder : FeederList) ClassifyComponent(*feeder.Components.front());
  FillGrid(Form1->StringGrid2, {{"D[0]", "Value", "Package", "Feeder"}, {"R", "2.2K/0402", "R_0402", "7"}});
  // The package "R_0402" lies within "R_0402_5MIL_DWS" for both resistors, so the value decides:
  // only R1 fits, and R2 keeps its own number 2.
  EXPECT_EQ(UpdateFeedersFromTable(Form1->StringGrid2), 1);
  EXPECT_EQ(FeederNo(0).FeederID, 7);
  EXPECT_EQ(FeederNo(1).FeederID, 2);
}

TEST_F(LibraryTableTest, OnlyTheColumnsTheTableHasAreApplied) {
  MakeFeeders({{"U1", "LM358", "SO8"}});
  T_Feeder& f = FeederNo(0);
  f.Rotation = 45;
  f.Cost = 1.5f;
  f.TYPE = 4;
  f.Head = 1;
  f.Height = 11;
  // StringGrid5 names its key columns "Comment" and "Pattern", yet the row still fits U1 and its
  // Type is applied, while every field without a column keeps the value set above.
  FillGrid(Form1->StringGrid5, {{"Comment", "Pattern", "Type", "Height"}, {"LM358", "SO8", "6", "20"}});
  EXPECT_EQ(UpdateFeedersFromTable(Form1->StringGrid5), 1);
  EXPECT_EQ(f.TYPE, 6);
  EXPECT_EQ(f.Rotation, 45.0f);
  EXPECT_EQ(f.Cost, 1.5f);
  EXPECT_EQ(f.Head, 1);
  EXPECT_EQ(f.FeederID, 1);
  EXPECT_EQ(f.Height, 11);  // without a "Substitute" column
}

TEST_F(LibraryTableTest, SubstituteColumnSwitchesTheMachineParameters) {
  MakeFeeders({{"U1", "A", "SO8"}, {"U2", "B", "SO8"}, {"U3", "C", "SO8"}});
  // With a "Substitute" column the machine columns apply: Height, Clicks to PCNT, Lower to LCNT
  // and Check to SLV. There is no Package column, so every row fits its own feeder by value alone,
  // which gives 3 fits.
  FillGrid(Form1->StringGrid2, {{"Value", "Substitute", "Height", "Clicks", "Lower", "Check", "BigPad", "Cost", "Cost"},
                                {"A", "", "5", "6", "7", "8", "yes", "1", "2"},
                                {"B", "", "", "", "", "", "no yes", "", ""},
                                {"C", "", "", "", "", "", "Yes", "", ""}});
  EXPECT_EQ(UpdateFeedersFromTable(Form1->StringGrid2), 3);
  const T_Feeder& a = FeederNo(0);
  EXPECT_EQ(a.Height, 5);
  EXPECT_EQ(a.PCNT, 6);
  EXPECT_EQ(a.LCNT, 7);
  EXPECT_EQ(a.SLV, 8);
  EXPECT_TRUE(a.BigPad);
  EXPECT_EQ(a.Cost, 2.0f);  // the right-hand "Cost" column
  // BigPad comes out true for "yes" and for "no yes", but false for "Yes", so the test pins the
  // letter case of that text.
  EXPECT_TRUE(FeederNo(1).BigPad);
  EXPECT_FALSE(FeederNo(2).BigPad);
}

TEST_F(LibraryTableTest, EmptyRowsMatchNothingAndLaterRowsWin) {
  MakeFeeders({{"U1", "", "SO8"}, {"U2", "X", "SO8"}});
  // U2 fits the first and the last row, so its count of 2 fits makes up the whole return value;
  // the empty middle row fits no feeder.
  FillGrid(Form1->StringGrid2, {{"Value", "Package", "Type"}, {"X", "", "1"}, {"", "", ""}, {"X", "SO", "2"}});
  EXPECT_EQ(UpdateFeedersFromTable(Form1->StringGrid2), 2);
  EXPECT_EQ(FeederNo(1).TYPE, 2);
  EXPECT_EQ(FeederNo(0).TYPE, 0);  // an empty comment is "blank", not a part of every key
}

TEST_F(LibraryTableTest, NoRowsOrNoFeedersChangeNothing) {
  // A header with no data rows fits nothing, and a data row with FeederList empty fits nothing
  // either; the status bar is still written with 0.
  FillGrid(Form1->StringGrid2, {{"Value", "Type"}});
  EXPECT_EQ(UpdateFeedersFromTable(Form1->StringGrid2), 0);
  FillGrid(Form1->StringGrid2, {{"Value", "Type"}, {"10K", "1"}});
  EXPECT_EQ(UpdateFeedersFromTable(Form1->StringGrid2), 0);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Feeders updated: 0");
}

// Which rows reach which feeders: each row sets "Type" to its own number, so
// a feeder's type names the last row that fitted it (0: none).
struct TableCase {
  // Label shown by SCOPED_TRACE when an expectation inside the loop fails.
  const char* what;
  std::vector<PartSpec> parts;
  // Each row holds letter, value and package in that order; the Type cell is added and numbered by
  // the test.
  Rows rows;  // data rows; the header is added by the test
  // Expected TYPE of each feeder in list order, the 1-based number of the last row that fitted it,
  // or 0.
  std::vector<int> types;
  // Expected return value of UpdateFeedersFromTable; the tray cases leave it at 0 and never check
  // it.
  int matches = 0;
};

// A part without a designator stands for a feeder without components.
void MakeFeeders(const std::vector<PartSpec>& parts) {
  int id = 0;
  for (const auto& part : parts) {
    // An empty designator still takes the next number, so later feeders keep their positions, but
    // the feeder gets no component.
    if (part.designator.empty()) {
      FeederList.emplace_back().FeederID = ++id;
      continue;
    }
    T_Component& c = AddComponent(part);
    T_Feeder& f = FeederList.emplace_back();
    f.FeederID = ++id;
    f.Components.push_back(&c);
    c.Feeder = &f;
  }
}

std::vector<int> FeederTypes() {
  std::vector<int> types;
  for (const T_Feeder& feeder : FeederList) types.push_back(feeder.TYPE);
  return types;
}

// Row 0 is the header, so data row r gets the text of r: the third data row writes "3" into
// type_col and leaves every other cell as it was.
Rows NumberedRows(Rows header_and_rows, size_t type_col) {
  for (size_t r = 1; r < header_and_rows.size(); ++r) header_and_rows[r][type_col] = std::to_string(r);
  return header_and_rows;
}

TEST_F(LibraryTableTest, EveryFittingRowReachesEveryFittingFeederInOrder) {
  // Case traces: in the first case C1 is passive like R1 and is read under the row's letter R, so
  // "10K" equals "10K" and it fits, giving {1, 0, 1} and 2 fits. In the case "later rows win",
  // both feeders fit "LM358" and "LM" but not "LM7", so 4 fits end on row 2. In the empty-key case
  // "[0603]" splits to an empty key: non-passive U1 and Q1 contain it, R1's "10K" is not equal to
  // it, but R2's "[a]" is.
  const TableCase cases[] = {
      {"passives need equal keys", {{"R1", "10K", "0805"}, {"R2", "10K 1%", "0805"}, {"C1", "10K", "0805"}},
       {{"R", "10K", "0805"}}, {1, 0, 1}, 2},
      {"other parts contain the key or lie within it",
       {{"U1", "LM358N", "SO8"}, {"U2", "LM3", "SO8"}, {"U3", "LM741", "SO8"}, {"r4", "LM358", "SO8"}},
       {{"U", "LM358", ""}}, {1, 1, 0, 1}, 3},
      {"the package lies within the pattern, punctuation aside",
       {{"U1", "X", "SO-8"}, {"U2", "X", "SO"}, {"U3", "X", "MSO8"}, {"U4", "X", "so8"}},
       {{"U", "X", "O8"}}, {1, 0, 1, 0}, 2},
      {"an empty package fits every pattern", {{"U1", "X", ""}, {"U2", "X", "QFP"}}, {{"U", "X", ""}}, {1, 1}, 2},
      {"an empty key lies within every other part's key",
       {{"U1", "LM358", "SO8"}, {"Q1", "", "SOT23"}, {"R1", "10K", "0805"}, {"R2", "[a]", "0805"}},
       {{"U", "[0603]", ""}}, {1, 1, 0, 1}, 3},
      {"the row's letter reads both sides, whatever the feeder's", {{"R1", "4K7", "0805"}, {"U1", "4K7", "0805"}},
       {{"R", "4.7k", ""}, {"U", "4.7k", ""}}, {1, 1}, 2},
      {"later rows win, every fit counts", {{"U1", "LM358", "SO8"}, {"U2", "LM358", "SO8"}},
       {{"U", "LM358", "SO"}, {"U", "LM", ""}, {"U", "LM7", ""}}, {2, 2}, 4},
      {"a feeder without components is skipped", {{"", "", ""}, {"U1", "X", "SO8"}}, {{"U", "X", ""}}, {0, 1}, 1},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both lists are cleared for every case, because the fixture's SetUp runs only once for the
    // whole loop.
    ComponentList.clear();
    FeederList.clear();
    MakeFeeders(c.parts);
    Rows grid = {{"D[0]", "Value", "Package", "Type"}};
    // The grid keeps a fixed header of letter, value, package and Type; NumberedRows then fills
    // column 3.
    for (const auto& row : c.rows) grid.push_back({row[0], row[1], row[2], ""});
    FillGrid(Form1->StringGrid2, NumberedRows(grid, 3));
    EXPECT_EQ(UpdateFeedersFromTable(Form1->StringGrid2), c.matches);
    EXPECT_EQ(FeederTypes(), c.types);
  }
}

class TrayTableTest : public FeederBoardTest {};

// Column 0 of a tray table holds the row numbers and has a blank title; the letter, value and
// package columns follow from column 1.
const std::vector<std::string> kTrayHeader = {"", "D[0]", "Value", "Package", "Type", "POSX", "POSY", "Rotation",
                                              "PITX", "PITY", "DMP"};

TEST_F(TrayTableTest, MatchingRowsSetTheTrayFieldsOfEveryMatchingFeeder) {
  // U1 and U2 fit the "U" row by containment; R1 fits the "R" row because "0805" lies within
  // "R0805", while R2's "0603" does not. The third row is empty and fits nothing.
  MakeFeeders({{"U1", "LM358N", "SO8"}, {"U2", "LM358", "SO8"}, {"R1", "4K7", "R0805"}, {"R2", "4K7", "0603"}});
  for (int i = 0; i < 4; ++i) FeederNo(i).FeederID = 29 + i;  // slots 29, 30, 31, 32
  FillGrid(Form1->StringGrid3, {kTrayHeader,
                                {"1", "U", "LM358", "SO", "15", "12.7", "-3.9", "90", "1e2", "1e2", "2.9"},
                                {"2", "R", "4K7", "0805", "", "", "", "270", "", "", ""},
                                {"3", "", "", "", "", "", "", "", "", "", ""}});
  UpdateTrayFeeder(Form1->StringGrid3);
  const T_Feeder& u1 = FeederNo(0);
  EXPECT_EQ(u1.TYPE, 15);
  // The expectations pin how each cell is read: "12.7" and "-3.9" end as 12 and -3, "1e2" gives 1
  // in PITX but 100 in PITY, and "2.9" gives a DMP of 2.
  EXPECT_EQ(u1.PosX, 12.0f);
  EXPECT_EQ(u1.PosY, -3.0f);
  EXPECT_EQ(u1.PITX, 1);
  EXPECT_EQ(u1.PITY, 100);
  EXPECT_EQ(u1.DMP, 2);
  EXPECT_EQ(u1.Rotation, 90.0f);  // slot 29
  EXPECT_EQ(FeederNo(1).Rotation, 90.0f);  // slot 30 is still on the front
  // "4K7" on the board matches "4K7" in the table under the letter R.
  EXPECT_EQ(FeederNo(2).Rotation, 450.0f);  // slot 31 faces the other way
  EXPECT_EQ(FeederNo(3).Rotation, 0.0f);    // package 0603 does not fit
  // The status bar shows the function's name, not a count, and UpdateTrayFeeder returns nothing
  // that is checked.
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "UpdateTrayFeeder");
  // The update sets column 0 of the tray table to a width of 30 and column 5 to a width of 10.
  EXPECT_EQ(Form1->StringGrid3->ColWidths.at(0), 30);
  EXPECT_EQ(Form1->StringGrid3->ColWidths.at(5), 10);
  // One log line per non-empty row: the normalised tray values.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{" 4.70k"}));
}

TEST_F(TrayTableTest, LetterValueAndPackageTestsKeepTheirDirections) {
  // Each pair here would fit by value, so only the letter test and the direction of the package
  // test keep them apart.
  MakeFeeders({{"R5", "10K", "C0805"}, {"U7", "LM358", "0805"}});
  FillGrid(Form1->StringGrid3, {kTrayHeader,
                                {"1", "r", "10K", "0805", "1", "", "", "", "", "", ""},
                                {"2", "U", "LM358AD", "C0805", "2", "", "", "", "", "", ""}});
  UpdateTrayFeeder(Form1->StringGrid3);
  EXPECT_EQ(FeederNo(0).TYPE, 0);  // lower-case r is not R
  EXPECT_EQ(FeederNo(1).TYPE, 0);  // C0805 does not lie within 0805
}

TEST_F(TrayTableTest, EveryFittingRowReachesEveryFittingFeederInOrder) {
  const TableCase cases[] = {
      {"the letter is the designator's first, case and all",
       {{"U1", "X", "SO8"}, {"u2", "X", "SO8"}, {"Q1", "X", "SO8"}}, {{"U", "X", ""}}, {1, 0, 0}},
      {"values contain each other either way, passives too",
       {{"R1", "10K", "0805"}, {"R2", "BAT", "0805"}, {"R3", "BAT54S", "0805"}, {"R4", "22K", "0805"}},
       {{"R", "BAT54", ""}}, {0, 1, 1, 0}},
      {"punctuation goes before the value is read",
       {{"U1", "LM-358", "SO8"}, {"U2", "LM.358", "SO8"}, {"U3", "LM 741", "SO8"}}, {{"U", "(LM358)", ""}}, {1, 0, 0}},
      {"the package lies within the pattern, punctuation aside",
       {{"U1", "X", "SO-8"}, {"U2", "X", "SO"}, {"U3", "X", ""}}, {{"U", "X", "(SO8)"}}, {1, 0, 0}},
      {"an empty value is blank on both sides", {{"U1", "", "SO8"}, {"U2", "blank", "SO8"}, {"U3", "X", "SO8"}},
       {{"U", "", ""}}, {1, 1, 0}},
      {"later rows win", {{"U1", "LM358", "SO8"}, {"U2", "LM358N", "DIP8"}},
       {{"U", "LM358", ""}, {"U", "LM358N", "SO"}, {"U", "LM741", ""}}, {2, 1}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    ComponentList.clear();
    FeederList.clear();
    MakeFeeders(c.parts);
    Rows grid = {{"", "D[0]", "Value", "Package", "Type"}};
    // Every data row gets "1" in its row-number column, and NumberedRows then writes the row's own
    // number into column 4, the Type column.
    for (const auto& row : c.rows) grid.push_back({"1", row[0], row[1], row[2], ""});
    FillGrid(Form1->StringGrid3, NumberedRows(grid, 4));
    UpdateTrayFeeder(Form1->StringGrid3);
    EXPECT_EQ(FeederTypes(), c.types);
  }
}

// A substituted pattern is the one later rows test their package against.
TEST_F(TrayTableTest, LaterRowsSeeTheSubstitutedPattern) {
  // The explicit vector selects the overload that takes a vector rather than the initializer_list
  // one.
  MakeFeeders(std::vector<PartSpec>{{"U1", "LM358", "SO8"}, {"U2", "LM358", "SO8"}});
  Form1->CheckBox15->SetChecked(true);
  // Trace: row 1 fits both feeders, and row 2 fits both and changes their pattern to "QFP44". Row
  // 3's "SO" does not lie within "QFP44", row 4's "QFP" does, and row 5's "SO8" no longer does, so
  // both feeders end on 4.
  FillGrid(Form1->StringGrid3, NumberedRows({{"", "D[0]", "Value", "Package", "Substitute", "Type"},
                                             {"1", "U", "LM358", "SO8", "", ""},
                                             {"2", "U", "LM358", "SO8", "QFP44", ""},
                                             {"3", "U", "LM358", "SO", "", ""},
                                             {"4", "U", "LM358", "QFP", "", ""},
                                             {"5", "U", "LM358N", "SO8", "", ""}},
                                            5));
  UpdateTrayFeeder(Form1->StringGrid3);
  EXPECT_EQ(FeederTypes(), (std::vector<int>{4, 4}));
  EXPECT_EQ(FeederNo(1).Components.front()->Pattern, "QFP44");
}

TEST_F(TrayTableTest, SubstituteAppliesToEveryComponentOnlyWhenGiven) {
  T_Component& a = AddComponent({"U1", "LM358", "SO8"});
  T_Component& b = AddComponent({"U2", "LM358", "SO8"});
  // One feeder holds both components, to show that a substitution reaches every component and not
  // only the first.
  T_Feeder& f = FeederList.emplace_back();
  f.FeederID = 1;
  f.Components = {&a, &b};
  Form1->CheckBox15->SetChecked(true);
  FillGrid(Form1->StringGrid3,
           {{"", "D[0]", "Value", "Substitute", "Type"}, {"1", "U", "LM358", "", "3"}, {"2", "U", "LM358", "SOIC8", "4"}});
  UpdateTrayFeeder(Form1->StringGrid3);
  EXPECT_EQ(a.Pattern, "SOIC8");
  EXPECT_EQ(b.Pattern, "SOIC8");
  EXPECT_EQ(f.TYPE, 4);
}

TEST_F(TrayTableTest, MissingColumnsLeaveTheFeederAlone) {
  MakeFeeders({{"U1", "LM358", "SO8"}});
  T_Feeder& f = FeederNo(0);
  f.DMP = 5;
  f.Rotation = 33;
  // With no DMP or Rotation column those fields stay put, and of the two "Type" columns the
  // right-hand one supplies the value.
  FillGrid(Form1->StringGrid3, {{"", "D[0]", "Value", "Type", "Type"}, {"1", "U", "LM358", "3", "8"}});
  UpdateTrayFeeder(Form1->StringGrid3);
  EXPECT_EQ(f.TYPE, 8);
  EXPECT_EQ(f.DMP, 5);
  EXPECT_EQ(f.Rotation, 33.0f);
}

TEST_F(TrayTableTest, ClickOnARowNumberShowsThatRowOnly) {
  // The columns in order feed Edit27, Edit28, Edit9, Edit10, MaskEdit4, Edit13, Edit14, Edit11 and
  // Edit12; the UPDP and DMP cells set the two tray check boxes.
  FillGrid(Form1->StringGrid3, {{"", "Value", "Package", "POSX", "POSY", "MATP", "DIMX", "DIMY", "PITX", "PITY",
                                 "UPDP", "DMP", "Value"},
                                {"1", "x", "QFP44", "12.7", "-3.9", "1", "4", "5", "6", "7", "0.5", "1", "LM358"},
                                {"2", "", "", "", "", "", "", "", "", "", "", "", ""}});
  Form1->CheckBox8->SetChecked(false);
  // Column 0 is the row-number column; only a click there fills the edits from that row.
  Form1->StringGrid3MouseDown(0, 1);
  EXPECT_EQ(Form1->Edit27->Text(), "LM358");  // the rightmost "Value" column
  EXPECT_EQ(Form1->Edit28->Text(), "QFP44");
  // POSX and POSY show whole numbers, "12.7" as "12" and "-3.9" as "-3".
  EXPECT_EQ(Form1->Edit9->Text(), "12");
  EXPECT_EQ(Form1->Edit10->Text(), "-3");
  EXPECT_EQ(Form1->MaskEdit4->Text(), "1");
  EXPECT_EQ(Form1->Edit13->Text(), "4");
  EXPECT_EQ(Form1->Edit14->Text(), "5");
  EXPECT_EQ(Form1->Edit11->Text(), "6");
  EXPECT_EQ(Form1->Edit12->Text(), "7");
  EXPECT_TRUE(Form1->CheckBox7->Checked());
  EXPECT_TRUE(Form1->CheckBox29->Checked());
  EXPECT_FALSE(Form1->CheckBox8->Checked());  // the general NF option is not the tray's

  // Column 1 is a data cell, so Edit28 still shows the earlier row's package.
  Form1->StringGrid3MouseDown(1, 2);  // a data cell: nothing happens
  EXPECT_EQ(Form1->Edit28->Text(), "QFP44");

  // A grid without the POSX column shows 0, not the last row's POSX.
  FillGrid(Form1->StringGrid3, {{"", "Value"}, {"1", "LM"}});
  Form1->StringGrid3MouseDown(0, 1);
  EXPECT_EQ(Form1->Edit9->Text(), "0");
  EXPECT_EQ(Form1->Edit28->Text(), "");
  // Without UPDP and DMP columns both check boxes end unchecked.
  EXPECT_FALSE(Form1->CheckBox7->Checked());
  EXPECT_FALSE(Form1->CheckBox29->Checked());

  Form1->StringGrid3MouseDown(0, 0);  // the key row onto itself
  // Clicking the header row copies the column titles themselves, so Edit27 shows "Value".
  EXPECT_EQ(Form1->Edit27->Text(), "Value");
}

// Both tables against their rules walked pair by pair, on random small
// boards and tables drawn from texts that fit each other in every way the
// rules tell apart: equal after normalisation, one within the other, punctuation,
// letter case, brackets, empty texts and feeders without components, and
// rows repeated among others.
class TablesAgainstEveryPair : public FeederBoardTest {
 protected:
  // Fixed seed, so every run draws the same 400 boards and tables and a failing trial number can
  // be replayed.
  uint32_t seed_ = 2024;
  const std::string& Pick(const std::vector<std::string>& pool) {
    // A linear congruential step that wraps modulo 2^32 in uint32_t; the bits above 16 then pick
    // the index, modulo the pool size.
    seed_ = seed_ * 1103515245u + 12345u;
    return pool[(seed_ >> 16) % pool.size()];
  }
  // Picks a digit from "0" to "5" and adds 1, so every board has 1 to 6 feeders and every table
  // has 1 to 6 rows.
  int Count() { return 1 + static_cast<int>(Pick({"0", "1", "2", "3", "4", "5"})[0] - '0'); }

  // The empty designator makes a feeder without components; the lower-case ones test letter case.
  const std::vector<std::string> kDesignators = {"R1", "r2", "C3", "L4", "Z5", "U6", "Q7", "u8", ""};
  const std::vector<std::string> kValues = {"",      "10K",    "10k",  "4K7", "4.7K",  "LM358",  "LM358N", "LM",
                                            "[x]",   " 10K ",  "BAT54", "BAT", "100nF", "0.1uF", "1",      "[0603]"};
  const std::vector<std::string> kPatterns = {"", "0805", "C0805", "SO8", "SO-8", "SOT23", "R_0805"};
  const std::vector<std::string> kLetters = {"R", "r", "U", "C", "", "Z", "L", "Q", "u"};
  const std::vector<std::string> kPackages = {"", "0805", "SO", "O8", "(SO8)", "SOT", "R_08"};

  // Feeders of random parts; rows of random letter, value and package.
  Rows MakeCase(size_t letter_col) {
    ComponentList.clear();
    FeederList.clear();
    std::vector<PartSpec> parts;
    for (int i = Count(); i > 0; --i) parts.push_back({Pick(kDesignators), Pick(kValues), Pick(kPatterns)});
    MakeFeeders(parts);
    Rows rows;
    for (int i = Count(); i > 0; --i) {
      // A third of the rows repeat an earlier row's letter, value and
      // package, so that rows alike fit the same feeders between others.
      if (!rows.empty() && Pick({"repeat", "new", "new"}) == "repeat") {
        // The indices are strings so that Pick, with the same generator, can choose the earlier
        // row to repeat.
        std::vector<std::string> indices;
        for (size_t r = 0; r < rows.size(); ++r) indices.push_back(std::to_string(r));
        rows.push_back(rows[std::stoul(Pick(indices))]);
        continue;
      }
      std::vector<std::string> row(letter_col + 4);
      row[letter_col] = Pick(kLetters);
      row[letter_col + 1] = Pick(kValues);
      row[letter_col + 2] = Pick(kPackages);
      rows.push_back(row);
    }
    return rows;
  }
};

// An empty part is always found at position 0, which is how an empty package or key lies within
// every text.
bool Within(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
const T_Component* FirstOf(const T_Feeder& feeder) {
  return feeder.Components.empty() ? nullptr : feeder.Components.front();
}

TEST_F(TablesAgainstEveryPair, TheLibraryTableFitsWhatEveryPairFits) {
  const ValueNormalisationOptions options = FormNormalisationOptions();
  for (int trial = 0; trial < 400; ++trial) {
    Rows rows = MakeCase(0);
    std::vector<int> types(FeederList.size(), 0);
    int matches = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      // The library reference upper-cases the row's letter, so "r" and "u" rows read values as "R"
      // and "U" do; an empty letter reads as '\0'.
      const char letter = UpperAscii(rows[r][0].empty() ? '\0' : rows[r][0][0]);
      auto key = [&](const std::string& value, const std::string& pattern) {
        // Both sides are normalised under the row's letter and then cut at the first bracket with
        // blanks removed; the row passes its own package as the pattern, while the component
        // passes its pattern.
        return RemoveBlanks(SplitAtBracket(NormaliseValueText(value, letter, options, pattern)));
      };
      const std::string row_key = key(rows[r][1], rows[r][2]);
      size_t f = 0;
      for (const T_Feeder& feeder : FeederList) {
        const T_Component* first = FirstOf(feeder);
        const size_t index = f++;
        // Skips a feeder without components, or whose pattern, alphanumerics only, does not
        // contain the row's package.
        if (!first || !Within(KeepAlphanumerics(first->Pattern), KeepAlphanumerics(rows[r][2]))) continue;
        const std::string comment = key(first->Comment, first->Pattern);
        const char d = first->Designator.empty() ? '\0' : first->Designator[0];
        // Only upper-case C, R, L and Z designators count as passive and need equal keys; all
        // others fit when either key contains the other.
        const bool passive = d == 'C' || d == 'R' || d == 'L' || d == 'Z';
        if (passive ? comment != row_key : !Within(comment, row_key) && !Within(row_key, comment)) continue;
        // r + 1 matches what NumberedRows writes once the header is inserted at row 0, and later
        // rows overwrite earlier ones.
        types[index] = static_cast<int>(r) + 1;
        ++matches;
      }
    }
    rows.insert(rows.begin(), {"D[0]", "Value", "Package", "Type"});
    FillGrid(Form1->StringGrid2, NumberedRows(rows, 3));
    // ASSERT stops at the first trial that differs and reports its number.
    ASSERT_EQ(UpdateFeedersFromTable(Form1->StringGrid2), matches) << "trial " << trial;
    ASSERT_EQ(FeederTypes(), types) << "trial " << trial;
  }
}

TEST_F(TablesAgainstEveryPair, TheTrayTableFitsWhatEveryPairFits) {
  const ValueNormalisationOptions options = FormNormalisationOptions();
  for (int trial = 0; trial < 400; ++trial) {
    Rows rows = MakeCase(1);
    std::vector<int> types(FeederList.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
      // The tray reference keeps the letter as written for the designator test and upper-cases it
      // only for normalisation.
      const char letter = rows[r][1].empty() ? '\0' : rows[r][1][0];
      auto key = [&](const std::string& value) {
        // Punctuation is stripped before normalising, no pattern is passed, and brackets are not
        // split off, unlike the library key.
        return RemoveBlanks(NormaliseValueText(KeepAlphanumerics(value), UpperAscii(letter), options));
      };
      const std::string row_key = key(rows[r][2]);
      size_t f = 0;
      for (const T_Feeder& feeder : FeederList) {
        const T_Component* first = FirstOf(feeder);
        const size_t index = f++;
        // Checks in the order letter, value, then package; every designator fits by containment
        // either way, passive or not.
        if (!first || (first->Designator.empty() ? '\0' : first->Designator[0]) != letter) continue;
        const std::string comment = key(first->Comment);
        if (!Within(comment, row_key) && !Within(row_key, comment)) continue;
        if (!Within(KeepAlphanumerics(first->Pattern), KeepAlphanumerics(rows[r][3]))) continue;
        types[index] = static_cast<int>(r) + 1;
      }
    }
    rows.insert(rows.begin(), {"", "D[0]", "Value", "Package", "Type"});
    FillGrid(Form1->StringGrid3, NumberedRows(rows, 4));
    // No fit count is compared, since only the feeders' TYPE values are checked for the tray
    // table.
    UpdateTrayFeeder(Form1->StringGrid3);
    ASSERT_EQ(FeederTypes(), types) << "trial " << trial;
  }
}

}  // namespace
