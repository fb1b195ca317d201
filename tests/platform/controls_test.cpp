#include "platform/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "model/run_limit.h"
#include "platform/hosts.h"
#include "test_support.h"

TEST(ComboBox, CodeSelectionFiresNoChangeEventButUserChoiceDoes) {
  TComboBox box("Box", "start");
  box.Items.Add("first");
  box.Items.Add("second");
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.SetItemIndex(1);
  EXPECT_EQ(box.Text(), "second");
  EXPECT_EQ(changes, 0);
  box.UserSelect(0);
  EXPECT_EQ(box.Text(), "first");
  EXPECT_EQ(changes, 1);
  box.SetItemIndex(7);  // out of range: no selection, text kept
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), "first");
}

TEST(Controls, SettersNotifyListenersOnlyOnRealChanges) {
  TEdit edit("Edit", "a");
  std::vector<ControlChange> seen;
  edit.AddListener([&](TControl&, ControlChange change) { seen.push_back(change); });
  edit.SetText("a");
  edit.SetText("b");
  edit.SetVisible(false);
  EXPECT_EQ(seen, (std::vector<ControlChange>{ControlChange::Text, ControlChange::Visible}));
}

TEST(StringGrid, OutOfRangeCellsReadEmptyAndIgnoreWrites) {
  TStringGrid grid("Grid");
  grid.SetColCount(3);
  grid.SetRowCount(2);
  grid.SetCell(2, 1, "x");
  grid.SetCell(3, 1, "lost");
  grid.SetCell(0, -1, "lost");
  EXPECT_EQ(grid.Cell(2, 1), "x");
  EXPECT_EQ(grid.Cell(3, 1), "");
  EXPECT_EQ(grid.Cell(0, 99), "");
  grid.InsertRow(1);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cell(2, 2), "x");
  grid.DeleteRow(2);
  EXPECT_EQ(grid.Cell(2, 2), "");
}

TEST(StringGrid, BatchedUpdatesNotifyOnce) {
  TStringGrid grid("Grid");
  int notices = 0;
  grid.AddListener([&](TControl&, ControlChange change) { notices += change == ControlChange::Cells; });
  grid.BeginUpdate();
  for (int r = 0; r < 5; ++r) grid.SetCell(1, r, "v" + std::to_string(r));
  EXPECT_EQ(notices, 0);
  grid.EndUpdate();
  EXPECT_EQ(notices, 1);
}

TEST(StringGrid, AnUpdateScopeLeftByAThrowStillEndsTheUpdate) {
  TStringGrid grid("Grid");
  int notices = 0;
  grid.AddListener([&](TControl&, ControlChange change) { notices += change == ControlChange::Cells; });
  try {
    TGridUpdate outer(&grid);
    TGridUpdate inner(&grid);
    grid.SetCell(1, 1, "filled before the fault");
    throw std::runtime_error("the fill failed");
  } catch (const std::runtime_error&) {
  }
  // The held notice arrives, and the grid is not left frozen.
  EXPECT_EQ(notices, 1);
  grid.SetCell(1, 1, "later edit");
  EXPECT_EQ(notices, 2);
}

// The grid keeps its text's byte count as cells change; every change that
// can add or drop text is checked against a count taken cell by cell.
TEST(StringGrid, TextBytesFollowsEveryChange) {
  TStringGrid grid("g");
  auto counted = [&grid] {
    uint64_t bytes = 0;
    for (int row = 0; row < grid.RowCount(); ++row)
      for (int col = 0; col < grid.ColCount(); ++col) bytes += grid.Cell(col, row).size();
    return bytes;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"set a cell", [&] { grid.SetCell(1, 1, "abcdef"); }},
      {"shorten it", [&] { grid.SetCell(1, 1, "ab"); }},
      {"fill the last column", [&] { grid.SetCell(4, 2, "1234567"); }},
      {"drop that column", [&] { grid.SetColCount(3); }},
      {"a whole row", [&] { grid.SetRowCells(3, {"x", "yy", "zzz", "dropped"}); }},
      {"the same row again, shorter", [&] { grid.SetRowCells(3, {"q"}); }},
      {"more rows", [&] { grid.SetRowCount(8); }},
      {"text in the new rows", [&] { grid.SetCell(0, 7, "last"); }},
      {"insert before it", [&] { grid.InsertRow(2); }},
      {"delete a row with text", [&] { grid.DeleteRow(4); }},
      {"drop rows with text", [&] { grid.SetRowCount(3); }},
      {"clear", [&] { grid.Clear(); }},
      {"after clear", [&] { grid.SetCell(2, 0, "again"); }},
      {"every row replaced, a wider row cut", [&] { grid.ReplaceRows({{"h1", "h2"}, {"a"}, {"b", "c", "cut"}}); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    EXPECT_EQ(grid.TextBytes(), counted()) << what;
  }
  EXPECT_GT(grid.TextBytes(), 0u);
}

// A cell that held a long text and is given a short one keeps no buffer of
// the long one: the window would hold it unseen, and the next run that
// fills the cell again would need that much less room than the first.
TEST(StringGrid, ACellGivenAShortTextKeepsNoBufferOfItsLongOne) {
  const std::string long_text(1 << 20, 'x');
  const std::vector<std::pair<const char*, std::function<void(TStringGrid&)>>> shorten = {
      {"a cell set", [](TStringGrid& grid) { grid.SetCell(1, 1, "ab"); }},
      {"a cell emptied", [](TStringGrid& grid) { grid.SetCell(1, 1, ""); }},
      {"its row set", [](TStringGrid& grid) { grid.SetRowCells(1, {"a", "b"}); }},
      {"its row emptied", [](TStringGrid& grid) { grid.SetRowCells(1, {}); }},
      {"the grid cleared", [](TStringGrid& grid) { grid.Clear(); }},
  };
  for (const auto& [what, step] : shorten) {
    TStringGrid grid("g");
    const int64_t before = ThreadHeldBytes();
    grid.SetCell(1, 1, long_text);
    ASSERT_GE(ThreadHeldBytes() - before, int64_t{1} << 20) << what;
    step(grid);
    EXPECT_LT(ThreadHeldBytes() - before, int64_t{64} << 10) << what;
  }
}

// A window kept open all day: the memo holds the newest lines within its
// bytes, the oldest leaving first, and says how many left so that a viewer
// can go on appending.
TEST(Memo, HoldsTheNewestLinesWithinItsBytesOverManyRuns) {
  TMemo memo("Memo1");
  int notices = 0;
  memo.AddListener([&notices](TControl&, ControlChange) { ++notices; });
  auto numbered = [](uint64_t number) { return "line " + std::to_string(number) + std::string(400, '.'); };
  auto counted = [&memo] {
    uint64_t bytes = 0;
    for (const std::string& line : memo.Lines.Items()) bytes += TStrings::ItemBytes(line);
    return bytes;
  };
  uint64_t added = 0;
  for (int run = 0; run < 60; ++run) {
    for (int i = 0; i < 2000; ++i) memo.Lines.Add(numbered(added++));
    ASSERT_LE(memo.Lines.Bytes(), TMemo::kBytes) << run;
    ASSERT_EQ(memo.Lines.Bytes(), counted()) << run;
    ASSERT_EQ(memo.Lines.FrontDrops() + static_cast<uint64_t>(memo.Lines.Count()), added) << run;
    ASSERT_EQ(memo.Lines[0], numbered(memo.Lines.FrontDrops())) << run;
    ASSERT_EQ(memo.Lines.Items().back(), numbered(added - 1)) << run;
  }
  EXPECT_GT(memo.Lines.FrontDrops(), 0u);
  EXPECT_GT(memo.Lines.Bytes(), TMemo::kBytes / 2);
  EXPECT_EQ(memo.Lines.EditCount(), 0u);
  EXPECT_EQ(notices, static_cast<int>(added));

  // The newest line stays whole, longer than the bound as it may be; every
  // other edit keeps the count of bytes.
  TStrings small;
  small.SetByteBound(1000);
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"add", [&] { small.Add("first"); }},
      {"insert", [&] { small.Insert(0, "zeroth"); }},
      {"set", [&] { small.Set(1, std::string(300, 's')); }},
      {"delete", [&] { small.Delete(0); }},
      {"a line past the bound", [&] { small.Add(std::string(5000, 'L')); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    uint64_t bytes = 0;
    for (const std::string& line : small.Items()) bytes += TStrings::ItemBytes(line);
    EXPECT_EQ(small.Bytes(), bytes) << what;
  }
  ASSERT_EQ(small.Count(), 1);
  EXPECT_EQ(small[0], std::string(5000, 'L'));
}

// A command held the log while it added millions of one-character lines;
// once it lets the bound act, the lines that leave give back the room
// their string objects took, and the list still grows back to its bound.
TEST(Memo, GivesBackTheRoomOfTheLinesThatLeave) {
  TMemo memo("Memo1");
  memo.Lines.HoldOldest(true);
  for (int i = 0; i < 4000000; ++i) memo.Lines.Add("x");
  memo.Lines.HoldOldest(false);
  const size_t kept = static_cast<size_t>(memo.Lines.Count());
  ASSERT_LT(kept, 4000000u / 3);
  EXPECT_LE(memo.Lines.Items().capacity(), kept * 3 / 2 + 1024) << "a vector of 4 M strings stayed";
  for (int i = 0; i < 2000000; ++i) memo.Lines.Add(std::to_string(i));
  EXPECT_LE(memo.Lines.Bytes(), TMemo::kBytes);
  EXPECT_EQ(memo.Lines.Items().back(), "1999999");
  EXPECT_LE(memo.Lines.Items().capacity(), static_cast<size_t>(memo.Lines.Count()) * 2 + 1024);
}

TEST(TabSheet, TabVisibilityAndOwnVisibleFlagAreSeparate) {
  TPageControl pages("Pages");
  TTabSheet a("A", "a"), b("B", "b");
  pages.Pages = {&a, &b};
  pages.SetActivePage(&a);
  b.SetTabVisible(false);
  EXPECT_TRUE(a.Visible());
  EXPECT_FALSE(b.Visible());
  pages.SetActivePage(&b);
  EXPECT_TRUE(b.Visible());
  EXPECT_FALSE(b.TabVisible());
  EXPECT_FALSE(a.Visible());
}

TEST(Hosts, ScriptedDialogsAndMessageBoxes) {
  ScriptedFileDialogs dialogs;
  dialogs.Answers.push_back({true, "/tmp/x.PCB", 3});
  dialogs.Answers.push_back({false, "", 0});
  dialogs.Install();
  TOpenDialog open("OpenDialog1");
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/x.PCB");
  EXPECT_EQ(open.FilterIndex, 3);
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/x.PCB");
  SetFileDialogHost({});

  ScriptedMessageBoxes boxes;
  boxes.Answers.push_back(IDNO);
  boxes.Install();
  EXPECT_EQ(ShowMessageBox("text", "title", MB_YESNO), IDNO);
  EXPECT_EQ(ShowMessageBox("again", "title", MB_OK), IDOK);
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Text, "text");
  SetMessageBoxHost({});
}

class FormTest : public BoardTest {};

TEST_F(FormTest, DesignerDefaults) {
  EXPECT_EQ(Form1->Caption, "Quorvantel");
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->Files);
  EXPECT_EQ(Form1->PageControl1->Pages.size(), 10u);
  EXPECT_EQ(Form1->ComboBox5->Text(), "CAD PCB Input file");
  EXPECT_EQ(Form1->Edit4->Text(), "Protel PIK Output file");
  EXPECT_EQ(Form1->MaskEdit5->Text(), "RLCDQU");
  EXPECT_TRUE(Form1->CheckBox5->Checked());
  EXPECT_TRUE(Form1->CheckBox6->Checked());
  EXPECT_TRUE(Form1->CheckBox10->Checked());
  EXPECT_FALSE(Form1->CheckBox28->Checked());
  EXPECT_FALSE(Form1->TabSheet2->TabVisible());
  EXPECT_EQ(Form1->FindControl("Edit37"), Form1->Edit37);
  EXPECT_EQ(Form1->Cut1->ShortCut, "Ctrl+X");
  LogLine("hello");
  EXPECT_EQ(LogLines(), std::vector<std::string>{"hello"});
}
