// The feeder list page through the window: a cell edited in the table, then
// "Save Feeders" writes the bills of materials and the machine program again
// with the new value.
#include <QApplication>
#include <QAbstractButton>
#include <QTextBlock>

#include "feeders/feeders.h"
#include "gui/grid_view.h"
#include "gui/log_view.h"
#include "model/component_order.h"
#include "model/globals.h"
#include "outputs/outputs.h"
#include "window_test_support.h"

namespace {

using FeederGridWindow = WindowTest;

// Builds the component list by hand instead of running PROCESS.
TEST_F(FeederGridWindow, EditedCostReachesTheOutputsAfterSaveFeeders) {
  MainWindow& window = Start();
  TForm1& form = *Form1;
  for (const char* designator : {"R1", "R2", "C1"}) {
    T_Component& c = ComponentList.emplace_back();
    c.Designator = designator;
    // R parts get 10K in 0805 and C parts 100nF in 0603; the type is the designator's first
    // letter.
    c.Comment = designator[0] == 'R' ? "10K" : "100nF";
    c.Pattern = designator[0] == 'R' ? "0805" : "0603";
    c.ComponentType = std::string(1, designator[0]);
  }
  SetDesignatorSortOrder("RLCDQU");
  GenerateFeeders();
  // R1 and R2 are alike, so three parts give two feeders, as asserted.
  ASSERT_EQ(FeederList.size(), 2u);
  form.CheckBox1->SetChecked(true);
  form.ComboBox5->SetText(ScratchFile("board.PCB"));
  // Without this mark, Save Feeders would refuse to write, as the next test shows for a fresh
  // program.
  NoteBoardReadWhole(form.ComboBox5->Text());  // as PROCESS leaves it
  form.Edit2->SetText(ScratchFile("board.SMT"));
  form.Edit4->SetText(ScratchFile("board.PIK"));
  form.Edit5->SetText(ScratchFile("bom.txt"));
  form.Edit6->SetText(ScratchFile("bom.csv"));
  ShowFeederList(form.StringGrid1);
  // The bills are written once before the edit, so the test then checks that Save Feeders writes
  // them again with the new cost.
  WriteBOMFiles(form.StringGrid1);
  QApplication::processEvents();

  GridView* view = window.GridOf(form.StringGrid1);
  ASSERT_NE(view, nullptr);
  GridModel* model = view->Model();
  int cost = -1, comment = -1;
  // Columns are found by their header titles, not by position.
  for (int col = 0; col < model->columnCount(); ++col) {
    const QString title = model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    if (title == "Cost") cost = col;
    if (title == "Comment") comment = col;
  }
  ASSERT_GE(cost, 0);
  ASSERT_GE(comment, 0);
  int capacitor = -1;
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->data(model->index(row, comment), Qt::DisplayRole).toString() == "100nF") capacitor = row;
  ASSERT_GE(capacitor, 0);
  const QModelIndex cell = model->index(capacitor, cost);
  ASSERT_TRUE(model->flags(cell) & Qt::ItemIsEditable);
  // `setData` with EditRole stands for an edit made in the table.
  ASSERT_TRUE(model->setData(cell, "0.75", Qt::EditRole));

  auto* save = Widget<QAbstractButton>("BitBtn9");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), "Save Feeders");
  save->click();
  QApplication::processEvents();

  EXPECT_FLOAT_EQ(FeederList.back().Cost, 0.75f);
  const std::string bom = ReadFile(ScratchFile("bom.csv"));
  // The CSV bill quotes each field, while the text bill separates fields with tabs.
  EXPECT_NE(bom.find("\"100nF\",\"0603\",\"0.75\""), std::string::npos) << bom;
  const std::string text_bom = ReadFile(ScratchFile("bom.txt"));
  EXPECT_NE(text_bom.find("100nF\t0603\t0.75"), std::string::npos) << text_bom;
}

}  // namespace

namespace {
// In a fresh program, before any PROCESS, the Feeder List's "Save Feeders"
// writes nothing and says why, as every other command that writes again.
TEST_F(FeederGridWindow, SaveFeedersInAFreshProgramSaysThatNoBoardIsRead) {
  MainWindow& window = Start();
  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  QApplication::processEvents();
  // An unchanged snapshot shows that nothing was written; the reason must be the last block in the
  // log.
  const auto before = Snapshot();
  Widget<QAbstractButton>("BitBtn9")->click();
  QApplication::processEvents();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(window.Log()->document()->lastBlock().text().toStdString(), "no board is read: process a board first");
}
}  // namespace
