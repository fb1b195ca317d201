// Layout facts of the pages at the designer window size: captions beside
// their own fields, hidden options taking no room, logos and grid titles
// that can be seen.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>

#include "gui/grid_view.h"
#include "model/globals.h"
#include "window_test_support.h"

namespace {

using PageLayout = WindowTest;

TEST_F(PageLayout, OriginCalculatorFieldsCarryTheirOwnCaptions) {
  Start();
  const std::pair<const char*, const char*> captions[] = {
      {"Edit25", "PCB Origin X(mm)"},       {"Edit26", "PCB Origin Y(mm)"},
      {"Edit30", "PCB Board Size X(mm)"},   {"Edit37", "PCB Board Size Y(mm)"},
      {"Edit15", "Board 1 Origin X(mm)"},   {"Edit16", "Board 1 Origin Y(mm)"},
      {"Edit17", "Gap X(mm)"},              {"Edit19", "Gap Y(mm)"},
      {"Edit18", "No. Boards X Direction"}, {"Edit20", "No. Boards Y Direction"},
      {"Edit29", "Badmark X(mm)"},          {"Edit32", "BadmarkY(mm)"},
      {"Edit22", "PCB Panel Width (mm)"}};
  for (const auto& [edit, caption] : captions) {
    SCOPED_TRACE(edit);
    const std::string label = "Label" + std::string(edit + 4);
    QLabel* widget = Widget<QLabel>(label.c_str());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->text(), caption);
    EXPECT_EQ(widget->buddy(), Widget<QLineEdit>(edit));
  }
  EXPECT_EQ(Widget<QLabel>("Label43")->text(), "Origin Calculations for multiple Boards on a Panel");
}

TEST_F(PageLayout, OptionsShowEveryCaptionWholeAndHiddenBoxesTakeNoRow) {
  for (const QSize size : {QSize(719, 582), QSize(900, 650)}) {
    SCOPED_TRACE(size.width());
    MainWindow& window = Start();
    window.resize(size);
    Form1->PageControl1->SetActivePage(Form1->BRDsetup);
    QApplication::processEvents();
    auto* first = Widget<QCheckBox>("CheckBox1");
    auto* hidden = Widget<QCheckBox>("CheckBox2");
    auto* next = Widget<QCheckBox>("CheckBox3");
    EXPECT_TRUE(hidden->isHidden());
    // Before, a hidden box left an empty row between its neighbours.
    EXPECT_LT(next->y() - first->y(), 2 * first->height());
    auto* scroll = qobject_cast<QScrollArea*>(first->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    for (QCheckBox* box : scroll->widget()->findChildren<QCheckBox*>()) {
      if (box->isHidden()) continue;
      SCOPED_TRACE(box->objectName().toStdString());
      EXPECT_GE(box->width(), box->sizeHint().width());
      EXPECT_LE(box->mapTo(scroll->viewport(), QPoint(box->sizeHint().width(), 0)).x(), scroll->viewport()->width());
    }
    window_.reset();
  }
}

TEST_F(PageLayout, FilesPageShowsTheInputsCadLogo) {
  MainWindow& window = Start();
  auto* logo = Widget<QLabel>("Image2");
  FilterIndex = 8;  // the KiCad board filter of the input dialog
  Form1->ComboBox5->SetText("/boards/LNA915.kicad_pcb");
  Form1->InputfileImage();
  window.Tabs()->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(logo->isVisible());
  EXPECT_FALSE(logo->pixmap().isNull());
  EXPECT_GT(logo->width(), 0);
  FilterIndex = 0;
}

TEST_F(PageLayout, GridHeadersShowEveryTitleAndTheLastColumnFillsTheView) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  // A fixed column: its title is the header corner's text.
  f.StringGrid6->SetCell(0, 0, "Comp");
  f.StringGrid6->SetCell(1, 0, "Designator");
  GridView* components = window.GridOf(f.StringGrid6);
  EXPECT_EQ(components->CornerText(), "Comp");
  EXPECT_GE(components->verticalHeader()->minimumWidth(), components->fontMetrics().horizontalAdvance("Comp"));
  EXPECT_TRUE(components->horizontalHeader()->stretchLastSection());
  // No fixed column: the first column was once 40 pixels, too narrow for "Feeder".
  f.StringGrid4->ColWidths = {40};
  f.StringGrid4->SetColCount(3);
  f.StringGrid4->SetRowCells(0, {"Feeder", "No.Used", "Designator List"});
  GridView* feeders = window.GridOf(f.StringGrid4);
  EXPECT_EQ(feeders->CornerText(), "");
  for (int column = 0; column < 2; ++column) {
    const QString title = feeders->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_GT(feeders->columnWidth(column), feeders->fontMetrics().horizontalAdvance(title)) << column;
  }
}

}  // namespace
