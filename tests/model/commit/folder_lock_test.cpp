// One run at a time commits into a folder, whoever runs it and whatever it
// may create there; a lock another run holds is waited for a bounded time
// with a line, and nothing under a lock's or a record's name that is not a
// regular file is ever waited on.
#include "model/commit/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/window_command.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/name_list.h"
#include "model/text_file.h"
#include "outputs/output_common.h"
#include "as_user.h"
#include "commit_rounds.h"
#include "needs_root.h"
#include "stepped_wait_clock.h"
#include "test_support.h"

namespace {

using std::chrono::milliseconds;

// Short enough for a test, long enough that a free lock is never refused.
constexpr milliseconds kNotice{20}, kBound{400};

class FolderLockTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SetFolderWaitTimes(kNotice, kBound);
    const char* before = std::getenv("XDG_STATE_HOME");
    had_state_ = before != nullptr;
    if (before) state_before_ = before;
    std::filesystem::create_directories(Scratch() / "state");
    setenv("XDG_STATE_HOME", (Scratch() / "state").c_str(), 1);
  }
  void TearDown() override {
    SetFolderWaitTimes({}, {});
    SetFolderWaitObserver({});
    if (had_state_) setenv("XDG_STATE_HOME", state_before_.c_str(), 1);
    else unsetenv("XDG_STATE_HOME");
    BoardTest::TearDown();
  }
  // A folder of outputs with an earlier set in it.
  std::string OutputFolder() {
    const std::filesystem::path folder = Scratch() / "out";
    std::filesystem::create_directories(folder);
    for (const char* name : {"board.PRG", "board.PIK"}) WriteFile((folder / name).string(), "earlier set");
    return folder.string();
  }
  void ExpectNotWaitedOn(const std::string& name, mode_t kind);
  static std::string AsLockFileUser(const std::string& folder, const std::function<std::string()>& act);
  static std::vector<std::string> HiddenIn(const std::string& folder) {
    std::vector<std::string> hidden;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string()[0] == '.') hidden.push_back(entry.path().filename().string());
    return hidden;
  }

 private:
  bool had_state_ = false;
  std::string state_before_;
};

// A wait without end would hang the suite: an alarm ends the test binary
// instead (a test of a wait that must end runs under one).
class EndsWithin {
 public:
  explicit EndsWithin(unsigned seconds) { alarm(seconds); }
  ~EndsWithin() { alarm(0); }
  EndsWithin(const EndsWithin&) = delete;
  EndsWithin& operator=(const EndsWithin&) = delete;
};

// Writes the set's two files in one run, as a window command's writer
// does (a file that cannot be opened is logged), and commits them: true
// when they took their names.
bool WriteSet(const std::string& folder, const std::string& text) {
  bool written = false;
  RunWindowCommand([&] {
    for (const char* name : {"board.PRG", "board.PIK"}) {
      OutputFile out;
      if (!OpenOutputOrLog(out, folder + "/" + name, OutputFile::Binary)) return;
      out.Write(text);
      if (!out.Close()) return;
    }
    written = CommitCommandOutputs();
  });
  return written;
}

bool HoldsSet(const std::string& folder, const std::string& text) {
  return ReadFile(folder + "/board.PRG") == text && ReadFile(folder + "/board.PIK") == text;
}

// A pipe, a folder, a device or a link under the lock file's name, or a
// pipe under the record's names (the record of this user's commit, and of
// one that ended): none is opened to wait on, so the run ends (a stuck
// one is ended by an alarm, and fails the test), writes its set or fails
// with a line naming that file, and leaves it as it was. A pipe there
// would hold an open, or a read, for ever. Here with `kind` (S_IFIFO,
// S_IFDIR, S_IFCHR or S_IFLNK to a pipe) under `name`.
void FolderLockTest::ExpectNotWaitedOn(const std::string& name, mode_t kind) {
  std::filesystem::remove_all(Scratch() / "out");
  const std::string folder = OutputFolder(), path = folder + "/" + name, pipe = Scratch().string() + "/pipe";
  std::filesystem::remove(pipe);
  switch (kind) {
    case S_IFIFO: ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); break;
    case S_IFDIR: ASSERT_EQ(mkdir(path.c_str(), 0777), 0); break;
    case S_IFCHR: ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); break;  // /dev/null
    case S_IFLNK:
      ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
      ASSERT_EQ(symlink(pipe.c_str(), path.c_str()), 0);
      break;
  }
  const std::string said = InChild([&] {
    alarm(20);
    if (WriteSet(folder, "new set")) return std::string("written");
    std::string lines;
    for (const std::string& line : LogLines()) lines += line + "\n";
    return "not written:\n" + lines;
  });
  if (said != "written" && said.rfind("not written:\n", 0) != 0) {
    ADD_FAILURE() << "the run did not end: " << said;
    return;
  }
  if (said == "written") {
    EXPECT_TRUE(HoldsSet(folder, "new set"));
  } else {
    EXPECT_NE(said.find(path), std::string::npos) << said;
  }
  struct stat left {};
  EXPECT_EQ(lstat(path.c_str(), &left), 0) << "gone";
  EXPECT_EQ(left.st_mode & S_IFMT, kind);
}

TEST_F(FolderLockTest, NothingButAFileUnderALockOrRecordNameIsWaitedOn) {
  const std::string uid = std::to_string(geteuid());
  const struct Case {
    const char* what;
    std::string name;
    mode_t kind;
  } cases[] = {
      {"a pipe as the lock", ".qvlock", S_IFIFO},
      {"a folder as the lock", ".qvlock", S_IFDIR},
      {"a link to a pipe as the lock", ".qvlock", S_IFLNK},
      {"a pipe as the record", ".qvjournal-" + uid, S_IFIFO},
      {"a pipe as the ended record", ".qvjournal-" + uid + ".ended", S_IFIFO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNotWaitedOn(c.name, c.kind);
  }
}

TEST_F(FolderLockTest, ADeviceUnderTheLockNameIsNotWaitedOn) {
  SKIP_UNLESS_ROOT("makes a device file");
  ExpectNotWaitedOn(".qvlock", S_IFCHR);
}

// The locks of two runs into one folder, taken as FolderLocks: another
// run's lock on the folder itself or on its `.qvlock` (another user's file
// that a killed run left) is waited for to the bound, with the observer
// told which folder, and then not taken, with the words for the line; a
// stop from the observer ends the wait at once. A pipe under the lock
// file's name is passed over and the folder's own lock still excludes.
// A free folder is locked, and no entry stays once the locks go.
TEST_F(FolderLockTest, AnotherRunsLockIsWaitedForWithinTheBound) {
  const EndsWithin ends(60);
  const struct Case {
    const char* what;
    bool hold_folder;
    bool hold_lock_file;
    bool lock_file_is_pipe;
    bool observer_stops;
    int error;  // 0: held
  } cases[] = {
      {"the folder held", true, false, false, false, kFolderLockedError},
      {"its lock file held", false, true, false, false, kFolderLockedError},
      {"the folder held, a pipe as its lock file", true, false, true, false, kFolderLockedError},
      {"the folder held, the wait stopped", true, false, false, true, kFolderWaitStoppedError},
      {"nothing held, a pipe as its lock file", false, false, true, false, 0},
      {"nothing held", false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "out");
    const std::string folder = OutputFolder(), lock_file = folder + "/.qvlock";
    if (c.lock_file_is_pipe) {
      ASSERT_EQ(mkfifo(lock_file.c_str(), 0666), 0);
    }
    if (c.hold_lock_file) {
      WriteFile(lock_file, "");
      if (geteuid() == 0) {
        ASSERT_EQ(chown(lock_file.c_str(), kNobody, kNobodyGroup), 0);
      }
    }
    FolderId id;
    ASSERT_TRUE(GetFolderId(folder, id));
    std::vector<FolderWait> seen;
    SetFolderWaitObserver([&](const FolderWait& wait) {
      seen.push_back(wait);
      return !(c.observer_stops && wait.step == FolderWaitStep::Lasts);
    });
    LockHolder holder(c.hold_folder ? folder : lock_file);
    if (c.hold_folder || c.hold_lock_file) {
      ASSERT_TRUE(holder.Holding());
    }
    {
      const FolderLocks locks({{id, folder}});
      EXPECT_EQ(locks.Held(), c.error == 0);
      EXPECT_EQ(locks.Error(), c.error);
      if (c.error) {
        EXPECT_EQ(locks.RefusedFolder(), folder);
        EXPECT_EQ(locks.Refusal(), FolderLockReason(c.error, folder));
        EXPECT_NE(locks.Refusal().find("the folder " + folder), std::string::npos) << locks.Refusal();
        // Told which folder: once before the wait, then after the notice
        // (the first time flagged), and once at its end.
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen.front().step, FolderWaitStep::Begins);
        EXPECT_EQ(seen[1].step, FolderWaitStep::Lasts);
        EXPECT_TRUE(seen[1].first);
        EXPECT_EQ(seen.back().step, FolderWaitStep::Ends);
        for (const FolderWait& wait : seen) EXPECT_EQ(wait.folder, folder);
        if (c.observer_stops) {
          EXPECT_EQ(seen.size(), 3u);
        }
      } else {
        EXPECT_TRUE(seen.empty());
      }
    }
    // The pipe is left as it was; a made lock file goes with its lock.
    struct stat left {};
    if (c.lock_file_is_pipe) {
      EXPECT_TRUE(lstat(lock_file.c_str(), &left) == 0 && S_ISFIFO(left.st_mode));
    }
    if (!c.lock_file_is_pipe && !c.hold_lock_file) {
      EXPECT_NE(lstat(lock_file.c_str(), &left), 0);
    }
    SetFolderWaitObserver({});
  }
}

// Another user's run holding the output folder locked (one who may only
// read it can): this user's run waits at most the bound, says after the
// notice which folder it waits for, and then writes nothing, its last
// lines naming the folder and that another run holds it.
TEST_F(FolderLockTest, ALockHeldByAnotherRunEndsTheRunWithALine) {
  const EndsWithin ends(60);
  const std::string folder = OutputFolder();
  LockHolder holder(folder);
  ASSERT_TRUE(holder.Holding());
  EXPECT_FALSE(WriteSet(folder, "new set"));
  EXPECT_TRUE(HoldsSet(folder, "earlier set"));
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), FolderWaitLine(folder)), lines.end()) << JoinNames(lines);
  const std::string reason = FolderLockReason(kFolderLockedError, folder);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(reason) != std::string::npos; }))
      << JoinNames(lines);
  EXPECT_TRUE(HiddenIn(folder).empty()) << JoinNames(HiddenIn(folder));
}

// How long a refusal's line says the run waited: the duration in "all the
// 1.2 s this run waited", in milliseconds; -1 when it says none.
long long SaidWait(const std::string& line) {
  const size_t at = line.find("all the ");
  if (at == std::string::npos) return -1;
  const std::string said = line.substr(at + 8);
  const double number = std::strtod(said.c_str(), nullptr);
  const size_t unit = said.find(' ');
  if (unit == std::string::npos) return -1;
  return said.compare(unit + 1, 2, "ms") == 0 ? static_cast<long long>(number)
                                              : static_cast<long long>(number * 1000);
}

// Two folders that other runs hold, one run writing several outputs into
// them through the start check, the opens and the commit, by unnamed
// temporaries and by named ones (which lock their folder each to be
// made): the run waits once, and its waits together last the bound, not
// a bound each; it writes nothing, and the line of its refusal says how
// long it truly waited.
TEST_F(FolderLockTest, AHeldFolderCostsOneWaitPerRun) {
  const EndsWithin ends(60);
  constexpr milliseconds kRunBound{1000};
  SetFolderWaitTimes(kNotice, kRunBound);
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporaries" : "unnamed temporaries");
    ActAsVfat(named);
    std::filesystem::remove_all(Scratch() / "out");
    std::filesystem::remove_all(Scratch() / "second");
    const std::string first = OutputFolder(), second = (Scratch() / "second").string();
    std::filesystem::create_directories(second);
    const std::vector<std::string> outputs = {first + "/board.PRG", first + "/board.PIK", second + "/board.BOM",
                                              second + "/board.CSV"};
    WriteFile(outputs[2], "earlier set");
    LockHolder hold_first(first), hold_second(second);
    ASSERT_TRUE(hold_first.Holding() && hold_second.Holding());
    int waits = 0;
    SetFolderWaitObserver([&](const FolderWait& wait) {
      waits += wait.step == FolderWaitStep::Begins;
      return true;
    });
    std::vector<int> errors;
    const SteppedWaitClock clock;
    OutputCommit commit;
    {
      OutputRun run;
      for (const std::string& output : outputs) {
        int error = 0;
        if (!CanOpenOutput(output, error)) errors.push_back(error);
      }
      for (const std::string& output : outputs) {
        OutputFile out;
        if (!out.Open(output, OutputFile::Binary)) {
          errors.push_back(out.OpenError());
          continue;
        }
        out.Write("new set");
        out.Close();
      }
      commit = run.Commit();
    }
    SetFolderWaitObserver({});
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(clock.Waited(), kRunBound);
    EXPECT_FALSE(commit.Written());
    EXPECT_TRUE(HoldsSet(first, "earlier set"));
    EXPECT_EQ(ReadFile(outputs[2]), "earlier set");
    EXPECT_FALSE(std::filesystem::exists(outputs[3]));
    ASSERT_FALSE(errors.empty());
    for (const int error : errors) EXPECT_EQ(error, kFolderLockedError);
    // The line names the folder waited for, and the time truly waited.
    const std::string line = FolderLockReason(kFolderLockedError, first);
    EXPECT_NE(line.find("the folder " + first), std::string::npos) << line;
    EXPECT_EQ(SaidWait(line), kRunBound.count()) << line;
    EXPECT_EQ(OpenFailureLine(outputs[0], kFolderLockedError).find("board.PRG"), std::string::npos);
  }
  ActAsVfat(false);
}

// A wait that ends with the lock spends part of the bound: when the run's
// commit then finds another of its folders held, it waits only the rest,
// and the line of that refusal says how long the run truly waited for
// that folder.
TEST_F(FolderLockTest, ARefusalSaysHowLongTheRunTrulyWaited) {
  const EndsWithin ends(60);
  constexpr milliseconds kRunBound{1000}, kFirstWait{400};
  SetFolderWaitTimes(kNotice, kRunBound);
  const std::string first = OutputFolder(), second = (Scratch() / "second").string();
  std::filesystem::create_directories(second);
  std::optional<LockHolder> hold_first, hold_second;
  hold_first.emplace(first);
  ASSERT_TRUE(hold_first->Holding());
  const SteppedWaitClock clock;
  // The first folder's holder ends its run after a while.
  std::optional<milliseconds> before_second;  // the run's waits before it waited for the second folder
  SetFolderWaitObserver([&](const FolderWait& wait) {
    if (wait.folder == first && hold_first && clock.Waited() >= kFirstWait) hold_first.reset();
    if (wait.folder == second && wait.step == FolderWaitStep::Begins && !before_second) before_second = clock.Waited();
    return true;
  });
  OutputCommit commit;
  {
    OutputRun run;
    for (const std::string& name : {first + "/board.PRG", second + "/board.BOM"}) {
      OutputFile out;
      EXPECT_TRUE(out.Open(name, OutputFile::Binary));
      out.Write("new set");
      EXPECT_TRUE(out.Close());
    }
    // Another run takes the second folder before this one commits.
    hold_second.emplace(second);
    ASSERT_TRUE(hold_second->Holding());
    commit = run.Commit();
  }
  SetFolderWaitObserver({});
  EXPECT_FALSE(commit.Written());
  EXPECT_TRUE(HoldsSet(first, "earlier set"));
  ASSERT_TRUE(before_second.has_value()) << "the second folder was not waited for";
  EXPECT_GE(*before_second, kFirstWait);
  EXPECT_EQ(clock.Waited(), kRunBound);
  const std::string line = FolderLockReason(kFolderLockedError, second);
  EXPECT_NE(std::find(commit.lines.begin(), commit.lines.end(), line), commit.lines.end()) << JoinNames(commit.lines);
  EXPECT_EQ(SaidWait(line), (kRunBound - *before_second).count()) << line;
}

// Runs `act` in a child as a user who may add files to `folder` and search
// it but not read it (0300), whose runs lock only the folder's `.qvlock`:
// as root nobody, whose folder it is made; else this user.
std::string FolderLockTest::AsLockFileUser(const std::string& folder, const std::function<std::string()>& act) {
  const bool root = geteuid() == 0;
  if (root && chown(folder.c_str(), kNobody, kNobodyGroup) != 0) return "cannot give the folder to nobody";
  if (chmod(folder.c_str(), 0300) != 0) return "cannot make the folder unreadable";
  const std::string said = InChild([&] {
    if (root && !DropToUser(kNobody, kNobodyGroup)) return std::string("cannot become nobody");
    return act();
  });
  chmod(folder.c_str(), 0700);  // so that the scratch folder can be removed
  return said;
}

// A run holds the folder's `.qvlock` only while that name leads to the
// file it locked. The first run lets go while the second waits on its
// lock file (removing the name first, as every run does), and maybe
// another run makes the name anew at once and holds it; or the name is
// removed by hand while held, made anew by the second run, and then the
// first lets go. The second run then holds the file under the name, or
// waits for the one who does; a third run is kept out. Were the second to
// hold the first's nameless file, another run would make a new one and
// both would write into the folder at once; were the first to remove the
// second's file as it lets go, a third run would.
TEST_F(FolderLockTest, TheLockFileHeldIsTheOneItsNameLeadsTo) {
  const EndsWithin ends(60);
  const struct Case {
    const char* what;
    bool removed_by_hand;
    bool made_anew_by_another;
  } cases[] = {
      {"removed by its holder as it lets go", false, false},
      {"removed by its holder as it lets go, and made anew by another run", false, true},
      {"removed by hand while held, and made anew by this run", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "out");
    const std::string folder = OutputFolder(), lock_file = folder + "/.qvlock";
    FolderId id;
    ASSERT_TRUE(GetFolderId(folder, id));
    const std::vector<std::pair<FolderId, std::string>> locked = {{id, folder}};
    // The runs, as that user; what went wrong, or "".
    const auto runs = [&]() -> std::string {
      const SteppedWaitClock clock;
      std::optional<FolderLocks> first, another;
      first.emplace(locked);
      if (!first->Held()) return "the first run did not lock the folder";
      if (c.removed_by_hand && unlink(lock_file.c_str()) != 0) return "cannot remove the lock file";
      SetFolderWaitObserver([&](const FolderWait& wait) {
        if (wait.step != FolderWaitStep::Begins || !first) return true;
        first.reset();
        if (c.made_anew_by_another) another.emplace(locked);
        return true;
      });
      const FolderLocks second(locked);
      SetFolderWaitObserver({});
      const bool waited = !first;
      if (waited == c.removed_by_hand)
        return waited ? "the second run waited for a free name" : "the second run did not wait";
      first.reset();  // removed by hand: the first lets go only now
      if (another) {
        if (!another->Held()) return "the other run did not lock the folder";
        return second.Held() ? "the second run locked the folder that another run holds" : "";
      }
      if (!second.Held()) return "the second run did not lock the folder";
      struct stat named {};
      if (lstat(lock_file.c_str(), &named) != 0) return "the lock file's name is gone";
      const FolderLocks third(locked, {}, nullptr, false);
      return third.Held() ? "a third run locked the folder that the second holds" : "";
    };
    EXPECT_EQ(AsLockFileUser(folder, runs), "");
  }
}

// A run that locks a file itself (where no lock of its folder can be had)
// while another run holds it, which then gives the name a new file by a
// rename, as a commit does, and lets go: the waiting run locks the new
// file, not the old one no name leads to, so a third run is kept out. The
// third runs on a thread of its own, as another run: a thread passes over
// a file that its own locks hold already.
TEST_F(FolderLockTest, AFileGivenANewTextByARenameWhileWaitedOnIsLockedAnew) {
  const EndsWithin ends(60);
  const std::string folder = OutputFolder(), file = folder + "/board.PRG", fresh = folder + "/board.new";
  WriteFile(fresh, "new set");
  std::optional<LockHolder> first;
  first.emplace(file);
  ASSERT_TRUE(first->Holding());
  SetFolderWaitObserver([&](const FolderWait& wait) {
    if (wait.step == FolderWaitStep::Begins && first) {
      EXPECT_EQ(rename(fresh.c_str(), file.c_str()), 0);
      first.reset();
    }
    return true;
  });
  const FolderLocks second({}, {file});
  SetFolderWaitObserver({});
  ASSERT_FALSE(first.has_value()) << "the second run did not wait for the first";
  ASSERT_TRUE(second.Held());
  bool third_held = true;
  std::thread([&] { third_held = FolderLocks({}, {file}, nullptr, false).Held(); }).join();
  EXPECT_FALSE(third_held) << "a third run locked the file the second holds";
}

// A run's output folder moved aside (mv) after its files were opened, and
// a new folder made at its path: the run's commit still locks the folder
// it writes into, which it holds open, not the one the path leads to now.
// Another run holding the moved folder is waited for, and this run writes
// nothing there.
TEST_F(FolderLockTest, AFolderMovedDuringTheRunIsLockedWhereItIs) {
  const EndsWithin ends(60);
  const std::string folder = OutputFolder(), moved = (Scratch() / "moved").string();
  const SteppedWaitClock clock;
  std::optional<LockHolder> other_run;
  OutputCommit commit;
  {
    OutputRun run;
    for (const char* name : {"/board.PRG", "/board.PIK"}) {
      OutputFile out;
      ASSERT_TRUE(out.Open(folder + name, OutputFile::Binary));
      out.Write("new set");
      ASSERT_TRUE(out.Close());
    }
    ASSERT_EQ(rename(folder.c_str(), moved.c_str()), 0);
    std::filesystem::create_directory(folder);
    other_run.emplace(moved);
    ASSERT_TRUE(other_run->Holding());
    commit = run.Commit();
  }
  EXPECT_FALSE(commit.Written());
  EXPECT_EQ(clock.Waited(), kBound);
  const std::string refusal = FolderLockReason(kFolderLockedError, folder);
  EXPECT_NE(std::find(commit.lines.begin(), commit.lines.end(), refusal), commit.lines.end())
      << JoinNames(commit.lines);
  EXPECT_TRUE(HoldsSet(moved, "earlier set"));
}

// Makes this process `uid` (its own group only) with a state folder of its
// own under `states`.
bool BecomeUserWithState(uid_t uid, const std::filesystem::path& states) {
  const std::filesystem::path state = states / std::to_string(uid);
  std::error_code error;
  std::filesystem::create_directories(state, error);
  return chown(state.c_str(), uid, uid) == 0 && setenv("XDG_STATE_HOME", state.c_str(), 1) == 0 &&
         DropToUser(uid, uid);
}

// A lead's folder that one user may add files to and another may not (its
// outputs 0666, which the other writes in place): two runs of theirs at
// once, the first stopped inside its commit after its first file took
// its new text, never leave a mixed set, whichever of them goes first:
// both lock the folder itself, whatever each may create in it.
TEST_F(FolderLockTest, TwoUsersWithDifferentRightsNeverMixTheirSets) {
  SKIP_UNLESS_ROOT("acts as two users");
  SetFolderWaitTimes({}, {});  // the stopped run holds its lock for a while
  constexpr uid_t kLead = 41001, kColleague = 41002;
  const std::filesystem::path folder = Scratch() / "lead";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(chown(folder.c_str(), kLead, kLead), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  const std::vector<std::string> names = {(folder / "board.PRG").string(), (folder / "board.BOM").string(),
                                          (folder / "board.PIK").string()};
  for (const std::string& name : names) {
    WriteFile(name, "lead's start");
    ASSERT_EQ(chown(name.c_str(), kLead, kLead), 0);
    ASSERT_EQ(chmod(name.c_str(), 0666), 0);
  }
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    const uid_t users[2] = {round % 2 ? kColleague : kLead, round % 2 ? kLead : kColleague};
    const std::string wrong = CommitRoundWithTheFirstStopped(
        names, OutputStep::Commit, 2,
        [&](int program) { return BecomeUserWithState(users[program], Scratch() / "states"); },
        [&](int program) { return "round " + std::to_string(round) + " of user " + std::to_string(users[program]); });
    EXPECT_EQ(wrong, "") << "round " << round;
    const std::string first = ReadFile(names[0]);
    for (const std::string& name : names) ASSERT_EQ(ReadFile(name), first) << "round " << round << " " << name;
    EXPECT_TRUE(HiddenIn(folder.string()).empty()) << JoinNames(HiddenIn(folder.string()));
  }
}

// A folder whose names cannot be synced to the disk (EIO: a failing disk,
// a pulled stick) at any of the commit's folder syncs fails the commit as
// a failed sync of an output does: it says so, and the earlier set is
// kept, for a file renamed in and for one written in place.
TEST_F(FolderLockTest, AFailingFolderSyncFailsTheCommit) {
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "written in place" : "renamed");
    std::filesystem::remove_all(Scratch() / "out");
    const std::string folder = OutputFolder(), fresh = folder + "/board.BOM";
    if (in_place) {
      ASSERT_EQ(setxattr((folder + "/board.PRG").c_str(), "user.machine", "line 2", 6, 0), 0);
    }
    int met = 0;
    for (int nth = 1; nth < 20; ++nth) {
      SCOPED_TRACE("failing folder sync " + std::to_string(nth));
      for (const char* name : {"/board.PRG", "/board.PIK"}) WriteFile(folder + name, "earlier set");
      std::filesystem::remove(fresh);
      OutputCommit commit;
      {
        OutputRun run;
        for (const std::string& name : {folder + "/board.PRG", folder + "/board.PIK", fresh}) {
          OutputFile out;
          ASSERT_TRUE(out.Open(name, OutputFile::Binary));
          out.Write("new set");
          ASSERT_TRUE(out.Close());
        }
        FailOutputStep(OutputStep::FolderSync, nth, EIO);
        commit = run.Commit();
      }
      const bool failed_sync = !OutputFaultArmed(OutputStep::FolderSync);
      FailOutputStep(OutputStep::FolderSync, 0, 0);
      if (!failed_sync) {
        // Past the commit's last folder sync: the set is written.
        EXPECT_TRUE(commit.Written());
        EXPECT_TRUE(HoldsSet(folder, "new set"));
        break;
      }
      ++met;
      EXPECT_FALSE(commit.Written());
      EXPECT_TRUE(HoldsSet(folder, "earlier set"));
      EXPECT_FALSE(std::filesystem::exists(fresh));
    }
    // The record's, the kept files' and the renamed names' syncs at least.
    EXPECT_GE(met, 3);
  }
}

}  // namespace
