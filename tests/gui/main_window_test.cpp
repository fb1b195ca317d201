// The main window: what it shows at start, its binding to Form1 both ways,
// keys, the row commands, large logs and grids, and closing.
#include "gui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <unistd.h>

#include "gui/grid_view.h"
#include "gui/log_view.h"
#include "gui/page_tabs.h"
#include "window_test_support.h"

namespace {

using MainWindowTest = WindowTest;

// What a start with no stored settings shows: ten pages with two of them tabless, the designer's
// texts and checks in the fields, the menu keys, a window icon and the designer's window size.
TEST_F(MainWindowTest, FirstStartShowsTheDesignerLayout) {
  MainWindow& window = Start();
  EXPECT_EQ(window.windowTitle(), "Quorvantel");
  QTabWidget* tabs = window.Tabs();
  // Tab text and whether its tab shows, in page order; the loop checks tab i against entry i.
  const std::vector<std::pair<QString, bool>> expected = {
      {"Files", true},           {"Options", true},           {"Feeder List", true},  {"Tray setup", false},
      {"Fixed Feeders", true},   {"Origin Calculator", true}, {"Component List", true},
      {"Fiducial List", false},  {"Library", true},           {"PCB Viewer", true}};
  // An assertion, so a wrong count ends the test here and the loop never reads past the ten
  // entries.
  ASSERT_EQ(tabs->count(), 10);
  for (int i = 0; i < tabs->count(); ++i) {
    EXPECT_EQ(tabs->tabText(i), expected[static_cast<size_t>(i)].first);
    EXPECT_EQ(tabs->isTabVisible(i), expected[static_cast<size_t>(i)].second) << i;
  }
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(Widget<QComboBox>("ComboBox5")->currentText(), "CAD PCB Input file");
  EXPECT_EQ(Widget<QComboBox>("ComboBox5")->toolTip(), "Most Recently used list of Files");
  EXPECT_EQ(Widget<QLineEdit>("Edit2")->text(), "SMT Output file");
  EXPECT_EQ(Widget<QLineEdit>("Edit6")->text(), "Excel CSV file");
  EXPECT_EQ(Widget<QLabel>("Label1")->text(), "CAD Input file *.PCB, etc");
  EXPECT_EQ(Widget<QLabel>("Label42")->text(), "Onscreen Log File");
  EXPECT_EQ(Widget<QPushButton>("BitBtn1")->text(), "PROCESS");
  EXPECT_EQ(Widget<QPushButton>("BitBtn2")->text(), "QUIT");
  EXPECT_TRUE(Widget<QCheckBox>("CheckBox5")->isChecked());
  EXPECT_EQ(Widget<QCheckBox>("CheckBox1")->text(), "Show Costs in CSV && BOM");
  EXPECT_TRUE(Widget<QCheckBox>("CheckBox2")->isHidden());
  EXPECT_EQ(Widget<QLineEdit>("MaskEdit5")->text(), "RLCDQU");
  EXPECT_EQ(Widget<QLineEdit>("Edit22")->text(), "140.00");
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.ActionOf(Form1->Cut1)->shortcut(), QKeySequence("Ctrl+X"));
  EXPECT_EQ(window.ActionOf(Form1->PasteRow1)->shortcut(), QKeySequence("Ctrl+R"));
  EXPECT_EQ(window.ActionOf(Form1->Insert1)->shortcut(), QKeySequence(Qt::Key_Insert));
  EXPECT_EQ(window.ActionOf(Form1->DeleteRow1)->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(window.ActionOf(Form1->In1)->text(), "In  PgUp");
  // A start with stored geometry takes the stored size instead, as
  // WindowFollowsTheStoredGeometryAndQuitStoresTheCurrentOne checks.
  EXPECT_EQ(window.size(), QSize(719, 582));
}

// Both directions of the binding: setters on Form1's controls show in the widgets without events
// run in between, and typing, clicks and tab changes on the widgets land in Form1 and its
// handlers.
TEST_F(MainWindowTest, CodeChangesShowAtOnceAndUserEditsReachTheForm) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  // Form1 to widgets.
  f.Edit2->SetText("/out/demo.BRD");
  f.Label2->SetCaption("Fuji *.PGO");
  f.Edit3->SetVisible(false);
  f.CheckBox1->SetChecked(true);
  f.ComboBox5->Items.Add("/boards/a.PCB");
  f.ComboBox5->SetText("/boards/b.PCB");
  f.ComboBox1->SetItemIndex(2);
  f.MaskEdit1->SetText("123456");  // longer than a user may type: shown whole
  f.StatusBar1->SetSimpleText("ready");
  f.TabSheet7->SetTabVisible(true);
  f.PageControl1->SetActivePage(f.TabSheet3);
  // No processEvents since the setters: each one updates its widget at once.
  EXPECT_EQ(Widget<QLineEdit>("Edit2")->text(), "/out/demo.BRD");
  EXPECT_EQ(Widget<QLabel>("Label2")->text(), "Fuji *.PGO");
  EXPECT_TRUE(Widget<QLineEdit>("Edit3")->isHidden());
  EXPECT_TRUE(Widget<QCheckBox>("CheckBox1")->isChecked());
  // Items.Add put one entry and SetText only set the edit text, so the list still holds one.
  EXPECT_EQ(Widget<QComboBox>("ComboBox5")->count(), 1);
  EXPECT_EQ(Widget<QComboBox>("ComboBox5")->currentText(), "/boards/b.PCB");
  EXPECT_EQ(Widget<QComboBox>("ComboBox1")->currentIndex(), 2);
  EXPECT_EQ(Widget<QLineEdit>("MaskEdit1")->text().toStdString(), "123456");
  EXPECT_EQ(Widget<QLabel>("StatusBar1")->text(), "ready");
  // The tab that TabSheet7's SetTabVisible showed; it is hidden at a first start.
  EXPECT_TRUE(window.Tabs()->isTabVisible(7));
  // TabSheet3 is the page at index 5, the Origin Calculator in the first test's order.
  EXPECT_EQ(window.Tabs()->currentIndex(), 5);

  // Widgets to Form1, through the controls' user calls.
  int changes = 0;
  f.Edit4->OnChange = [&] { ++changes; };
  QLineEdit* pik = Widget<QLineEdit>("Edit4");
  pik->clear();
  f.Edit4->SetText("");
  QTest::keyClicks(pik, "/x.PIK");
  EXPECT_EQ(f.Edit4->Text(), "/x.PIK");
  // One OnChange per typed character: "/x.PIK" has six, and the clearing before it added none.
  EXPECT_EQ(changes, 6);
  QTest::keyClicks(Widget<QLineEdit>("MaskEdit5"), "q");
  EXPECT_EQ(f.MaskEdit5->Text(), "RLCDQUQ");  // the sort order is kept in capitals
  Widget<QCheckBox>("CheckBox3")->click();
  EXPECT_TRUE(f.CheckBox3->Checked());
  QComboBox* input = Widget<QComboBox>("ComboBox5");
  input->lineEdit()->clear();
  TypeText(input->lineEdit(), "/typed é.PCB");  // a letter outside ASCII reaches the form as UTF-8
  EXPECT_EQ(f.ComboBox5->Text(), "/typed é.PCB");
  EXPECT_EQ(f.ComboBox5->Items.Count(), 1);  // typing adds no entry
  // Typing the start of an entry shows what was typed, as the form holds it.
  input->lineEdit()->clear();
  // The combo takes the focus, with events run, before the keys, so they arrive as a focused
  // user's typing would.
  input->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(input->lineEdit(), "/boards/");
  EXPECT_EQ(input->currentText().toStdString(), "/boards/");
  EXPECT_EQ(f.ComboBox5->Text(), "/boards/");
  // The signal a user's pick of the first entry sends; the form takes the whole entry's text,
  // replacing the typed start.
  emit input->activated(0);
  EXPECT_EQ(f.ComboBox5->Text(), "/boards/a.PCB");
  // Typing inside the chosen entry's text edits it where the cursor is.
  input->lineEdit()->setCursorPosition(1);
  QTest::keyClicks(input->lineEdit(), "x");
  EXPECT_EQ(f.ComboBox5->Text(), "/xboards/a.PCB");
  // The cursor stays just past the inserted "x", at 2, so the text coming back through Form1 did
  // not move it to the end.
  EXPECT_EQ(input->lineEdit()->cursorPosition(), 2);
  window.Tabs()->setCurrentIndex(1);
  // Tab index 1 is Options, whose Form1 page is BRDsetup.
  EXPECT_EQ(f.PageControl1->ActivePage(), f.BRDsetup);
  int clicks = 0;
  f.Browse4->OnClick = [&] { ++clicks; };
  Widget<QPushButton>("Browse4")->click();
  EXPECT_EQ(clicks, 1);
}

// A cell editor that loses the focus as the window goes still hands its
// text to the grid; nothing may reach the half-destroyed window.
TEST_F(MainWindowTest, DestroyingTheWindowWithACellEditorOpenIsSafe) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  f.PageControl1->SetActivePage(f.TabSheet4);
  GridView* view = window.GridOf(f.StringGrid2);
  QApplication::processEvents();
  const QModelIndex cell = view->Model()->index(1, 1);
  view->setCurrentIndex(cell);
  // Opens the cell's editor, which takes the focus once events run; the assertion checks the focus
  // left the view itself.
  view->edit(cell);
  QApplication::processEvents();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, view);
  QTest::keyClicks(editor, "10K");
  // Destroys the window while the editor is still open with its typed text not yet handed over.
  window_.reset();
  // Model index (1, 1) is grid cell (2, 2): column and row are each one past it for the fixed
  // header column and row.
  EXPECT_EQ(f.StringGrid2->Cell(2, 2), "10K");
}

// Enter on a field presses the PROCESS button of the page shown, BitBtn1 on Files and BitBtn3 on
// Options; a page without one ignores it.
TEST_F(MainWindowTest, EnterPressesProcessAndEscQuitOfTheShownPage) {
  Start();
  TForm1& f = *Form1;
  std::vector<std::string> pressed;
  f.BitBtn1->OnClick = [&] { pressed.push_back("BitBtn1"); };
  f.BitBtn3->OnClick = [&] { pressed.push_back("BitBtn3"); };
  f.Browse2->OnClick = [&] { pressed.push_back("Browse2"); };
  // Files is the active page at start, so Return here clicks BitBtn1.
  Type(Widget<QLineEdit>("Edit2"), Qt::Key_Return);
  f.PageControl1->SetActivePage(f.BRDsetup);
  // Keypad Enter counts as Return, pressing the Options page's BitBtn3.
  Type(Widget<QLineEdit>("MaskEdit1"), Qt::Key_Enter, Qt::KeypadModifier);
  // On a page without a PROCESS button Enter does nothing.
  f.PageControl1->SetActivePage(f.TabSheet3);
  Type(Widget<QLineEdit>("Edit15"), Qt::Key_Return);
  // A focused button takes Enter itself.
  f.PageControl1->SetActivePage(f.Files);
  // Browse2 takes this Return, not BitBtn1, so the list ends with Browse2.
  Type(Widget<QPushButton>("Browse2"), Qt::Key_Return);
  EXPECT_EQ(pressed, (std::vector<std::string>{"BitBtn1", "BitBtn3", "Browse2"}));
}

// Each case resets Form1 and deletes the settings file first, so the existence check sees only
// this Esc's write.
TEST_F(MainWindowTest, EscOnFilesOptionsAndOriginCalculatorQuitsAndSaves) {
  const struct {
    const char* page;
    const char* field;
  } cases[] = {{"Files", "Edit5"}, {"BRDsetup", "MaskEdit2"}, {"TabSheet3", "Edit17"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ResetForm1();
    std::filesystem::remove(SettingsFile("Settings"));
    MainWindow& window = Start();
    Form1->PageControl1->SetActivePage(static_cast<TTabSheet*>(Form1->FindControl(c.page)));
    // Esc quits: Form1 is marked terminated, the window hides and the settings are written.
    Type(Widget<QLineEdit>(c.field), Qt::Key_Escape);
    EXPECT_TRUE(Form1->Terminated);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(std::filesystem::exists(SettingsFile("Settings")));
    // The window goes before the next case, so the next Start builds a new one over the reset
    // Form1.
    window_.reset();
  }
}

TEST_F(MainWindowTest, ClosingTheWindowOtherwiseWritesNothing) {
  MainWindow& window = Start();
  Form1->Edit2->SetText("/never/saved.BRD");
  // A plain close hides the window without saving: the edited path never reaches a settings file.
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile("Settings")));
}

TEST_F(MainWindowTest, RowCommandsActOnlyWhileTheFeederGridHasTheFocus) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  std::vector<std::string> commands;
  f.DeleteRow1->OnClick = [&] { commands.push_back("Delete"); };
  f.Copy1->OnClick = [&] { commands.push_back("Copy"); };
  f.Insert1->OnClick = [&] { commands.push_back("Insert"); };
  QLineEdit* field = Widget<QLineEdit>("Edit2");
  field->setText("abc");
  field->setCursorPosition(0);
  // Outside the feeder grid, Delete and Ctrl+C act on the field itself: Delete at cursor 0 turns
  // "abc" into "bc", and no row command runs.
  Type(field, Qt::Key_Delete);
  Type(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(field->text(), "bc");
  // The row actions stay disabled while the focus is elsewhere, which leaves their keys to the
  // focused widget.
  EXPECT_FALSE(window.ActionOf(f.DeleteRow1)->isEnabled());

  f.PageControl1->SetActivePage(f.TabSheet1);
  GridView* grid = window.GridOf(f.StringGrid1);
  // The feeder grid on TabSheet1: Delete, Ctrl+C and Insert each run their menu item once, in that
  // order.
  Type(grid, Qt::Key_Delete);
  Type(grid, Qt::Key_C, Qt::ControlModifier);
  Type(grid, Qt::Key_Insert);
  EXPECT_EQ(commands, (std::vector<std::string>{"Delete", "Copy", "Insert"}));
  // Another grid's focus leaves the feeder list alone.
  commands.clear();
  f.PageControl1->SetActivePage(f.TabSheet4);
  // The library grid on TabSheet4 has the focus now; its Delete runs no feeder row command.
  Type(window.GridOf(f.StringGrid2), Qt::Key_Delete);
  EXPECT_TRUE(commands.empty());
  EXPECT_FALSE(window.ActionOf(f.DeleteRow1)->isEnabled());
  // The menu's own enabled state is kept.
  f.Version1->SetEnabled(false);
  EXPECT_FALSE(window.ActionOf(f.Version1)->isEnabled());
}

// "Tray setup" and "Fiducial List" have no tab: keys that step through the
// pages pass over them as a click would. Ctrl+Tab once showed them with no
// tab selected and their boxes reading "Edit27", "Edit28", "Edit11".
TEST_F(MainWindowTest, PageKeysPassOverTheHiddenPages) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  PageTabs* tabs = window.Tabs();
  // Each case gives the page to start on, the key with its modifiers, and the page expected after.
  // From TabSheet1 Ctrl+Tab and Right land on TabSheet6, past a hidden page; from TabSheet5, the
  // PCB Viewer and last page, Ctrl+Tab wraps to Files.
  const struct {
    TTabSheet* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TTabSheet* to;
  } cases[] = {
      {f.TabSheet1, Qt::Key_Tab, Qt::ControlModifier, f.TabSheet6},
      {f.TabSheet8, Qt::Key_Tab, Qt::ControlModifier, f.TabSheet4},
      {f.TabSheet6, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, f.TabSheet1},
      {f.TabSheet4, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, f.TabSheet8},
      {f.TabSheet5, Qt::Key_Tab, Qt::ControlModifier, f.Files},
      {f.TabSheet1, Qt::Key_Right, Qt::NoModifier, f.TabSheet6},
      {f.TabSheet6, Qt::Key_Left, Qt::NoModifier, f.TabSheet1},
      {f.TabSheet8, Qt::Key_Right, Qt::NoModifier, f.TabSheet4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from->Caption() + " key " + std::to_string(c.key));
    f.PageControl1->SetActivePage(c.from);
    QApplication::processEvents();
    // Ctrl+Tab from inside the page, the arrows on the tab bar.
    QWidget* target = c.key == Qt::Key_Left || c.key == Qt::Key_Right ? static_cast<QWidget*>(tabs->tabBar())
                                                                       : tabs->currentWidget();
    Type(target, c.key, c.modifiers);
    EXPECT_EQ(f.PageControl1->ActivePage(), c.to);
    // The tab widget follows Form1's page, so both agree after each key.
    EXPECT_EQ(tabs->currentIndex(), c.to->PageIndex);
  }
  // The pages passed over keep their tabs hidden throughout.
  for (TTabSheet* page : {f.TabSheet2, f.TabSheet7}) {
    EXPECT_FALSE(page->TabVisible());
    EXPECT_FALSE(tabs->isTabVisible(page->PageIndex));
  }
}

TEST_F(MainWindowTest, GridMouseAndKeysReachTheGridsEventsInGridCoordinates) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  std::vector<std::string> events;
  TStringGrid* grid = f.StringGrid1;
  // OnMouseDown takes column then row; OnMouseUp takes only the row.
  grid->OnMouseDown = [&](int col, int row) { events.push_back("down " + std::to_string(col) + "," + std::to_string(row)); };
  grid->OnMouseUp = [&](int row) { events.push_back("up " + std::to_string(row)); };
  grid->OnMouseMove = [&](int, bool) {};
  grid->OnKeyDown = [&](int key, bool ctrl) { events.push_back("key " + std::to_string(key) + (ctrl ? "+ctrl" : "")); };
  f.PageControl1->SetActivePage(f.TabSheet1);
  GridView* view = window.GridOf(grid);
  QApplication::processEvents();
  // Table row 2, column 1 is grid row 3, column 2: the fixed row and column are headers.
  const QRect cell = view->visualRect(view->Model()->index(2, 1));
  // One click at the cell's centre gives one down, at column 2 row 3, and one up, at row 3, and
  // makes row 3 the grid's current row.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(grid->Row(), 3);
  // The End key reaches OnKeyDown as key 35 without Ctrl, the last of the three events.
  Type(view, Qt::Key_End);
  EXPECT_EQ(events, (std::vector<std::string>{"down 2,3", "up 3", "key 35"}));
}

TEST_F(MainWindowTest, AHundredThousandLogLinesAndGridRowsAppearAtOnce) {
  MainWindow& window = Start();
  TForm1& f = *Form1;
  for (int i = 0; i < 100000; ++i) f.Memo1->Lines.Add("line " + std::to_string(i));
  LogView* log = window.Log();
  log->Flush();
  // The view holds the newest of them, as many as its line bound takes.
  EXPECT_EQ(log->document()->blockCount(), LogView::kLines);
  EXPECT_EQ(log->document()->lastBlock().text(), "line 99999");
  f.Memo1->Lines.Add("one more");
  // No Flush here: running events alone brings the appended line into the view, still within the
  // bound.
  QApplication::processEvents();
  EXPECT_LE(log->document()->blockCount(), LogView::kLines);
  EXPECT_EQ(log->document()->lastBlock().text(), "one more");
  // A clear followed by an add is not a plain append, so the view is rebuilt to the memo's single
  // line.
  f.Memo1->Lines.Clear();
  f.Memo1->Lines.Add("fresh");
  QApplication::processEvents();
  EXPECT_EQ(log->toPlainText(), "fresh");

  TStringGrid* grid = f.StringGrid1;
  grid->BeginUpdate();
  grid->SetRowCount(100001);
  grid->SetCell(1, 0, "Feeder");
  for (int row = 1; row < grid->RowCount(); ++row) grid->SetCell(1, row, "F" + std::to_string(row));
  grid->EndUpdate();
  GridModel* model = window.GridOf(grid)->Model();
  // Grid rows 0 to 100000 less the fixed row 0 make 100000 model rows; grid row 100000's "F100000"
  // is model row 99999, and row 0's "Feeder" becomes the first column's header.
  EXPECT_EQ(model->rowCount(), 100000);
  EXPECT_EQ(model->columnCount(), 9);
  EXPECT_EQ(model->data(model->index(99999, 0), Qt::DisplayRole).toString(), "F100000");
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Feeder");

  // An editable grid takes the user's edit into its cell.
  GridModel* library = window.GridOf(f.StringGrid2)->Model();
  // Model row 2, column 3 lands in grid cell (4, 3), each one past for the fixed column and row;
  // the feeder grid's cells, checked next, take no edits.
  EXPECT_TRUE(library->setData(library->index(2, 3), "22K", Qt::EditRole));
  EXPECT_EQ(f.StringGrid2->Cell(4, 3), "22K");
  EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(MainWindowTest, WindowFollowsTheStoredGeometryAndQuitStoresTheCurrentOne) {
  // Width and Height here give the start size that is checked next.
  WriteSettings("Settings",
                "ProtelFile=/boards/demo.PCB\nCheckBoxes=0\nComboBox1=-1\nComboBox3=-1\nComboBox4=-1\nFilterIndex=1\nEdit3=1\nLabel3=1\n"
                "Browse3=1\nWidth=760\nHeight=590\nTop=40\nLeft=30\n");
  MainWindow& window = Start();
  EXPECT_EQ(window.size(), QSize(760, 590));
  window.resize(800, 600);
  QApplication::processEvents();
  // QUIT through Form1's button stores the size the user resized to, read back as 800 by 600.
  Form1->BitBtn2->Click();
  SettingsStore store;
  ASSERT_TRUE(store.OpenKey("Settings", false));
  EXPECT_EQ(store.ReadInteger("Width"), 800);
  EXPECT_EQ(store.ReadInteger("Height"), 600);
}

TEST_F(MainWindowTest, StartsFromAFolderWithoutAnyIconFile) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  const auto empty = Scratch() / "empty";
  std::filesystem::create_directories(empty);
  // An empty working folder holds no icon file, yet the window still starts with an icon.
  ASSERT_EQ(chdir(empty.c_str()), 0);
  MainWindow& window = Start();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.windowIcon().isNull());
  // Restores the folder saved above for the tests that follow.
  EXPECT_EQ(chdir(previous), 0);
}

TEST_F(MainWindowTest, ReadErrorAtStartLeavesTheWindowUsable) {
  // "two" where ComboBox1 holds a number fails the read; the status bar names the key while the
  // file path and the tab still come from the stored settings.
  WriteSettings("Settings", "ProtelFile=/boards/demo.PCB\nComboBox1=two\n");
  MainWindow& window = Start();
  EXPECT_EQ(Widget<QLabel>("StatusBar1")->text(), "Invalid data type for 'ComboBox1'");
  window.Log()->Flush();
  EXPECT_EQ(window.Log()->document()->blockCount(), 7);
  EXPECT_EQ(Widget<QComboBox>("ComboBox5")->currentText(), "/boards/demo.PCB");
  EXPECT_TRUE(window.Tabs()->isTabVisible(7));
}

// The README's pictures: the Files page after a PROCESS, the Options page,
// the Feeder List and the board on the PCB Viewer page, saved into the folder that QUORVANTEL_SCREENSHOTS
// names (run under a virtual display for real fonts). The window has the
// size that every start after the first gives it on a common screen.
TEST_F(MainWindowTest, WindowRendersForTheReadmePictures) {
  MainWindow& window = Start();
  window.resize(695, 516);
  TForm1& f = *Form1;
  // A PROCESS first, so the pages grabbed show a filled log, feeder list and board.
  ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
  const std::pair<TTabSheet*, const char*> pictures[] = {
      {f.Files, "main-window.png"},
      {f.BRDsetup, "options-page.png"},
      {f.TabSheet1, "feeder-list.png"},
      {f.TabSheet5, "pcb-viewer.png"}};
  // Without the variable the pictures are grabbed and their size checked, but none is saved.
  const char* folder = std::getenv("QUORVANTEL_SCREENSHOTS");
  for (const auto& [page, file] : pictures) {
    SCOPED_TRACE(file);
    window.Tabs()->setCurrentIndex(page->PageIndex);
    QApplication::processEvents();
    // Paints the whole window into a pixmap, which must come out at the window's own size.
    const QPixmap picture = window.grab();
    EXPECT_EQ(picture.size(), window.size());
    if (folder) {
      EXPECT_TRUE(picture.save(QString::fromStdString(std::string(folder) + "/" + file)));
    }
  }
}

}  // namespace
