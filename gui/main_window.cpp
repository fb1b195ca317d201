#include "gui/main_window.h"

#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/form1.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  if (!Form1) ResetForm1();
  setWindowTitle(QString::fromStdString(Form1->Caption));
  resize(Form1->Width, Form1->Height);
  tabs_ = new QTabWidget(this);
  for (TTabSheet* page : Form1->PageControl1->Pages) {
    auto* widget = new QWidget;
    if (page == Form1->Files) {
      auto* layout = new QVBoxLayout(widget);
      log_ = new QPlainTextEdit;
      log_->setReadOnly(true);
      layout->addWidget(log_);
    }
    const int index = tabs_->addTab(widget, QString::fromStdString(page->Caption()));
    tabs_->setTabVisible(index, page->TabVisible());
  }
  setCentralWidget(tabs_);
  Form1->Memo1->AddListener([this](TControl&, ControlChange) { SyncLog(); });
  Form1->StatusBar1->AddListener([this](TControl&, ControlChange) {
    statusBar()->showMessage(QString::fromStdString(Form1->StatusBar1->SimpleText()));
  });
}

MainWindow::~MainWindow() = default;

void MainWindow::SyncLog() {
  const auto& lines = Form1->Memo1->Lines;
  if (lines.Count() < shown_lines_) {
    log_->clear();
    shown_lines_ = 0;
  }
  for (; shown_lines_ < lines.Count(); ++shown_lines_) log_->appendPlainText(QString::fromStdString(lines[shown_lines_]));
}
