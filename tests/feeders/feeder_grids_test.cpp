/*
 * Checks how ShowFeederList and ShowComponentList fill a TStringGrid from FeederList and
 * ComponentList, and how CheckMultipleFeederUse reports feeder numbers that occur more than once.
 * The feeder columns depend on the maker and model texts in Form1->ComboBox3 and ComboBox4 and on
 * check boxes such as CheckBox1, CheckBox15 and CheckBox27. Each test therefore sets these before
 * showing a grid. Besides the cells, the tests read the status bar text and the log lines each
 * call leaves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/form1.h"
#include "feeder_test_support.h"
#include "feeders/feeders.h"
#include "test_support.h"

namespace {

class FeederGrids : public FeederBoardTest {
 protected:
  // The show functions read these texts when they run, so a new selection takes effect on the next
  // ShowFeederList.
  void SelectMachine(const std::string& maker, const std::string& model) {
    Form1->ComboBox3->SetText(maker);
    Form1->ComboBox4->SetText(model);
  }
  static std::vector<std::string> Row(const TStringGrid* grid, int row) { return grid->RowCells(row); }
};

TEST_F(FeederGrids, DefaultFeederGridHasSixColumns) {
  AddComponents({{"R1", "10K", "0805"}, {"R2", "10K", "0805"}, {"C1", "100nF", "0603"}});
  GenerateFeeders();
  FeederList.back().Rotation = 90;
  TStringGrid* grid = Form1->StringGrid1;
  ShowFeederList(grid);

  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"Feeder", "No.Used", "Comment", "Pattern", "Rotation",
                                                    "Designator List"}));
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"1", "2", "10K", "0805", "0", " R1 R2"}));
  EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"2", "1", "100nF", "0603", "90", " C1"}));
  // ShowFeederList leaves the grid in editor mode, and its status text and log report the feeder
  // and component counts.
  EXPECT_TRUE(grid->EditorMode);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Feeders generated: 2");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Feeders generated: 2", "Number of Components: 3"}));
}

// With this model and both options, two columns are titled Type and the grid has 15 columns.
// BigPad shows as "yes". Cost 0.1f is widened to double and printed with 15 significant digits,
// which gives "0.100000001490116".
TEST_F(FeederGrids, YamahaModelWithAllOptionsHasFifteenColumns) {
  AddComponent({"R1", "10K", "0805"}).BigPad = true;
  GenerateFeeders();
  FeederList.front().Cost = 0.1f;
  SelectMachine("Yamaha/Philips", "Yamaha YM84 series *.BRD");
  Form1->CheckBox27->SetChecked(true);
  Form1->CheckBox1->SetChecked(true);
  ShowFeederList(Form1->StringGrid4);

  EXPECT_EQ(Row(Form1->StringGrid4, 0),
            (std::vector<std::string>{"Feeder", "No.Used", "Comment", "Pattern", "Rotation", "Type", "Head", "Type",
                                      "Height", "BigPad", "Clicks", "Lower", "Check", "Cost", "Designator List"}));
  EXPECT_EQ(Row(Form1->StringGrid4, 1),
            (std::vector<std::string>{"1", "1", "10K", "0805", "0", "0", "2", "0", "1", "yes", "1", "0", "3",
                                      "0.100000001490116", " R1"}));
}

// The machine parameter columns appear only for the first two model texts with CheckBox15
// unchecked; they take the grid from 6 to 12 columns. The same model with CheckBox15 checked,
// another model of that maker, or another maker with that model text, leaves the 6 default
// columns.
TEST_F(FeederGrids, YamahaParameterColumnsNeedTheirModelAndOption) {
  struct Case {
    std::string maker, model;
    bool omit;
    int columns;
  };
  const Case cases[] = {
      {"Yamaha/Philips", "Yamaha YM6021 *.BRD", false, 12},
      {"Yamaha/Philips", "Yamaha YM60 series *.BRD", false, 12},
      {"Yamaha/Philips", "Yamaha YM84 series *.BRD", true, 6},
      {"Yamaha/Philips", "Philips Topaz", false, 6},
      {"Juki", "Yamaha YM84 series *.BRD", false, 6},
  };
  AddComponent({"R1", "10K", "0805"});
  GenerateFeeders();
  for (const auto& c : cases) {
    SelectMachine(c.maker, c.model);
    Form1->CheckBox15->SetChecked(c.omit);
    ShowFeederList(Form1->StringGrid1);
    EXPECT_EQ(Form1->StringGrid1->ColCount(), c.columns) << c.maker << " / " << c.model << " omit " << c.omit;
  }
}

TEST_F(FeederGrids, ZevatechFeedersAreNamedByBank) {
  // Values V1001 to V1070 all differ, so each part gets its own feeder, numbered 1 to 70.
  for (int i = 1; i <= 70; ++i) AddComponent({"R" + std::to_string(i), "V" + std::to_string(1000 + i), "0603"});
  GenerateFeeders();
  SelectMachine("Zevatech/Juki", "Zevatech 470 *.PRO");
  ShowFeederList(Form1->StringGrid1);
  // With this model the Feeder column shows a bank name and position for slots up to 68, for
  // example 1 as "F1: 1", 40 as "R1: 4" and 68 as "B3: 4". Slot 69 shows as a plain number, and
  // the column is set to width 40.
  EXPECT_EQ(Form1->StringGrid1->Cell(0, 1), "F1: 1");
  EXPECT_EQ(Form1->StringGrid1->Cell(0, 40), "R1: 4");
  EXPECT_EQ(Form1->StringGrid1->Cell(0, 68), "B3: 4");
  EXPECT_EQ(Form1->StringGrid1->Cell(0, 69), "69");  // past the bank table
  EXPECT_EQ(Form1->StringGrid1->ColWidths.at(0), 40);
}

TEST_F(FeederGrids, EmptyFeederListLeavesTitlesAndOneEmptyRow) {
  AddComponents({{"R1", "10K", "0805"}});
  GenerateFeeders();
  ShowFeederList(Form1->StringGrid1);
  // Regenerating from an empty ComponentList leaves the title row plus one empty row (RowCount 2),
  // not a grid without data rows.
  ComponentList.clear();
  GenerateFeeders();
  ShowFeederList(Form1->StringGrid1);
  EXPECT_EQ(Form1->StringGrid1->RowCount(), 2);
  EXPECT_EQ(Form1->StringGrid1->Cell(0, 0), "Feeder");
  EXPECT_EQ(Form1->StringGrid1->Cell(0, 1), "");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Feeders generated: 0");
}

// A feeder with no components shows empty Comment and Pattern cells, Used 0 and BigPad "no". The
// other parameters show as 0.
TEST_F(FeederGrids, FeederWithoutComponentsShowsEmptyPartCells) {
  T_Feeder& feeder = FeederList.emplace_back();
  feeder.FeederID = 4;
  SelectMachine("Yamaha/Philips", "Yamaha YM6021 *.BRD");
  ShowFeederList(Form1->StringGrid1);
  EXPECT_EQ(Row(Form1->StringGrid1, 1), (std::vector<std::string>{"4", "0", "", "", "0", "0", "0", "no", "0", "0",
                                                                   "0", ""}));
}

// Coordinates get three decimals and rotation one, both right-aligned to a minimum width (six and
// four) plus a trailing blank. So 0 shows as " 0.000 " and " 0.0 ", while 1234.568 just runs
// wider. Cost comes from the component's feeder.
TEST_F(FeederGrids, ComponentGridRows) {
  T_Component& r1 = AddComponent({"R1", "10K", "0805"});
  r1.MidX = 12.5f;
  r1.MidY = -3.25f;
  r1.Rotation = 90;
  AddComponent({"C1", "100nF", "0603"}).MidX = 1234.5678f;
  GenerateFeeders();
  FeederList.front().Cost = 0.5f;
  Form1->CheckBox1->SetChecked(true);
  TStringGrid* grid = Form1->StringGrid6;
  ShowComponentList(grid);

  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"Comp", "Designator", "Comment", "Pattern", "Mid X", "Mid Y",
                                                    "Rotation", "Cost"}));
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"1", "R1", "10K", "0805", "12.500 ", "-3.250 ", "90.0 ", "0.5"}));
  EXPECT_EQ(Row(grid, 2),
            (std::vector<std::string>{"2", "C1", "100nF", "0603", "1234.568 ", " 0.000 ", " 0.0 ", "0"}));
  EXPECT_EQ(grid->FixedCols(), 1);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Number of Components: 2");
  EXPECT_EQ(LogLines().back(), "Number of Components: 2");
}

TEST_F(FeederGrids, ComponentWithoutFeederShowsNoCost) {
  AddComponent({"R1", "10K", "0805"});
  // NumberOfComponents is set by hand because GenerateFeeders, which sets it elsewhere, is not
  // called here. The component has no feeder, so its Cost cell stays empty instead of "0".
  NumberOfComponents = 1;
  Form1->CheckBox1->SetChecked(true);
  ShowComponentList(Form1->StringGrid6);
  EXPECT_EQ(Form1->StringGrid6->Cell(7, 1), "");
  EXPECT_EQ(Form1->StringGrid6->Cell(1, 1), "R1");
}

// Every equal pair is reported once, ordered by the first feeder and then the second. 7 occurs
// twice and gives one report. 3 occurs three times and gives three reports: 7, 3, 3, 3. The status
// bar keeps the last report.
TEST_F(FeederGrids, MultipleFeederUseReportsEveryPair) {
  for (int id : {7, 3, 7, 5, 3, 3}) FeederList.emplace_back().FeederID = id;
  CheckMultipleFeederUse(Form1->StringGrid1);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Multiple use of the Feeder: 7", "Multiple use of the Feeder: 3",
                                                  "Multiple use of the Feeder: 3", "Multiple use of the Feeder: 3"}));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Multiple use of the Feeder: 3");
}

// A table giving many feeders one number: the first reports in pair order,
// as many as the duplicate designator report keeps, then one line with the
// count of the rest, however few: one report left out is counted too.
TEST_F(FeederGrids, MultipleFeederUseIsCappedWithOneLineForTheRest) {
  std::vector<int> many;
  // Every third number is 3 or 4 and all the others are 7: 53 sevens, 14 threes and 13 fours. That
  // makes 1378 + 91 + 78 = 1547 pairs, so 547 are left out.
  for (int i = 0; i < 80; ++i) many.push_back(i % 3 ? 7 : 3 + i % 2);
  // 45 feeders of one number make 990 pairs, 5 of another 10, 2 of a third 1.
  std::vector<int> exactly_the_cap(45, 7);
  exactly_the_cap.insert(exactly_the_cap.end(), 5, 3);
  std::vector<int> one_past_the_cap = exactly_the_cap;
  one_past_the_cap.insert(one_past_the_cap.end(), 2, 4);
  const struct {
    const char* what;
    std::vector<int> numbers;
    size_t pairs;
  } cases[] = {
      {"many left out", many, 0},
      {"none left out", exactly_the_cap, 1000},
      {"one left out", one_past_the_cap, 1001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FeederList.clear();
    Form1->Memo1->Lines.Clear();
    for (int id : c.numbers) FeederList.emplace_back().FeederID = id;
    std::vector<std::string> all;
    // Builds the full report list in the same pair order, to compare it with the capped log.
    for (auto a = FeederList.begin(); a != FeederList.end(); ++a)
      for (auto b = std::next(a); b != FeederList.end(); ++b)
        if (a->FeederID == b->FeederID) all.push_back("Multiple use of the Feeder: " + std::to_string(a->FeederID));
    // A pairs value of 0 skips the exact count. Every case must still reach the cap of 1000.
    if (c.pairs) ASSERT_EQ(all.size(), c.pairs);
    ASSERT_GE(all.size(), 1000u);
    CheckMultipleFeederUse(Form1->StringGrid1);
    std::vector<std::string> expected(all.begin(), all.begin() + 1000);
    if (all.size() > 1000)
      expected.push_back(std::to_string(all.size() - 1000) + " further reports of the same feeder numbers left out");
    EXPECT_EQ(LogLines(), expected);
    // The status bar shows the 1000th report, the last one kept, not the summary line.
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), all[999]);
  }
}

TEST_F(FeederGrids, NoReportWithoutSharedNumbers) {
  for (int id : {1, 2, 3}) FeederList.emplace_back().FeederID = id;
  // With no shared numbers nothing is logged, and a null grid is accepted.
  CheckMultipleFeederUse(nullptr);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
