// A folder's other users can neither steer a run nor stop it: a colleague
// who may only search a lead's folder writes its files in place, two users
// into such a folder never mix their sets, a file another user puts under
// one of the run's record names while it commits neither fails the commit
// nor leaves a record behind, another user's lock file stays theirs, and a
// put-back of a killed commit excludes another user's commit there, while
// one inside this run's own commit shares that commit's locks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "as_user.h"
#include "commit_rounds.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/name_list.h"
#include "needs_root.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

constexpr uid_t kLead = 41001, kUser = 41002, kColleague = 41003;
const char* const kNames[] = {"board.PRG", "board.BOM", "board.PIK"};

class SharedFolderTest : public BoardTest {
 protected:
  void TearDown() override {
    for (int step = 0; step < static_cast<int>(OutputStep::Count); ++step)
      FailOutputStep(static_cast<OutputStep>(step), 0, 0);
    BoardTest::TearDown();
  }
  // A folder under the scratch folder with this owner, group and mode.
  std::string Folder(const std::string& name, uid_t owner, gid_t group, mode_t bits) {
    const std::filesystem::path folder = Scratch() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_EQ(chown(folder.c_str(), owner, group), 0);
    EXPECT_EQ(chmod(folder.c_str(), bits), 0);
    return folder.string();
  }
  // The state folder of `user`, the user's own.
  std::string StateOf(uid_t user) {
    const std::filesystem::path state = Scratch() / "states" / std::to_string(user);
    std::filesystem::create_directories(state);
    EXPECT_EQ(chown(state.c_str(), user, user), 0);
    return state.string();
  }
  // The set's paths in `folder`.
  static std::vector<std::string> SetIn(const std::string& folder) {
    std::vector<std::string> paths;
    for (const char* name : kNames) paths.push_back(folder + "/" + name);
    return paths;
  }
  static std::vector<std::pair<std::string, std::string>> SetOf(const std::string& folder, const std::string& text) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& path : SetIn(folder)) files.push_back({path, text});
    return files;
  }
  static void WriteSet(const std::string& folder, const std::string& text, uid_t owner, mode_t bits) {
    for (const std::string& path : SetIn(folder)) {
      WriteFile(path, text);
      EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
      EXPECT_EQ(chmod(path.c_str(), bits), 0);
    }
  }
  static std::string SetHeld(const std::string& folder) {
    std::string held;
    for (const std::string& path : SetIn(folder)) held += ReadFile(path) + ";";
    return held;
  }
  static std::string Whole(const std::string& text) { return text + ";" + text + ";" + text + ";"; }
};

// A lead's folder of mode 0711 or 0751 that a colleague may only search,
// its outputs 0666: the colleague writes them in place, they keep their
// owner and bits, and nothing is left in the folder; a commit of the
// colleague's that fails at its second file leaves the lead's set.
TEST_F(SharedFolderTest, AFolderThisUserMayOnlySearchIsWrittenInPlace) {
  SKIP_UNLESS_ROOT("the folder is another user's");
  for (const mode_t bits : {0711, 0751}) {
    SCOPED_TRACE(bits == 0711 ? "0711" : "0751");
    const std::string folder = Folder("lead", kLead, kLead, bits);
    WriteSet(folder, "lead's set", kLead, 0666);
    const std::string state = StateOf(kUser);
    RunEnd failed = RunInChild(kUser, state, [&] {
      return WriteOutputs(SetOf(folder, "cut short"), [] { FailOutputStep(OutputStep::Commit, 2, EIO); });
    });
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(SetHeld(folder), Whole("lead's set"));
    RunEnd written = RunInChild(kUser, state, [&] { return WriteOutputs(SetOf(folder, "colleague's set")); });
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(SetHeld(folder), Whole("colleague's set"));
    for (const auto& [name, file] : VisibleFiles(folder)) {
      EXPECT_EQ(file.owner, kLead) << name;
      EXPECT_EQ(file.mode & 07777, 0666u) << name;
    }
    EXPECT_EQ(JoinNames(HiddenEntries(folder)), "");
    EXPECT_EQ(JoinNames(HiddenEntries(state + "/quorvantel", true)), "");
  }
}

// Two users' runs into a lead's 0711 folder at once, the first stopped
// inside its commit after its first file took its new text: the second
// waits for it, and the set is one run's whole, whichever goes first,
// the lead (who may add files there) or a colleague (who may only write
// the files in place), and also for two colleagues, who can lock
// nothing in the folder but its files.
TEST_F(SharedFolderTest, TwoUsersIntoAFolderOneMayOnlySearchNeverMix) {
  SKIP_UNLESS_ROOT("two users");
  const std::string folder = Folder("lead", kLead, kLead, 0711);
  WriteSet(folder, "lead's start", kLead, 0666);
  const std::vector<std::string> names = SetIn(folder);
  const std::pair<uid_t, uid_t> pairs[] = {{kLead, kUser}, {kUser, kLead}, {kUser, kColleague}};
  for (const auto& [first, second] : pairs) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE("users " + std::to_string(first) + " then " + std::to_string(second) + ", round " +
                   std::to_string(round));
      const uid_t users[2] = {first, second};
      const std::string states[2] = {StateOf(first), StateOf(second)};
      const std::string wrong = CommitRoundWithTheFirstStopped(
          names, OutputStep::Commit, 2,
          [&](int program) {
            return setenv("XDG_STATE_HOME", states[program].c_str(), 1) == 0 &&
                   DropToUser(users[program], static_cast<gid_t>(users[program]));
          },
          [&](int program) { return "set of " + std::to_string(users[program]) + " in round " + std::to_string(round); });
      EXPECT_EQ(wrong, "");
      const std::string held = ReadFile(names[0]);
      EXPECT_EQ(SetHeld(folder), Whole(held));
      EXPECT_EQ(JoinNames(HiddenEntries(folder)), "");
    }
  }
}

// What a child has come to, without taking it: 0 while it runs on,
// CLD_STOPPED or how it ended.
int ChildEvent(pid_t pid, bool wait) {
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WEXITED | WNOWAIT | (wait ? 0 : WNOHANG)) != 0)
    return -1;
  return info.si_pid == pid ? info.si_code : 0;
}

// A colleague's commit into a lead's 0711 folder is killed after two files
// took its text; the colleague's next run, settling the folder, is stopped
// in its put-back after the first file took its earlier text back, and
// the lead's commit starts meanwhile: the lead's commit waits for the
// put-back (it does not come to write while the put-back is stopped), and
// whenever either run stops after the put-back's end (the lead midway in
// its commit, the colleague where its own commit begins) the folder holds
// a whole set, the lead's start or the lead's new set, and the
// colleague's own set then follows whole.
TEST_F(SharedFolderTest, APutBackInAFolderThisUserMayOnlySearchExcludesAnotherUsersCommit) {
  SKIP_UNLESS_ROOT("two users");
  const std::string folder = Folder("lead", kLead, kLead, 0711);
  WriteSet(folder, "lead's start", kLead, 0666);
  const std::string colleague_state = StateOf(kUser);
  const RunEnd killed = RunInChild(kUser, colleague_state, [&] {
    return WriteOutputs(SetOf(folder, "KILLED"), [] { FailOutputStep(OutputStep::Commit, 3, -SIGKILL); });
  });
  ASSERT_TRUE(killed.killed);
  RunChild colleague = StartRunChild(kUser, colleague_state, [&] {
    FailOutputStep(OutputStep::PutBack, 2, -SIGSTOP);
    FailOutputStep(OutputStep::Commit, 1, -SIGSTOP);
    return WriteOutputs(SetOf(folder, "colleague's set"));
  });
  int status = 0;
  ASSERT_EQ(waitpid(colleague.pid, &status, WUNTRACED), colleague.pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  ASSERT_NE(SetHeld(folder), Whole("lead's start"));  // the put-back is midway
  RunChild lead = StartRunChild(kLead, StateOf(kLead), [&] {
    return WriteOutputs(SetOf(folder, "#lead's next set"), [] { FailOutputStep(OutputStep::Commit, 2, -SIGSTOP); });
  });
  // Time enough for a commit that did not wait to come to its second file.
  int event = 0;
  for (int tick = 0; tick < 50 && event == 0; ++tick) {
    usleep(20000);
    event = ChildEvent(lead.pid, false);
  }
  EXPECT_EQ(event, 0) << "the lead's commit went on while the colleague's put-back was stopped";
  kill(colleague.pid, SIGCONT);
  for (RunChild* run : {&lead, &colleague}) {
    while (ChildEvent(run->pid, true) == CLD_STOPPED) {
      ASSERT_EQ(waitpid(run->pid, &status, WUNTRACED), run->pid);
      // The lead midway: each file holds one of the lead's texts.
      bool whole = SetHeld(folder) == Whole("lead's start") || SetHeld(folder) == Whole("#lead's next set");
      if (run == &lead) {
        whole = true;
        for (const std::string& path : SetIn(folder))
          whole = whole && (ReadFile(path) == "lead's start" || ReadFile(path) == "#lead's next set");
      }
      EXPECT_TRUE(whole) << SetHeld(folder);
      kill(run->pid, SIGCONT);
    }
    EXPECT_EQ(FinishRunChild(*run).status, 0);
  }
  EXPECT_EQ(SetHeld(folder), Whole("colleague's set"));
  EXPECT_EQ(JoinNames(HiddenEntries(folder)), "");
  EXPECT_EQ(JoinNames(HiddenEntries(colleague_state + "/quorvantel", true)), "");
}

// A commit of this user's own killed after the run's folder was settled
// is found at the run's commit and put back under the commit's locks: the
// put-back does not wait for the locks its own run holds on the files,
// and the run's set is written whole.
TEST_F(SharedFolderTest, AKillFoundAtTheCommitIsPutBackUnderItsLocks) {
  const std::string folder = Folder("own", geteuid(), getegid(), 0755);
  WriteSet(folder, "earlier", geteuid(), 0644);
  RunChild killed = StartRunChild(0, "", [&] {
    FailOutputStep(OutputStep::Write, 1, -SIGSTOP);
    return WriteOutputs(SetOf(folder, "KILLED"), [] { FailOutputStep(OutputStep::Commit, 2, -SIGKILL); });
  });
  int status = 0;
  ASSERT_EQ(waitpid(killed.pid, &status, WUNTRACED), killed.pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  const OutputCommit commit = CommitOutputs(SetOf(folder, "run's set"), [&] {
    kill(killed.pid, SIGCONT);
    EXPECT_TRUE(FinishRunChild(killed).killed);
    EXPECT_NE(SetHeld(folder), Whole("earlier"));
  });
  EXPECT_TRUE(commit.Written()) << JoinNames(commit.lines);
  EXPECT_EQ(SetHeld(folder), Whole("run's set"));
  EXPECT_EQ(JoinNames(HiddenEntries(folder)), "");
}

// The names under which a run keeps its record beside its outputs.
std::string RecordName(uid_t user) { return ".qvjournal-" + std::to_string(user); }

// A colleague makes a file under one of the run's record names while the
// run commits (the record being written, the record, the ended record),
// in a sticky folder and in a group folder, neither of which the user may
// list: the commit writes its
// set, the colleague's file is left as it was, and no record of the run
// is left, beside the outputs or in the state folder.
TEST_F(SharedFolderTest, ANamePlantedDuringTheCommitNeitherFailsItNorLeavesARecord) {
  SKIP_UNLESS_ROOT("the planted file is another user's");
  const struct Planted {
    std::string name;
    OutputStep at;  // the step the run is stopped at for it
    int nth;
  } planted[] = {
      // Between the look at the record's names and the record's writing.
      {RecordName(kUser) + ".writing", OutputStep::Sync, 1},
      {RecordName(kUser), OutputStep::Sync, 1},
      // The record written, its end not yet marked.
      {RecordName(kUser) + ".ended", OutputStep::Commit, 1},
  };
  // Neither folder can be listed by the run's user: the record is found
  // by its names alone.
  for (const mode_t bits : {01733, 02730}) {
    for (const Planted& p : planted) {
      SCOPED_TRACE(p.name + (bits == 01733 ? " in a sticky folder" : " in a group folder"));
      const std::string folder = Folder("shared", 0, kUser, bits), state = StateOf(kUser);
      RunChild child = StartRunChild(kUser, state, [&] {
        return WriteOutputs(SetOf(folder, "new set"), [&] { FailOutputStep(p.at, p.nth, -SIGSTOP); });
      });
      int status = 0;
      ASSERT_EQ(waitpid(child.pid, &status, WUNTRACED), child.pid);
      ASSERT_TRUE(WIFSTOPPED(status));
      const std::string path = folder + "/" + p.name;
      WriteFile(path, "the colleague's");
      ASSERT_EQ(chown(path.c_str(), kColleague, kColleague), 0);
      kill(child.pid, SIGCONT);
      const RunEnd end = FinishRunChild(child);
      EXPECT_EQ(end.status, 0);
      EXPECT_EQ(SetHeld(folder), Whole("new set"));
      EXPECT_EQ(ReadFile(path), "the colleague's");
      struct stat info {};
      ASSERT_EQ(lstat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, kColleague);
      EXPECT_EQ(JoinNames(HiddenEntries(folder)), p.name);
      EXPECT_EQ(JoinNames(HiddenEntries(state + "/quorvantel", true)), "");
    }
  }
}

// A record that went to the state folder because a colleague took its name
// during the commit is found there by the next run after a kill, which puts
// the earlier set back; the folder cannot be listed by the run's user.
TEST_F(SharedFolderTest, ARecordMovedByAPlantedNameIsFoundAfterAKill) {
  SKIP_UNLESS_ROOT("the planted file is another user's");
  const std::string folder = Folder("shared", 0, kUser, 02730), state = StateOf(kUser);
  WriteSet(folder, "earlier set", kUser, 0644);
  RunChild child = StartRunChild(kUser, state, [&] {
    return WriteOutputs(SetOf(folder, "killed set"), [&] {
      FailOutputStep(OutputStep::Sync, 1, -SIGSTOP);
      FailOutputStep(OutputStep::Place, 2, -SIGKILL);
    });
  });
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, WUNTRACED), child.pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  const std::string path = folder + "/" + RecordName(kUser) + ".writing";
  WriteFile(path, "the colleague's");
  ASSERT_EQ(chown(path.c_str(), kColleague, kColleague), 0);
  kill(child.pid, SIGCONT);
  EXPECT_TRUE(FinishRunChild(child).killed);
  EXPECT_EQ(ReadFile(folder + "/board.PRG"), "killed set");
  const RunEnd next = RunInChild(kUser, state, [&] { return WriteOutputs({{folder + "/other.PRG", "other"}}); });
  EXPECT_EQ(next.status, 0);
  ASSERT_EQ(next.undone.size(), 1u);
  EXPECT_EQ(SetHeld(folder), Whole("earlier set"));
  EXPECT_EQ(ReadFile(path), "the colleague's");
}

// Another user's `.qvlock` left in a group folder (their run killed, or
// made on purpose) is locked like any, and stays theirs: neither a member's
// run nor root's removes it.
TEST_F(SharedFolderTest, AnotherUsersLockFileIsLeftAlone) {
  SKIP_UNLESS_ROOT("the lock file is another user's");
  for (const uid_t user : {kUser, uid_t{0}}) {
    SCOPED_TRACE(user ? "a member's run" : "root's run");
    const std::string folder = Folder("shared", 0, kUser, 02775);
    const std::string lock = folder + "/.qvlock";
    WriteFile(lock, "");
    ASSERT_EQ(chown(lock.c_str(), kColleague, kColleague), 0);
    ASSERT_EQ(chmod(lock.c_str(), 0644), 0);
    const RunEnd end = RunInChild(user, user ? StateOf(user) : std::string(),
                                  [&] { return WriteOutputs(SetOf(folder, "new set")); });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(SetHeld(folder), Whole("new set"));
    struct stat info {};
    ASSERT_EQ(lstat(lock.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kColleague);
  }
}

}  // namespace
