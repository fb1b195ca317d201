#include "gui/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/form1.h"
#include "gui/board_canvas.h"
#include "gui/form_pages.h"
#include "gui/grid_view.h"
#include "gui/log_view.h"
#include "gui/page_tabs.h"
#include "gui/wait_stop.h"
#include "platform/hosts.h"
#include "platform/keys.h"
#include "platform/resources.h"

namespace {

QIcon ProgramIcon() {
  const std::string_view bytes = FindResource("quorvantel_icon");
  QPixmap pixmap;
  pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
  return QIcon(pixmap);
}

// A cell editor of a grid is open: Enter and Esc belong to it.
bool InCellEditor(QWidget* focus) {
  for (QWidget* w = focus ? focus->parentWidget() : nullptr; w; w = w->parentWidget())
    if (qobject_cast<QAbstractItemView*>(w)) return true;
  return false;
}

bool IsRowCommand(const TMenuItem* item) {
  const TForm1& f = *Form1;
  return item == f.Cut1 || item == f.Copy1 || item == f.Paste1 || item == f.Insert1 || item == f.PasteRow1 ||
         item == f.DeleteRow1;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  TForm1& f = *Form1;
  setWindowTitle(ToQt(f.Caption));
  setWindowIcon(ProgramIcon());
  bindings_.AfterUserAction = [this] { AfterUserAction(); };
  pages_ = std::make_unique<FormPages>(f, bindings_);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  // The top band with the program's picture.
  auto* band = new QWidget;
  bindings_.Common(f.Panel1, band);
  band->setFixedHeight(33);
  auto* band_layout = new QHBoxLayout(band);
  band_layout->setContentsMargins(4, 0, 4, 0);
  auto* icon = new QLabel;
  icon->setPixmap(windowIcon().pixmap(24, 24));
  band_layout->addWidget(icon);
  auto* caption = new QLabel(ToQt(f.Panel1->Caption()));
  caption->setObjectName("Panel1Caption");
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  bindings_.Listen(f.Panel1, [caption](TControl& source, ControlChange change) {
    if (change == ControlChange::Caption) caption->setText(ToQt(static_cast<TPanel&>(source).Caption()));
  });
  band_layout->addWidget(caption);
  band_layout->addStretch(1);
  QLabel* picture = bindings_.Image(f.Image5);
  picture->setScaledContents(true);
  picture->setFixedSize(90, 33);  // a logo's own size: the band is 33 high
  band_layout->addWidget(picture);
  layout->addWidget(band);
  BuildTabs();
  layout->addWidget(tabs_, 1);
  setCentralWidget(central);

  status_ = new QLabel(ToQt(f.StatusBar1->SimpleText()));
  status_->setObjectName("StatusBar1");
  statusBar()->addWidget(status_, 1);
  statusBar()->setFixedHeight(27);
  bindings_.Listen(f.StatusBar1, [this](TControl& source, ControlChange change) {
    if (change == ControlChange::Text) status_->setText(ToQt(static_cast<TStatusBar&>(source).SimpleText()));
  });
  // A wait for another run's lock on an output folder can be stopped here.
  auto* stop = new QPushButton(QStringLiteral("Stop"));
  stop->setObjectName("WaitStop");
  statusBar()->addPermanentWidget(stop);
  wait_stop_ = new WaitStop(stop, this);
  SetWaitHost({[this](const std::string& what) { return wait_stop_->Step(what); }, [this] { wait_stop_->End(); }});

  BuildMenu();
  move(f.Left, f.Top);
  resize(f.Width, f.Height);
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this] { UpdateRowCommands(); });
  UpdateRowCommands();
}

MainWindow::~MainWindow() {
  SetWaitHost({});
  // Children go after this body; nothing they signal may reach the window.
  qApp->removeEventFilter(this);
  disconnect(qApp, nullptr, this, nullptr);
  tabs_->disconnect(this);
  // Widgets still report as they go (an open cell editor hands its text to
  // its grid), so they go now, while the bindings they report through exist.
  bindings_.AfterUserAction = nullptr;
  delete takeCentralWidget();
}

LogView* MainWindow::Log() const { return findChild<LogView*>("Memo1"); }

GridView* MainWindow::GridOf(const TStringGrid* grid) const {
  for (GridView* view : pages_->Grids())
    if (view->Grid() == grid) return view;
  return nullptr;
}

QAction* MainWindow::ActionOf(const TMenuItem* item) const {
  for (const auto& [menu_item, action] : actions_)
    if (menu_item == item) return action;
  return nullptr;
}

void MainWindow::BuildTabs() {
  TPageControl* control = Form1->PageControl1;
  tabs_ = new PageTabs;
  tabs_->setObjectName("PageControl1");
  tabs_->setMinimumSize(679, 403);
  for (TTabSheet* page : control->Pages) {
    QWidget* widget = pages_->Build(page);
    widget->setObjectName(ToQt(page->Name()));
    tabs_->addTab(widget, ToQt(page->Caption()));
  }
  auto show = [this, control] {
    const QSignalBlocker block(tabs_);
    for (int i = 0; i < static_cast<int>(control->Pages.size()); ++i) {
      TTabSheet* page = control->Pages[static_cast<size_t>(i)];
      tabs_->setTabVisible(i, page->TabVisible());
      tabs_->setTabText(i, ToQt(page->Caption()));
    }
    TTabSheet* active = control->ActivePage();
    if (active) tabs_->setCurrentIndex(active->PageIndex);
  };
  show();
  bindings_.Listen(control, [show](TControl&, ControlChange change) {
    if (change == ControlChange::ActivePage) show();
  });
  for (TTabSheet* page : control->Pages)
    bindings_.Listen(page, [show](TControl&, ControlChange change) {
      if (change == ControlChange::TabVisible || change == ControlChange::Caption) show();
    });
  connect(tabs_, &QTabWidget::currentChanged, this, [this, control](int index) {
    const int pages = static_cast<int>(control->Pages.size());
    if (index < 0 || index >= pages) return;
    // Ctrl+Tab, the arrows and the wheel step onto hidden tabs too; they go
    // on, the way they were going, to the next page that has a tab.
    if (!control->Pages[static_cast<size_t>(index)]->TabVisible()) {
      const TTabSheet* active = control->ActivePage();
      const int from = active ? active->PageIndex : 0;
      const int step = index < from ? -1 : 1;
      int next = index;
      do next = (next + step + pages) % pages;
      while (next != index && !control->Pages[static_cast<size_t>(next)]->TabVisible());
      tabs_->setCurrentIndex(next == index ? from : next);
      return;
    }
    control->UserSelectPage(control->Pages[static_cast<size_t>(index)]);
    AfterUserAction();
  });
}

void MainWindow::AddMenuItems(QWidget* menu, TMenuItem* item) {
  if (!item->Items.empty()) {
    auto* sub = new QMenu(ToQt(item->Caption()), menu);
    sub->setObjectName(ToQt(item->Name()));
    if (auto* bar = qobject_cast<QMenuBar*>(menu))
      bar->addMenu(sub);
    else
      static_cast<QMenu*>(menu)->addMenu(sub);
    for (TMenuItem* child : item->Items) AddMenuItems(sub, child);
    return;
  }
  auto* action = new QAction(ToQt(item->Caption()), this);
  action->setObjectName(ToQt(item->Name()));
  if (!item->ShortCut.empty()) action->setShortcut(QKeySequence(ToQt(item->ShortCut)));
  action->setCheckable(item->RadioItem);
  action->setEnabled(item->Enabled());
  connect(action, &QAction::triggered, this, [this, item] {
    // The row commands act only while the feeder grid has the focus.
    if (IsRowCommand(item) && !GridHasFocus()) return;
    item->Click();
    AfterUserAction();
  });
  bindings_.Listen(item, [this](TControl&, ControlChange change) {
    if (change == ControlChange::Enabled) UpdateRowCommands();
  });
  menu->addAction(action);
  actions_.emplace_back(item, action);
}

void MainWindow::BuildMenu() {
  for (TMenuItem* item : Form1->MainMenu1) AddMenuItems(menuBar(), item);
}

// The row commands edit the feeder list whatever grid is shown; with the
// focus on another grid they would change rows the user cannot see.
bool MainWindow::GridHasFocus() const {
  QWidget* focus = QApplication::focusWidget();
  return focus && focus == GridOf(Form1->StringGrid1);
}

// A disabled action leaves its key to the focused widget, so Delete or
// Ctrl+C typed in a text field edits that field, never a feeder row.
void MainWindow::UpdateRowCommands() {
  const bool grid = GridHasFocus();
  for (const auto& [item, action] : actions_) action->setEnabled(item->Enabled() && (!IsRowCommand(item) || grid));
}

bool MainWindow::PressPageButton(bool default_button) {
  TTabSheet* page = Form1->PageControl1->ActivePage();
  if (!page) return false;
  for (TButton* button : pages_->ButtonsOf(page)) {
    if ((default_button ? button->Default : button->Cancel) && button->Visible() && button->Enabled()) {
      button->Click();
      AfterUserAction();
      return true;
    }
  }
  return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // Key events travel up from the focused widget; look at each key once.
  QWidget* focus = QApplication::focusWidget();
  if (!widget || widget->window() != this || (focus ? widget != focus : widget != this))
    return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const int code = VirtualKey(key->key());
  if (code && Form1->OnKeyDown) {
    Form1->OnKeyDown(code);
    AfterUserAction();
    if (closing_) return true;
  }
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  if (code != VK_RETURN && code != VK_ESCAPE) return false;
  if (InCellEditor(focus)) return false;
  if (code == VK_RETURN) {
    // A focused push button takes Enter itself.
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
      button->click();
      return true;
    }
    return PressPageButton(true);
  }
  return PressPageButton(false);
}

void MainWindow::AfterUserAction() {
  if (Form1->Terminated && !closing_) {
    closing_ = true;
    close();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing without QUIT writes nothing (Writereg is the form's close event).
  if (!Form1->Terminated) Form1->Writereg();
  event->accept();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  Form1->Left = pos().x();
  Form1->Top = pos().y();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form1->Width = width();
  Form1->Height = height();
}

std::unique_ptr<MainWindow> StartMainWindow() {
  Form1->StartUp();
  auto window = std::make_unique<MainWindow>();
  if (Form1->OnCreate) Form1->OnCreate();
  TakeScreenDpi(*window);
  return window;
}
