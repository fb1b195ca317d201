// The main window: shows Form1 (pages, menu, status bar) and keeps widgets
// and controls in step. The window holds no state of its own beyond what
// Qt needs; Form1 is the one place where the user's choices live.
#pragma once

#include <QMainWindow>
#include <memory>

#include "gui/bindings.h"
#include "gui/page_tabs.h"

class QAction;
class QLabel;
class FormPages;
class GridView;
class LogView;
class TButton;
class TMenuItem;
class TStringGrid;
class WaitStop;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Form1 must exist; the window shows it as it is (see StartMainWindow).
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  PageTabs* Tabs() const { return tabs_; }
  LogView* Log() const;
  GridView* GridOf(const TStringGrid* grid) const;
  QAction* ActionOf(const TMenuItem* item) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTabs();
  void BuildMenu();
  void AddMenuItems(QWidget* menu, TMenuItem* item);
  void AfterUserAction();
  void UpdateRowCommands();
  bool GridHasFocus() const;
  bool PressPageButton(bool default_button);

  Bindings bindings_;
  std::unique_ptr<FormPages> pages_;
  PageTabs* tabs_ = nullptr;
  QLabel* status_ = nullptr;
  WaitStop* wait_stop_ = nullptr;
  std::vector<std::pair<TMenuItem*, QAction*>> actions_;
  bool closing_ = false;
};

// Program start: the form's start-up steps (settings, recently-used list),
// then the window and the form's creation event.
std::unique_ptr<MainWindow> StartMainWindow();
