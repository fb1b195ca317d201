// Layout facts of the pages at the designer window size: captions beside
// their own fields, hidden options taking no room, logos and grid titles
// that can be seen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>

#include "app/logos.h"
#include "gui/grid_view.h"
#include "gui/qt_hosts.h"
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

// Once the user picks another tab, the bar once scrolled and showed "Files"
// as "s"; at the start size every caption must be read from its start.
TEST_F(PageLayout, EveryTabCaptionIsReadAtTheStartSize) {
  for (const QSize size : {QSize(695, 516), QSize(719, 582)}) {
    SCOPED_TRACE(size.width());
    MainWindow& window = Start();
    window.resize(size);
    // The PCB Viewer page writes the input's pad view file: it goes to the
    // scratch folder, not beside the placeholder in the folder tests run in.
    Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    Form1->TabSheet7->SetTabVisible(true);  // the Fiducial List, shown by some runs
    for (const int current : {0, 5, 9}) {
      SCOPED_TRACE(current);
      window.Tabs()->setCurrentIndex(current);
      QApplication::processEvents();
      PageTabBar* bar = window.Tabs()->Bar();
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QString caption = bar->tabText(i);
        const QString shown = bar->ShownText(i);
        SCOPED_TRACE(caption.toStdString() + " shown as " + shown.toStdString());
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i)));
        if (shown != caption) {
          ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
          EXPECT_GE(shown.size(), 4);
          EXPECT_TRUE(caption.startsWith(shown.chopped(1)));
        }
      }
    }
    window_.reset();
  }
}

TEST_F(PageLayout, FilesPageLogoFollowsTheInputAndShowsNothingForNone) {
  Start();
  auto* logo = Widget<QLabel>("Image2");
  FilterIndex = 8;  // the KiCad board filter of the input dialog
  QComboBox* input = Widget<QComboBox>("ComboBox5");
  input->lineEdit()->clear();
  QTest::keyClicks(input->lineEdit(), "/boards/LNA915.kicad_pcb");
  QApplication::processEvents();
  EXPECT_EQ(Form1->Image2->Picture().Rgb, LogoPicture("kicad").Rgb);
  EXPECT_TRUE(logo->isVisible());
  EXPECT_FALSE(logo->pixmap().isNull());
  EXPECT_EQ(Widget<QLabel>("StatusBar1")->text(), "/boards/LNA915.kicad_pcb");
  // A path no filter knows: the blank logo, shown as no picture at all.
  QTest::keyClicks(input->lineEdit(), ".txt");
  QApplication::processEvents();
  EXPECT_EQ(Form1->Image2->Picture().Rgb, LogoPicture("blank").Rgb);
  EXPECT_TRUE(logo->pixmap().isNull());
  EXPECT_TRUE(Widget<QLabel>("Image5")->pixmap().isNull());
}

TEST_F(PageLayout, OptionsShowTheLongestChoicesWholeBesideTheOptionColumn) {
  for (const QSize size : {QSize(695, 516), QSize(719, 582)}) {
    SCOPED_TRACE(size.width());
    MainWindow& window = Start();
    window.resize(size);
    ChooseModel("Quad AutoProgram *.PRN");
    Form1->ComboBox1->SetItemIndex(5);  // "Surface Mount - Bottom Mirrored", the longest
    Form1->PageControl1->SetActivePage(Form1->BRDsetup);
    QApplication::processEvents();
    for (const char* name : {"ComboBox1", "ComboBox3", "ComboBox4"}) {
      auto* combo = Widget<QComboBox>(name);
      SCOPED_TRACE(combo->currentText().toStdString());
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.rect = combo->rect();
      const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      EXPECT_GE(field.width(), combo->fontMetrics().horizontalAdvance(combo->currentText()));
      EXPECT_LE(combo->mapTo(&window, QPoint(combo->width(), 0)).x(), window.width());
    }
    // The option column's scroll bar stays clear of the fields beside it.
    auto* first = Widget<QCheckBox>("CheckBox1");
    auto* scroll = qobject_cast<QScrollArea*>(first->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    const int column_right = scroll->mapTo(&window, QPoint(scroll->width(), 0)).x();
    for (const char* name : {"ComboBox1", "MaskEdit1", "Image1"})
      EXPECT_LE(column_right, window.findChild<QWidget*>(name)->mapTo(&window, QPoint(0, 0)).x()) << name;
    window_.reset();
  }
}

TEST_F(PageLayout, FeederListColumnsShowTheirTextsAfterProcess) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
  ASSERT_GT(f.StringGrid1->RowCount(), 10);
  window.Tabs()->setCurrentIndex(f.TabSheet1->PageIndex);
  QApplication::processEvents();
  GridView* view = window.GridOf(f.StringGrid1);
  GridModel* model = view->Model();
  const int columns = model->columnCount();
  ASSERT_GT(columns, 3);
  for (int column = 0; column + 1 < columns; ++column) {
    const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    int longest = view->fontMetrics().horizontalAdvance(title);
    for (int row = 0; row < model->rowCount(); ++row)
      longest = std::max(longest, view->CellTextWidth(model->data(model->index(row, column), Qt::DisplayRole).toString()));
    EXPECT_GE(view->columnWidth(column), std::min(longest, view->ColumnLimit())) << title.toStdString();
  }
  // The designator list takes the room that is left.
  const int last = columns - 1;
  EXPECT_GE(view->columnViewportPosition(last) + view->columnWidth(last), view->viewport()->width());
  // A cell's tool tip is its whole text.
  const QModelIndex cell = model->index(0, 2);
  EXPECT_EQ(model->data(cell, Qt::ToolTipRole), model->data(cell, Qt::DisplayRole));
}

TEST_F(PageLayout, GridHeadersShowEveryTitleAndTheLastColumnFillsTheView) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  // A fixed column: its title is the header corner's text.
  f.StringGrid6->SetCell(0, 0, "Comp");
  f.StringGrid6->SetCell(1, 0, "Designator");
  QApplication::processEvents();
  GridView* components = window.GridOf(f.StringGrid6);
  EXPECT_EQ(components->CornerText(), "Comp");
  EXPECT_GE(components->verticalHeader()->minimumWidth(), components->fontMetrics().horizontalAdvance("Comp"));
  EXPECT_TRUE(components->horizontalHeader()->stretchLastSection());
  // No fixed column: the first column was once 40 pixels, too narrow for "Feeder".
  f.StringGrid4->ColWidths = {40};
  f.StringGrid4->SetColCount(3);
  f.StringGrid4->SetRowCells(0, {"Feeder", "No.Used", "Designator List"});
  QApplication::processEvents();
  GridView* feeders = window.GridOf(f.StringGrid4);
  EXPECT_EQ(feeders->CornerText(), "");
  for (int column = 0; column < 2; ++column) {
    const QString title = feeders->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_GT(feeders->columnWidth(column), feeders->fontMetrics().horizontalAdvance(title)) << column;
  }
  // A table not opened yet has neither titles nor texts: its columns stay
  // wide enough to click into.
  GridView* library = window.GridOf(f.StringGrid2);
  for (int column = 0; column + 1 < library->Model()->columnCount(); ++column)
    EXPECT_GE(library->columnWidth(column), library->horizontalHeader()->defaultSectionSize()) << column;
}

// Both "Save CSV" buttons of the Component List keep their caption; their
// tool tips tell the whole run from saving the grid.
TEST_F(PageLayout, ComponentListSaveButtonsSayWhatEachDoes) {
  Start();
  auto* process = Widget<QPushButton>("BitBtn5");
  auto* save = Widget<QPushButton>("Button7");
  EXPECT_EQ(process->text(), "Save CSV");
  EXPECT_EQ(save->text(), "Save CSV");
  EXPECT_TRUE(process->toolTip().contains("PROCESS"));
  EXPECT_TRUE(save->toolTip().contains("component list"));
}

TEST(FileDialogFilters, ShowEachPatternOnce) {
  EXPECT_EQ(QtNameFilters("Protel  ASCII PCB file (*.PCB)|*.PCB|All files (*.*)|*.*"),
            (QStringList{"Protel  ASCII PCB file (*.PCB)", "All files (*)"}));
  // The patterns that filter are shown, in Qt's form, even where the name
  // listed others or had no space before its brackets.
  EXPECT_EQ(QtNameFilters("Kicad ASCII PCBNew (*.BRD,*.kicad_pcb)|*.BRD;*.kicad_pcb|PCAD ASCII PCB file(*.PCB)|*.PCB|"
                          "G3G file (*.G3G)|*.G3C|Juki KE2060(*.E48,*.E47)|*.E48,*E47"),
            (QStringList{"Kicad ASCII PCBNew (*.BRD *.kicad_pcb)", "PCAD ASCII PCB file (*.PCB)", "G3G file (*.G3C)",
                         "Juki KE2060 (*.E48 *E47)"}));
  // A name without patterns gets them; a lone name without patterns is no filter.
  EXPECT_EQ(QtNameFilters("Board|*.brd|Dangling"), QStringList{"Board (*.brd)"});
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

}  // namespace
