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
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "app/window_command.h"
#include "as_user.h"
#include "gui/log_view.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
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

// Writes each (path, text) in one run of a child process and commits it;
// with `killed`, the child is killed once every folder's files took their
// texts, before the set's end. The child's status: 0 when all went so.
int CommitInChild(const std::vector<std::pair<std::string, std::string>>& files, bool killed) {
  const pid_t child = fork();
  if (child == 0) {
    if (killed) FailOutputStep(OutputStep::FolderSync, 13, -SIGKILL);  // both folders' files renamed
    OutputRun run;
    for (const auto& [path, text] : files) {
      OutputFile out;
      if (!out.Open(path, OutputFile::Binary)) _exit(1);
      out.Write(text);
      if (!out.Close()) _exit(1);
    }
    _exit(run.Commit().Written() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return killed ? (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 1) : WEXITSTATUS(status);
}

// Stop pressed while PROCESS waits for the other folder of a killed set,
// which another run holds, after putting back its own folder: the run
// stops as at a wait for its own folder. That put-back stays and is
// logged, the log says the other folder's wait was stopped, no output is
// written, and the status bar says PROCESS stopped.
TEST_F(FolderWaitWindowTest, AStopWhileASetsOtherFolderIsWaitedForStopsTheRun) {
  SetFolderWaitTimes(std::chrono::milliseconds(20), std::chrono::milliseconds(20000));
  const std::filesystem::path jobs = Scratch() / "jobs", state = Scratch() / "state";
  std::filesystem::create_directories(jobs);
  std::filesystem::create_directories(state);
  // The runs' state folder, this test's own while it lasts.
  struct StateHome {
    explicit StateHome(const std::string& path) {
      if (const char* was = getenv("XDG_STATE_HOME")) before = was;
      setenv("XDG_STATE_HOME", path.c_str(), 1);
    }
    ~StateHome() {
      if (before) setenv("XDG_STATE_HOME", before->c_str(), 1);
      else unsetenv("XDG_STATE_HOME");
    }
    std::optional<std::string> before;
  } state_home(state.string());
  // The other folder is waited for only where it comes after the run's in
  // the one order of locks (device, inode).
  const auto order = [](const std::filesystem::path& folder) {
    struct stat info {};
    stat(folder.c_str(), &info);
    return std::make_pair(info.st_dev, info.st_ino);
  };
  std::filesystem::path share;
  for (int n = 0; n < 20 && (share.empty() || order(share) < order(jobs)); ++n) {
    share = Scratch() / ("share-" + std::to_string(n));
    std::filesystem::create_directories(share);
  }
  if (order(share) < order(jobs)) GTEST_SKIP() << "no folder made here comes after the output folder in the order";
  const auto set = [&](const std::string& which) {
    return std::vector<std::pair<std::string, std::string>>{{(jobs / "b.PRG").string(), which},
                                                            {(share / "b.PIK").string(), which}};
  };
  ASSERT_EQ(CommitInChild(set("earlier"), false), 0);
  ASSERT_EQ(CommitInChild(set("killed"), true), 0);
  ASSERT_EQ(ReadFile((jobs / "b.PRG").string()), "killed");
  MainWindow& window = Start();
  auto* stop = Widget<QPushButton>("WaitStop");
  auto* status = Widget<QLabel>("StatusBar1");
  ASSERT_TRUE(stop && status);
  LockHolder holder(share.string());
  ASSERT_TRUE(holder.Holding());
  bool stopped = false;
  QTimer during;
  during.setInterval(5);
  QObject::connect(&during, &QTimer::timeout, [&] {
    if (stopped || !stop->isVisible() || status->text().toStdString() != FolderWaitLine(share.string())) return;
    stopped = true;
    QTest::mouseClick(stop, Qt::LeftButton);
  });
  during.start();
  Form1->Memo1->Lines.Clear();
  ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
  during.stop();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(status->text().toStdString(), CommandEndingText("PROCESS", CommandEnding::Stopped));
  const std::vector<std::string> log = Form1->Memo1->Lines.Items();
  const auto logged = [&](const std::string& words) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.find(words) != std::string::npos; });
  };
  EXPECT_TRUE(logged("an interrupted earlier run was undone in " + jobs.string() + ": put back b.PRG")) << JoinNames(log);
  EXPECT_TRUE(logged(FolderLockReason(kFolderWaitStoppedError, share.string()))) << JoinNames(log);
  EXPECT_TRUE(logged("no outputs were written")) << JoinNames(log);
  EXPECT_EQ(ReadFile((jobs / "b.PRG").string()), "earlier");
  EXPECT_EQ(ReadFile((share / "b.PIK").string()), "killed");
  for (const auto& entry : std::filesystem::directory_iterator(jobs)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "RP2040-PICO-PC_rev_D.kicad_pcb" || name == "b.PRG") << name << " was written";
  }
}

}  // namespace
