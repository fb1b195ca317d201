// PROCESS into a folder that another user's run holds locked: while the
// run waits, the window paints, says what it waits for, and takes no
// command but the Stop of the wait; stopped, the run writes nothing and
// says why.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/window_command.h"
#include "as_user.h"
#include "gui/log_view.h"
#include "model/commit/commit.h"
#include "model/name_list.h"
#include "model/text_file.h"
#include "window_test_support.h"

namespace {

class FolderWaitWindowTest : public WindowTest {
 protected:
  void TearDown() override {
    SetFolderWaitTimes({}, {});
    WindowTest::TearDown();
  }
};

// The text a label showed when it was last painted.
class PaintedText : public QObject {
 public:
  explicit PaintedText(QLabel* label) : label_(label) { label->installEventFilter(this); }
  std::string text;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) text = label_->text().toStdString();
    return false;
  }

 private:
  QLabel* label_;
};

int CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Stopped by the button and by Esc; meanwhile a click on PROCESS, Enter
// on the page, the File menu's key and closing the window do nothing.
TEST_F(FolderWaitWindowTest, AWaitForAnotherRunPaintsAndTakesOnlyItsStop) {
  // The bound is far: only the Stop ends this wait.
  SetFolderWaitTimes(std::chrono::milliseconds(20), std::chrono::milliseconds(20000));
  MainWindow& window = Start();
  auto* stop = Widget<QPushButton>("WaitStop");
  auto* status = Widget<QLabel>("StatusBar1");
  auto* process = Widget<QAbstractButton>("BitBtn1");
  ASSERT_TRUE(stop && status && process);
  EXPECT_FALSE(stop->isVisible());
  const std::filesystem::path folder = Scratch() / "jobs";
  const std::string waiting = FolderWaitLine(folder.string());
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "stopped by Esc" : "stopped by the button");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    LockHolder holder(folder.string());
    ASSERT_TRUE(holder.Holding());
    PaintedText status_painted(status);
    bool commanded = false, stopped = false;
    std::string status_painted_while_waiting, log_while_waiting;
    QTimer during;
    during.setInterval(5);
    QObject::connect(&during, &QTimer::timeout, [&] {
      if (stopped || !stop->isVisible()) return;
      if (!commanded) {
        commanded = true;
        QTest::mouseClick(process, Qt::LeftButton);
        QTest::keyClick(process, Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        window.close();
        return;
      }
      // Stopped once the window has painted the line that says why it waits.
      if (status_painted.text != waiting) return;
      status_painted_while_waiting = status_painted.text;
      log_while_waiting = window.Log()->document()->lastBlock().text().toStdString();
      stopped = true;
      if (by_key) QTest::keyClick(process, Qt::Key_Escape);
      else QTest::mouseClick(stop, Qt::LeftButton);
    });
    during.start();
    Form1->Memo1->Lines.Clear();
    ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
    during.stop();

    EXPECT_TRUE(commanded);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(status_painted_while_waiting, waiting);
    EXPECT_EQ(log_while_waiting, waiting);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(Form1->Terminated);
    EXPECT_FALSE(stop->isVisible());
    EXPECT_NE(status->text().toStdString(), waiting);
    // A stopped wait ends the command as stopped, not as a failed write.
    EXPECT_EQ(status->text().toStdString(), CommandEndingText("PROCESS", CommandEnding::Stopped));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const std::vector<std::string> log = Form1->Memo1->Lines.Items();
    // One run, waiting once: none of the commands, nor a stopped wait's
    // next lock, began another.
    EXPECT_EQ(CountOf(log, std::string(62, '-')), 1) << JoinNames(log);
    EXPECT_EQ(CountOf(log, waiting), 1) << JoinNames(log);
    // The run wrote nothing, and says why.
    const std::string reason = FolderLockReason(kFolderWaitStoppedError, folder.string());
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [&](const std::string& line) { return line.find(reason) != std::string::npos; }))
        << JoinNames(log);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "RP2040-PICO-PC_rev_D.kicad_pcb") << name << " was written";
    }
  }
}

// A wait that lasts the run's bound ends PROCESS as one that stopped
// waiting, not as one that refused to start: it started, and waited.
TEST_F(FolderWaitWindowTest, AWaitThatRanOutSaysTheRunStoppedWaiting) {
  SetFolderWaitTimes(std::chrono::milliseconds(20), std::chrono::milliseconds(300));
  Start();
  auto* status = Widget<QLabel>("StatusBar1");
  ASSERT_TRUE(status);
  const std::filesystem::path folder = Scratch() / "jobs";
  std::filesystem::create_directories(folder);
  LockHolder holder(folder.string());
  ASSERT_TRUE(holder.Holding());
  Form1->Memo1->Lines.Clear();
  ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
  EXPECT_EQ(status->text().toStdString(), "PROCESS stopped waiting for another run (see the log)");
  EXPECT_EQ(status->text().toStdString(), CommandEndingText("PROCESS", CommandEnding::StoppedWaiting));
  const std::vector<std::string> log = Form1->Memo1->Lines.Items();
  const std::string reason = FolderLockReason(kFolderLockedError, folder.string());
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [&](const std::string& line) { return line.find(reason) != std::string::npos; }))
      << JoinNames(log);
}

}  // namespace
