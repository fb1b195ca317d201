/*
 * Checks SaveGridtoNew_T_Feeder, which reads an edited feeder grid back into FeederList and
 * ComponentList, together with the text helpers TrimBlanks, FeederSlotFromText and FeederSlotText.
 * Most tests generate feeders, show them with ShowFeederList, edit cells and save. Columns are
 * found by their titles in row 0. Each feeder takes the first row whose space-trimmed Comment and
 * Pattern equal its components' trimmed texts. That row's Feeder cell renumbers the feeder and its
 * components' IDs, and the other titled cells overwrite its fields. Feeders without a matching row
 * keep their number and settings.
 */
#include "feeders/feeder_readback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "feeder_test_support.h"
#include "feeders/feeders.h"
#include "model/globals.h"
#include "outputs/filler_banks.h"
#include "test_support.h"

namespace {

class FeederReadback : public FeederBoardTest {
 protected:
  // Two feeders: 1 = 10K 0805 (R1 R2), 2 = 100nF 0603 (C1).
  void MakeFeeders() {
    AddComponents({{"R1", "10K", "0805"}, {"R2", "10K", "0805"}, {"C1", "100nF", "0603"}});
    GenerateFeeders();
  }
  // Both helpers walk from the front with std::next, so an index is a position in list order.
  T_Feeder& Feeder(int index) { return *std::next(FeederList.begin(), index); }
  T_Component& Component(int index) { return *std::next(ComponentList.begin(), index); }
  // Returns the first column whose title matches. A missing title fails the test and returns -1.
  int Column(const std::string& title) {
    for (int col = 0; col < grid_->ColCount(); ++col)
      if (grid_->Cell(col, 0) == title) return col;
    ADD_FAILURE() << "no column " << title;
    return -1;
  }
  // The initializer runs at construction, before SetUp, when Form1 may be null, so grid_ is
  // fetched again after the base SetUp.
  TStringGrid* grid_ = Form1 ? Form1->StringGrid1 : nullptr;
  void SetUp() override {
    FeederBoardTest::SetUp();
    grid_ = Form1->StringGrid1;
  }
};

TEST_F(FeederReadback, TrimBlanksRemovesOnlySpacesAtTheEnds) {
  const std::pair<std::string, std::string> cases[] = {
      {"  10K  ", "10K"}, {"\t10K ", "\t10K"}, {"a b", "a b"}, {"   ", ""}, {"", ""}};
  // Only spaces at the ends go: a leading tab and inner blanks stay, and a string of spaces
  // becomes empty.
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimBlanks(text), trimmed) << text;
}

TEST_F(FeederReadback, EditedCellsGoBackIntoTheFeeders) {
  MakeFeeders();
  Form1->CheckBox1->SetChecked(true);
  ShowFeederList(grid_);
  grid_->SetCell(0, 1, "7");
  // The Rotation cell "45.5" is read back as 45, dropping the fraction, while Cost "0.25" keeps
  // its fraction.
  grid_->SetCell(Column("Rotation"), 1, "45.5");
  grid_->SetCell(Column("Cost"), 1, "0.25");
  grid_->SetCell(Column("Cost"), 2, "");
  grid_->SetCell(Column("Designator List"), 1, " R1 R2 edited");
  grid_->SetCell(Column("Comment"), 2, "  100nF ");  // blanks around still match
  // Set after the grid was shown, so the empty Cost cell must overwrite this 3 with 0 on saving.
  Feeder(1).Cost = 3;
  // The new number 7 reaches R1 and R2 through their feeder. The Designator List cell is stored as
  // typed.
  SaveGridtoNew_T_Feeder(grid_);

  EXPECT_EQ(Feeder(0).FeederID, 7);
  EXPECT_FLOAT_EQ(Feeder(0).Rotation, 45.0f);
  EXPECT_FLOAT_EQ(Feeder(0).Cost, 0.25f);
  EXPECT_EQ(Feeder(0).DesignatorList, " R1 R2 edited");
  EXPECT_EQ(Component(0).ID, 7);
  EXPECT_EQ(Component(1).ID, 7);
  EXPECT_FLOAT_EQ(Feeder(1).Cost, 0.0f);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "SaveGridtoNew_T_Feeder");
  EXPECT_TRUE(grid_->EditorMode);
}

TEST_F(FeederReadback, OnlyTheExactCommentAndPatternMatch) {
  MakeFeeders();
  ShowFeederList(grid_);
  grid_->SetCell(0, 1, "5");
  grid_->SetCell(0, 2, "6");
  // A letter case change in the comment and an inner blank in the pattern break the match, so
  // neither row's number is applied.
  grid_->SetCell(2, 1, "10k");     // other letter case
  grid_->SetCell(3, 2, "06 03");   // inner blank
  SaveGridtoNew_T_Feeder(grid_);
  EXPECT_EQ(Feeder(0).FeederID, 1);
  EXPECT_EQ(Feeder(1).FeederID, 2);
}

TEST_F(FeederReadback, SwappedNumbersGiveEachFeedersComponentsTheirOwn) {
  MakeFeeders();
  ShowFeederList(grid_);
  // Components follow their feeder, not its old number, so a swap gives R1 and R2 number 2 and C1
  // number 1 without mixing them.
  grid_->SetCell(0, 1, "2");
  grid_->SetCell(0, 2, "1");
  SaveGridtoNew_T_Feeder(grid_);
  EXPECT_EQ(Feeder(0).FeederID, 2);
  EXPECT_EQ(Feeder(1).FeederID, 1);
  EXPECT_EQ(Component(0).ID, 2);
  EXPECT_EQ(Component(1).ID, 2);
  EXPECT_EQ(Component(2).ID, 1);
}

TEST_F(FeederReadback, ColumnsAreFoundByTitleWhateverTheOptionsSayNow) {
  MakeFeeders();
  Form1->CheckBox27->SetChecked(true);
  Form1->CheckBox1->SetChecked(true);
  Form1->ComboBox3->SetText("Yamaha/Philips");
  Form1->ComboBox4->SetText("Yamaha YM84 series *.BRD");
  ShowFeederList(grid_);
  // Type & Head, then the machine parameters: Type, Height, BigPad, ...
  const std::vector<std::pair<int, std::string>> edits = {{5, "11"},  {6, "3"},  {7, "22"},   {8, "9"},
                                                          {9, "yes"}, {10, "4"}, {11, "5"},   {12, "6"},
                                                          {13, "1.5"}};
  // Column 5 is the left Type column and column 7 the right one. The right one is read later and
  // overwrites TYPE, which ends as 22.
  for (const auto& [col, text] : edits) grid_->SetCell(col, 1, text);
  grid_->SetCell(9, 2, "no");
  // The options change before saving; the grid is still read as shown.
  Form1->CheckBox27->SetChecked(false);
  Form1->CheckBox1->SetChecked(false);
  Form1->ComboBox3->SetText("Juki");
  SaveGridtoNew_T_Feeder(grid_);

  const T_Feeder& f = Feeder(0);
  EXPECT_EQ(f.TYPE, 22);  // the right-hand Type column decides
  EXPECT_EQ(f.Head, 3);
  EXPECT_EQ(f.FeederIndex, 0);
  EXPECT_EQ(f.Height, 9);
  EXPECT_TRUE(f.BigPad);
  EXPECT_EQ(f.PCNT, 4);
  EXPECT_EQ(f.LCNT, 5);
  EXPECT_EQ(f.SLV, 6);
  EXPECT_FLOAT_EQ(f.Cost, 1.5f);
  EXPECT_EQ(f.DesignatorList, " R1 R2");
  EXPECT_FALSE(Feeder(1).BigPad);
}

TEST_F(FeederReadback, BankTextsAreReadBackAsSlots) {
  MakeFeeders();
  Form1->ComboBox3->SetText("Zevatech/Juki");
  Form1->ComboBox4->SetText("Zevatech 470 *.PRO");
  ShowFeederList(grid_);
  EXPECT_EQ(grid_->Cell(0, 1), "F1: 1");
  grid_->SetCell(0, 1, "R1: 4");
  SaveGridtoNew_T_Feeder(grid_);
  // "R1: 4" is read back as slot 40, the inverse of how slot 40 is shown.
  EXPECT_EQ(Feeder(0).FeederID, 40);
  EXPECT_EQ(Feeder(1).FeederID, 2);
  EXPECT_EQ(Component(0).ID, 40);

  // Bank letters may be lower case and blanks around the text are ignored. A position beyond the
  // bank, an unknown bank, empty text or letters give 0, and a plain number reads as itself.
  const std::pair<std::string, int> cases[] = {{"F1: 1", 1}, {"b3: 4", 68}, {" M2 : 4", 64}, {"R1: 11", 0},
                                               {"12", 12},   {"X3: 12", 0},  {"", 0},       {"abc", 0}};
  for (const auto& [text, slot] : cases) EXPECT_EQ(FeederSlotFromText(text), slot) << text;
  // Every slot 1 to 70 round-trips, including 69 and 70, which show as plain numbers.
  for (int slot = 1; slot <= 70; ++slot) EXPECT_EQ(FeederSlotFromText(FeederSlotText(slot)), slot) << slot;
}

// Each feeder's number after reading back a grid of Feeder, Comment and
// Pattern cells; feeders start numbered 1, 2, ... and a part without a
// designator stands for a feeder without components.
struct ReadbackCase {
  const char* what;
  std::vector<PartSpec> parts;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> numbers;
};

TEST_F(FeederReadback, EachFeederTakesTheFirstRowOfItsTrimmedCommentAndPattern) {
  const ReadbackCase cases[] = {
      {"the first of two equal rows wins", {{"R1", "10K", "0805"}},
       {{"7", "10K", "0805"}, {"8", "10K", "0805"}}, {7}},
      {"spaces around the cells and the part's texts are trimmed", {{"R1", " 10K", "0805  "}},
       {{"7", "10K ", "0805"}, {"8", " 10K", "  0805 "}}, {7}},
      {"tabs and inner blanks are not", {{"R1", "10K", "0805"}, {"R2", "1 0K", "0805"}},
       {{"7", "\t10K", "0805"}, {"8", "10K", "08 05"}, {"9", "1  0K", "0805"}, {"6", "1 0K", "0805"}}, {1, 6}},
      {"comment and pattern do not run into each other", {{"U1", "a b", "c"}, {"U2", "a", "b c"}},
       {{"7", "a", "b c"}, {"8", "a b", "c"}}, {8, 7}},
      {"joined, comment and pattern would read alike", {{"U1", "ab", "c"}, {"U2", "a", "bc"}},
       {{"7", "a", "bc"}, {"8", "ab", "c"}}, {8, 7}},
      {"empty texts match blank cells", {{"U1", "", ""}, {"U2", "", "SO8"}}, {{"7", "  ", ""}, {"8", "", " SO8"}},
       {7, 8}},
      {"feeders of one key share its first row", {{"U1", "X", "SO8"}, {"U2", "X", "SO8"}, {"U3", "Y", "SO8"}},
       {{"5", "Y", "SO8"}, {"6", "X", "SO8"}, {"7", "X", "SO8"}}, {6, 6, 5}},
      {"a feeder without components or without a row keeps its number", {{"", "", ""}, {"U1", "Z", "SO8"}},
       {{"7", "", ""}, {"8", "X", "SO8"}}, {1, 2}},
  };
  for (const ReadbackCase& c : cases) {
    SCOPED_TRACE(c.what);
    ComponentList.clear();
    FeederList.clear();
    int id = 0;
    for (const PartSpec& part : c.parts) {
      T_Feeder& feeder = FeederList.emplace_back();
      feeder.FeederID = ++id;
      // Components are linked by hand without GenerateFeeders, so each feeder has at most one
      // component and starts with its position number.
      if (!part.designator.empty()) feeder.Components.push_back(&AddComponent(part));
    }
    // Only these three titles exist, so the save reads the Feeder, Comment and Pattern cells and
    // nothing else.
    grid_->SetColCount(3);
    grid_->SetRowCount(static_cast<int>(c.rows.size()) + 1);
    grid_->SetRowCells(0, {"Feeder", "Comment", "Pattern"});
    for (size_t r = 0; r < c.rows.size(); ++r) grid_->SetRowCells(static_cast<int>(r) + 1, c.rows[r]);
    SaveGridtoNew_T_Feeder(grid_);
    std::vector<int> numbers;
    for (const T_Feeder& feeder : FeederList) numbers.push_back(feeder.FeederID);
    EXPECT_EQ(numbers, c.numbers);
  }
}

TEST_F(FeederReadback, FeedersWithoutARowKeepTheirSettings) {
  MakeFeeders();
  Feeder(1).ParamString[0] = 42;
  ShowFeederList(grid_);
  grid_->SetCell(0, 1, "9");
  grid_->SetCell(0, 2, "8");
  grid_->SetRowCount(2);  // the second feeder's row was deleted
  SaveGridtoNew_T_Feeder(grid_);
  // Only the first feeder's row remains, so only it takes a new number. The second feeder, its
  // component C1 and its ParamString keep their values.
  EXPECT_EQ(Feeder(0).FeederID, 9);
  EXPECT_EQ(Feeder(1).FeederID, 2);
  EXPECT_EQ(Component(2).ID, 2);
  EXPECT_EQ(Feeder(1).ParamString[0], 42);
}

}  // namespace
