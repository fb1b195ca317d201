// The main window: shows Form1's pages and keeps widgets and controls in step.
#pragma once

#include <QMainWindow>

class QTabWidget;
class QPlainTextEdit;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

 private:
  void SyncLog();
  QTabWidget* tabs_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  int shown_lines_ = 0;
};
