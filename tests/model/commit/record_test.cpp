// A run killed in its commit leaves a record of it, and the next run that
// writes into the folder puts the earlier set back from it, whatever that
// run then does; what a live run holds is never taken from it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/commit/faults.h"
#include "model/commit/commit.h"
#include "model/commit/temporary_names.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "as_user.h"
#include "commit_rounds.h"
#include "needs_root.h"
#include "test_support.h"

namespace {

constexpr char kUndone[] = "an interrupted earlier run was undone in ";

// A file written in place whose run is killed, how, and what is done to it
// after the kill.
struct InPlaceKill {
  const char* what;
  bool colleagues;  // a colleague's file in a sticky folder, written by another user; else
                    // a file of this user's with a user attribute
  OutputStep step;
  int after_kill;  // 0: as the kill left it; 1: torn further back; 2: edited after the kill
};

class OutputRecordTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    state_ = Scratch() / "state";
    std::filesystem::create_directories(state_);
    chmod(state_.c_str(), 0777);  // a plain user's run makes its own folder in it
    const char* before = std::getenv("XDG_STATE_HOME");
    had_state_ = before != nullptr;
    if (before) state_before_ = before;
    setenv("XDG_STATE_HOME", state_.c_str(), 1);
  }
  void TearDown() override {
    if (had_state_) setenv("XDG_STATE_HOME", state_before_.c_str(), 1);
    else unsetenv("XDG_STATE_HOME");
    ActAsVfat(false);
    BoardTest::TearDown();
  }
  // The names of the hidden files in `folder` and in the state folder.
  std::vector<std::string> HiddenFiles(const std::filesystem::path& folder) {
    std::vector<std::string> hidden;
    for (const auto& place : {folder, state_ / "quorvantel"}) {
      std::error_code missing;
      for (const auto& entry : std::filesystem::directory_iterator(place, missing)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.' || place != folder) hidden.push_back(name);
      }
    }
    return hidden;
  }
  std::vector<std::string> UndoneLines() {
    std::vector<std::string> lines;
    for (const std::string& line : LogLines())
      if (line.rfind(kUndone, 0) == 0) lines.push_back(line);
    return lines;
  }
  void ExpectPutBackAfter(const InPlaceKill& c);
  bool SweepingRun();
  void ExpectLiveTemporaryKeptFromASweeper(bool own_pids);
  std::filesystem::path state_;

 private:
  bool had_state_ = false;
  std::string state_before_;
};

// The commit's lines go to the log, as the window's commands log them.
OutputCommit Logged(OutputCommit commit) {
  for (const std::string& line : commit.lines) LogLine(line);
  return commit;
}

void Write(const std::string& path, const std::string& text) {
  OutputFile out;
  ASSERT_TRUE(out.Open(path, OutputFile::Binary)) << path;
  out.Write(text);
  ASSERT_TRUE(out.Close()) << path;
}

// Runs `act` in a child; with `user`, as that user and group only. The
// child's exit status, or -1 when it was killed.
int InChild(const std::function<bool()>& act, uid_t user = 0) {
  const pid_t child = fork();
  if (child == 0) {
    if (user != 0 && !DropToUser(user, static_cast<gid_t>(user))) _exit(2);
    _exit(act() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file written in place whose run is killed before its write and between
// its write and its cut: the file then holds the new text on the earlier
// text's tail. The next run into the folder, which itself fails, puts back
// the earlier text, also of a file torn further back, with one line; a file
// edited after the kill is left and named.
void OutputRecordTest::ExpectPutBackAfter(const InPlaceKill& c) {
  constexpr uid_t kOwner = 65534, kMember = 65533;
  const std::string earlier = "earlier BOM: 62 parts, C1 C2 C3 ... U60 U61 U62\n", written = "new BOM: 40 parts\n";
  SCOPED_TRACE(c.what);
  const std::filesystem::path folder = Scratch() / "out";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const std::string file = (folder / "board.BOM").string();
  WriteFile(file, earlier);
  const uid_t writer = c.colleagues ? kMember : 0;
  if (c.colleagues) {
    ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    ASSERT_EQ(chown(file.c_str(), kOwner, kOwner), 0);
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  } else {
    ASSERT_EQ(setxattr(file.c_str(), "user.machine", "line 2", 6, 0), 0);
  }
  const int killed = InChild(
      [&] {
        FailOutputStep(c.step, 1, -SIGKILL);
        OutputRun run;
        Write(file, written);
        return Logged(run.Commit()).Written();
      },
      writer);
  ASSERT_EQ(killed, -1);
  const bool cut_short = c.step == OutputStep::Truncate;
  ASSERT_EQ(ReadFile(file), cut_short ? written + earlier.substr(written.size()) : earlier);
  std::string now = ReadFile(file);
  if (c.after_kill == 1) now = written.substr(0, 5) + earlier.substr(5);
  if (c.after_kill == 2) now = "edited by hand after the kill\n";
  if (c.after_kill) WriteFile(file, now);
  Form1->Memo1->Lines.Clear();
  const int next = InChild(
      [&] {
        OutputRun run;
        OutputFile out;
        if (!out.Open(file, OutputFile::Binary)) return false;
        out.Write("a run that fails");
        out.Close();
        EndRunWithoutOutputs();
        Logged(run.Commit());
        // The line is the child's own: it is said back by the exit status.
        const std::vector<std::string> lines = LogLines();
        const std::string expected =
            std::string(kUndone) + folder.string() + ": " +
            (c.after_kill == 2 ? "written again after it: board.BOM (its earlier text is kept as " +
                                     (folder / "board.BOM.earlier").string() + ")"
                               : "put back board.BOM");
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
                 return line.rfind(kUndone, 0) == 0;
               }) == (cut_short ? 1 : 0) &&
               (!cut_short || std::find(lines.begin(), lines.end(), expected) != lines.end());
      },
      writer);
  EXPECT_EQ(next, 0) << "the line naming what was put back";
  EXPECT_EQ(ReadFile(file), c.after_kill == 2 ? now : earlier);
  // An edited file's earlier text is the user's to take, beside it.
  if (c.after_kill == 2) EXPECT_EQ(ReadFile(file + ".earlier"), earlier);
  EXPECT_TRUE(HiddenFiles(folder).empty()) << HiddenFiles(folder).front();
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, c.colleagues ? kOwner : geteuid());
}

// A file with a user attribute, the user's own.
TEST_F(OutputRecordTest, AKilledInPlaceWriteIsPutBack) {
  for (const InPlaceKill& c : {
           InPlaceKill{"an attribute, killed before its write", false, OutputStep::Commit, 0},
           InPlaceKill{"an attribute, killed before its cut", false, OutputStep::Truncate, 0},
           InPlaceKill{"an attribute, torn further back", false, OutputStep::Truncate, 1},
           InPlaceKill{"an attribute, edited after the kill", false, OutputStep::Truncate, 2},
       })
    ExpectPutBackAfter(c);
}

// A colleague's file in a sticky folder, written by another user.
TEST_F(OutputRecordTest, AColleaguesFileKilledInPlaceIsPutBack) {
  SKIP_UNLESS_ROOT("acts as two users");
  for (const InPlaceKill& c : {
           InPlaceKill{"a colleague's file, killed before its cut", true, OutputStep::Truncate, 0},
           InPlaceKill{"a colleague's file, edited after the kill", true, OutputStep::Truncate, 2},
       })
    ExpectPutBackAfter(c);
}

// A commit of three files (two replace earlier ones, one is new) killed at
// each of its steps, with links and without: a next run that fails, or
// that writes other names, leaves the earlier set whole, byte for byte,
// nothing hidden beside it, and one line naming what was put back.
TEST_F(OutputRecordTest, AKilledRenameLoopIsPutBack) {
  const std::vector<std::string> names = {"b.PRG", "b.BOM", "b.PIK"};  // b.BOM is new
  int points = 0;
  for (const bool vfat : {false, true})
    for (const OutputStep step : {OutputStep::Commit, OutputStep::Place})
      for (int nth = 1; nth <= 3; ++nth, ++points) {
        SCOPED_TRACE((step == OutputStep::Commit ? "killed at commit step " : "killed at rename ") +
                     std::to_string(nth) + (vfat ? " without links" : ""));
        ActAsVfat(vfat);
        std::filesystem::remove_all(Scratch() / "b.BOM");
        std::filesystem::remove_all(Scratch() / "other.CSV");
        WriteFile(ScratchFile("b.PRG"), "earlier program");
        WriteFile(ScratchFile("b.PIK"), "earlier list");
        const auto before = Snapshot();
        ASSERT_EQ(InChild([&] {
                    FailOutputStep(step, nth, -SIGKILL);
                    OutputRun run;
                    for (const std::string& name : names) Write(ScratchFile(name), "killed run's " + name);
                    return Logged(run.Commit()).Written();
                  }),
                  -1);
        Form1->Memo1->Lines.Clear();
        {
          OutputRun next;
          if (nth % 2) {
            Write(ScratchFile("b.PRG"), "a run that fails");
            EndRunWithoutOutputs();
          } else {
            Write(ScratchFile("other.CSV"), "other names");
          }
          Logged(next.Commit());
        }
        std::filesystem::remove_all(Scratch() / "other.CSV");
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(HiddenFiles(Scratch()).empty()) << HiddenFiles(Scratch()).front();
        // The files before the one killed had their new text.
        std::string expected;
        if (nth >= 2) expected = "put back b.PRG";
        if (nth >= 3) expected = "put back b.PRG; removed b.BOM";
        const auto lines = UndoneLines();
        if (expected.empty()) {
          EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
          ASSERT_EQ(lines.size(), 1u);
          EXPECT_EQ(lines[0], kUndone + Scratch().string() + ": " + expected);
        }
      }
  EXPECT_EQ(points, 12);
}

// A run killed once its commit ended, while the earlier files it kept go:
// the outputs hold the new set, and the next run into the folder, which
// fails, removes what was kept without putting anything back.
TEST_F(OutputRecordTest, AKillAfterTheCommitEndedLeavesTheNewSet) {
  for (const bool vfat : {false, true}) {
    SCOPED_TRACE(vfat ? "without links" : "with links");
    ActAsVfat(vfat);
    WriteFile(ScratchFile("c.PRG"), "earlier program");
    WriteFile(ScratchFile("c.PIK"), "earlier list");
    ASSERT_EQ(InChild([&] {
                FailOutputStep(OutputStep::Ended, 1, -SIGKILL);
                OutputRun run;
                for (const char* name : {"c.PRG", "c.PIK"}) Write(ScratchFile(name), std::string("new ") + name);
                return Logged(run.Commit()).Written();
              }),
              -1);
    Form1->Memo1->Lines.Clear();
    {
      OutputRun next;
      Write(ScratchFile("c.PRG"), "a run that fails");
      EndRunWithoutOutputs();
    }
    EXPECT_EQ(ReadFile(ScratchFile("c.PRG")), "new c.PRG");
    EXPECT_EQ(ReadFile(ScratchFile("c.PIK")), "new c.PIK");
    EXPECT_TRUE(HiddenFiles(Scratch()).empty()) << HiddenFiles(Scratch()).front();
    EXPECT_TRUE(UndoneLines().empty()) << UndoneLines().front();
  }
}

// A run that writes other.PIK into the scratch folder, its sweep looking at
// the named temporaries there; whether it wrote.
bool OutputRecordTest::SweepingRun() {
  OutputRun run;
  OutputFile out;
  if (!out.Open(ScratchFile("other.PIK"), OutputFile::Binary)) return false;
  out.Write("other");
  return out.Close() && Logged(run.Commit()).Written();
}

// A live run's temporary, in a program of its own, waiting while a
// sweeping run goes (in a PID namespace of its own with `own_pids`, where
// the live run's process cannot be seen): the temporary stays, and the live
// run then commits it.
void OutputRecordTest::ExpectLiveTemporaryKeptFromASweeper(bool own_pids) {
  ActAsVfat(true);  // named temporaries, which the sweep looks at
  const std::string file = ScratchFile("b.PRG");
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t live = fork();
  if (live == 0) {
    OutputRun run;
    OutputFile out;
    if (!out.Open(file, OutputFile::Binary)) _exit(1);
    out.Write("live run's program");
    char next;
    if (!out.Close() || write(ready[1], "r", 1) != 1 || read(go[0], &next, 1) != 1) _exit(1);
    _exit(Logged(run.Commit()).Written() ? 0 : 1);
  }
  char state;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  ASSERT_EQ(HiddenFiles(Scratch()).size(), 1u);
  const int swept = !own_pids ? InChild([&] { return SweepingRun(); }) : InChild([&] {
    if (unshare(CLONE_NEWPID) != 0) return false;
    const pid_t inner = fork();  // the first process of the new namespace
    if (inner == 0) _exit(SweepingRun() ? 0 : 1);
    int status = 0;
    waitpid(inner, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  });
  EXPECT_EQ(swept, 0);
  EXPECT_EQ(ReadFile(ScratchFile("other.PIK")), "other");
  EXPECT_EQ(HiddenFiles(Scratch()).size(), 1u) << testing::PrintToString(HiddenFiles(Scratch()));
  ASSERT_EQ(write(go[1], "g", 1), 1);
  int status = 0;
  waitpid(live, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(file), "live run's program");
  for (const int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

// Another run's sweep never removes a temporary a live run holds, though
// the temporary's name carries this host and a process number that has
// ended; once its holder has let go, the next run's sweep removes it.
TEST_F(OutputRecordTest, ALiveRunsTemporaryIsKeptFromASweeper) {
  ExpectLiveTemporaryKeptFromASweeper(false);
  // A leftover under an ended process's number, locked by a live one.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  std::string left = KeptFileName(Scratch().string(), KeptFileKind::Temporary);
  const std::string own = "-" + std::to_string(getpid()) + "-";
  left.replace(left.find(own), own.size(), "-" + std::to_string(ended) + "-");
  WriteFile(left, "left");
  int lock[2];
  ASSERT_EQ(pipe(lock), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = ::open(left.c_str(), O_RDONLY);
    char go;
    if (fd < 0 || flock(fd, LOCK_EX) != 0 || read(lock[0], &go, 1) != 1) _exit(1);
    _exit(0);
  }
  usleep(100000);  // the holder has its lock
  EXPECT_EQ(InChild([&] { return SweepingRun(); }), 0);
  EXPECT_TRUE(std::filesystem::exists(left));
  ASSERT_EQ(write(lock[1], "x", 1), 1);
  waitpid(holder, nullptr, 0);
  close(lock[0]);
  close(lock[1]);
  EXPECT_EQ(InChild([&] { return SweepingRun(); }), 0);
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(HiddenFiles(Scratch()).empty()) << HiddenFiles(Scratch()).front();
}

// A copy of the program in another PID namespace cannot see the live run's
// process at all: it still keeps the temporary.
TEST_F(OutputRecordTest, ALiveRunsTemporaryIsKeptFromASweeperInAnotherPidNamespace) {
  SKIP_UNLESS_ROOT("makes a PID namespace");
  ExpectLiveTemporaryKeptFromASweeper(true);
}

// A restarted process 1 finds what its earlier life left under the very
// names it is about to make: it takes others, writes, and the leftovers of
// named temporaries go.
TEST_F(OutputRecordTest, ALeftoverOfTheSameProcessAndCounterIsPassedOver) {
  for (const bool vfat : {false, true}) {
    SCOPED_TRACE(vfat ? "without unnamed files" : "with unnamed files");
    ActAsVfat(vfat);
    const std::string next = KeptFileName(Scratch().string(), KeptFileKind::Temporary);
    const size_t counter_at = next.rfind('-') + 1;
    const unsigned long counter = std::stoul(next.substr(counter_at));
    std::vector<std::string> leftovers;
    for (unsigned long n = counter + 1; n <= counter + 8; ++n)
      for (const char* end : {".new", ".old", ".txt"}) {
        leftovers.push_back(next.substr(0, counter_at) + std::to_string(n) + end);
        WriteFile(leftovers.back(), "left by process 1 before");
      }
    WriteFile(ScratchFile("b.PRG"), "earlier");
    {
      OutputRun run;
      Write(ScratchFile("b.PRG"), "new program");
      Write(ScratchFile("b.PIK"), "new list");
      EXPECT_TRUE(Logged(run.Commit()).Written());
    }
    EXPECT_EQ(ReadFile(ScratchFile("b.PRG")), "new program");
    EXPECT_EQ(ReadFile(ScratchFile("b.PIK")), "new list");
    for (const std::string& left : leftovers) {
      const bool temporary = left.substr(left.size() - 4) == ".new";
      if (vfat && temporary) EXPECT_FALSE(std::filesystem::exists(left)) << left;
      else EXPECT_EQ(ReadFile(left), "left by process 1 before") << left;
      std::filesystem::remove(left);
    }
    EXPECT_TRUE(HiddenFiles(Scratch()).empty()) << HiddenFiles(Scratch()).front();
  }
}

// A folder so deep that an output's name fits in a path but a hidden name
// beside it does not: the commit fails and says so, the earlier file kept,
// rather than looking for a free hidden name for ever.
TEST_F(OutputRecordTest, AFolderTooDeepForAHiddenNameFailsTheCommit) {
  std::string folder = Scratch().string();
  constexpr size_t kFolderLength = PATH_MAX - 16;  // "/x.PRG" fits, ".qvtmp-…" does not
  while (folder.size() < kFolderLength) {
    const size_t part = std::min<size_t>(200, kFolderLength - folder.size() - 1);
    folder += "/" + std::string(part, 'd');
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << folder.size();
  }
  const std::string output = folder + "/x.PRG";
  WriteFile(output, "earlier program");
  OutputCommit commit;
  {
    OutputRun run;
    Write(output, "new program");
    commit = Logged(run.Commit());
  }
  EXPECT_FALSE(commit.Written());
  EXPECT_EQ(ReadFile(output), "earlier program");
}

// A commit whose second rename fails, and whose putting back fails at the
// first file: only the first file holds the new board and is named so (the
// second never took its new text). The record stays, and the next run into
// the folder puts the first file back.
TEST_F(OutputRecordTest, OnlyFilesHoldingTheNewBoardAreNamedSo) {
  const std::string first = ScratchFile("b.PRG"), second = ScratchFile("b.PIK");
  WriteFile(first, "earlier program");
  WriteFile(second, "earlier list");
  {
    OutputRun run;
    Write(first, "new program");
    Write(second, "new list");
    FailOutputStep(OutputStep::Place, 2, EIO);
    FailOutputStep(OutputStep::PutBack, 1, EIO);
    const OutputCommit commit = Logged(run.Commit());
    FailOutputStep(OutputStep::PutBack, 0, 0);
    EXPECT_FALSE(commit.Written());
    EXPECT_EQ(commit.holding_new, std::vector<std::string>{first});
    EXPECT_TRUE(commit.unsettled.empty());
  }
  EXPECT_EQ(ReadFile(first), "new program");
  EXPECT_EQ(ReadFile(second), "earlier list");
  {
    OutputRun next;
    Write(ScratchFile("other.CSV"), "other");
    EXPECT_TRUE(Logged(next.Commit()).Written());
  }
  EXPECT_EQ(ReadFile(first), "earlier program");
  EXPECT_EQ(UndoneLines(), std::vector<std::string>{kUndone + Scratch().string() + ": put back b.PRG"});
  EXPECT_TRUE(HiddenFiles(Scratch()).empty()) << HiddenFiles(Scratch()).front();
}

// An output whose new text cannot be synced to the disk (a temporary
// before it takes its name, a file written in place after its write) fails
// the commit, and every file keeps its earlier text.
TEST_F(OutputRecordTest, AnOutputThatCannotBeSyncedFailsTheCommit) {
  const std::string renamed = ScratchFile("b.PRG"), in_place = ScratchFile("b.BOM");
  WriteFile(renamed, "earlier program");
  WriteFile(in_place, "earlier bills");
  ASSERT_EQ(setxattr(in_place.c_str(), "user.machine", "line 2", 6, 0), 0);  // written in place
  for (const std::string& failing : {renamed, in_place}) {
    SCOPED_TRACE(failing);
    OutputRun run;
    Write(renamed, "new program");
    Write(in_place, "new bills");
    FailOutputStep(OutputStep::Sync, failing == renamed ? 1 : 2, EIO);
    const OutputCommit commit = Logged(run.Commit());
    FailOutputStep(OutputStep::Sync, 0, 0);
    EXPECT_FALSE(commit.Written());
    ASSERT_EQ(commit.failed.size(), 1u);
    EXPECT_EQ(commit.failed[0].path, failing);
    EXPECT_EQ(commit.failed[0].error, EIO);
    EXPECT_EQ(ReadFile(renamed), "earlier program");
    EXPECT_EQ(ReadFile(in_place), "earlier bills");
  }
  EXPECT_TRUE(HiddenFiles(Scratch()).empty()) << HiddenFiles(Scratch()).front();
}

// A folder this user may write to but not list (0300): while one program
// stands still in its commit, after its first rename, a second one
// committing the same names waits for it, so the folder holds one whole
// set after each round.
TEST_F(OutputRecordTest, TwoProgramsInAFolderThatCannotBeListedNeverMix) {
  const uid_t user = geteuid() == 0 ? 65534 : 0;
  const std::filesystem::path folder = Scratch() / "drop";
  std::filesystem::create_directory(folder);
  if (user) ASSERT_EQ(chown(folder.c_str(), user, user), 0);
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back((folder / ("b" + std::to_string(i) + ".PRG")).string());
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_EQ(chmod(folder.c_str(), 0300), 0);
    const std::string wrong = CommitRoundWithTheFirstStopped(
        names, OutputStep::Place, 2,
        [&](int) { return !user || (setresgid(user, user, user) == 0 && setresuid(user, user, user) == 0); },
        [](int program) { return std::string(program ? "B" : "A"); });
    EXPECT_EQ(wrong, "") << "round " << round;
    chmod(folder.c_str(), 0700);
    const std::string first = ReadFile(names[0]);
    for (const std::string& name : names) ASSERT_EQ(ReadFile(name), first) << "round " << round << " " << name;
    EXPECT_TRUE(HiddenFiles(folder).empty()) << HiddenFiles(folder).front();
  }
}

}  // namespace
