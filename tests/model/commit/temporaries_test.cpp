// A run's files wait under temporary names beside the files they replace:
// they take their names when the run ends well, and a run that stops
// leaves every earlier file as it was and nothing beside it.
#include "model/commit/commit.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/commit/faults.h"
#include "model/commit/temporary_names.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "as_user.h"
#include "needs_root.h"
#include "test_support.h"

namespace {

class OutputTemporariesTest : public BoardTest {
 protected:
  // The bytes of every file in the scratch folder, hidden ones included.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Scratch()))
      files[entry.path().filename().string()] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "";
    return files;
  }
  int HiddenFiles() {
    int hidden = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
      hidden += entry.path().filename().string()[0] == '.';
    return hidden;
  }
  static void Write(const std::string& path, const std::string& text) {
    OutputFile out;
    ASSERT_TRUE(out.Open(path, OutputFile::Binary)) << path;
    out.Write(text);
    ASSERT_TRUE(out.Close()) << path;
  }
};

// One run writes a file over an earlier one, a name twice (the trace, then
// the dump) and a new file. While it runs the earlier files stand, one
// temporary waits per name, unnamed so that a run killed from outside
// leaves none, and a read of a name gives the run's text; at
// its end they all take their names, or, when it stops, none does.
TEST_F(OutputTemporariesTest, ARunsFilesTakeTheirNamesOnlyWhenItEndsWell) {
  const std::string over = ScratchFile("board.PRG"), twice = ScratchFile("board.TST"), fresh = ScratchFile("new.BOM");
  for (const bool ends_well : {true, false}) {
    SCOPED_TRACE(ends_well ? "ends well" : "stops");
    std::filesystem::remove(fresh);
    WriteFile(over, "earlier program");
    WriteFile(twice, "earlier dump");
    const auto before = Snapshot();
    {
      OutputRun run;
      Write(over, "new program");
      Write(twice, "trace");
      Write(twice, "dump");
      Write(fresh, "bills");
      EXPECT_EQ(WaitingOutputCount(), 3u);
      EXPECT_EQ(HiddenFiles(), 0);
      EXPECT_EQ(ReadFile(over), "earlier program");
      std::string read;
      ASSERT_TRUE(ReadFileBytes(twice, read));
      EXPECT_EQ(read, "dump");
      if (ends_well) EXPECT_TRUE(run.Commit().Written());
    }
    EXPECT_EQ(WaitingOutputCount(), 0u);
    EXPECT_EQ(HiddenFiles(), 0);
    if (ends_well) {
      EXPECT_EQ(ReadFile(over), "new program");
      EXPECT_EQ(ReadFile(twice), "dump");
      EXPECT_EQ(ReadFile(fresh), "bills");
    } else {
      EXPECT_EQ(Snapshot(), before);
    }
  }
}

// A run that ends without outputs discards what it began, even while its
// command goes on and returns well.
TEST_F(OutputTemporariesTest, ARunEndedWithoutOutputsWritesNothing) {
  const std::string trace = ScratchFile("board.TST");
  WriteFile(trace, "earlier dump");
  const auto before = Snapshot();
  OutputRun run;
  Write(trace, "trace of a cut board");
  EndRunWithoutOutputs();
  EXPECT_TRUE(run.Commit().Written());
  EXPECT_EQ(Snapshot(), before);
}

// The longest name the folder takes is written whole, as the system takes
// it; one byte more was refused above.
TEST_F(OutputTemporariesTest, ANameOfTheLongestLengthIsWrittenWhole) {
  const std::string path = ScratchFile(std::string(249, 'n') + "~2.PIK");
  std::string reason;
  EXPECT_TRUE(CanWriteFile(path, reason)) << reason;
  OutputRun run;
  Write(path, "list");
  EXPECT_TRUE(run.Commit().Written());
  EXPECT_EQ(ReadFile(path), "list");
}

// A commit that fails at any file puts back every file before it: the
// folder holds all of the earlier set, and nothing beside it.
TEST_F(OutputTemporariesTest, ACommitThatFailsPutsBackEveryFileBeforeIt) {
  const std::string first = ScratchFile("board.PRG"), fresh = ScratchFile("board.BOM"), last = ScratchFile("board.PIK");
  WriteFile(first, "earlier program");
  WriteFile(last, "earlier list");
  const auto before = Snapshot();
  for (int failing = 1; failing <= 6; ++failing) {
    // On vfat the earlier files are renamed aside rather than linked.
    ActAsVfat(failing > 3);
    SCOPED_TRACE("failing at file " + std::to_string(failing) + (failing > 3 ? " on vfat" : ""));
    OutputRun run;
    Write(first, "new program");
    Write(fresh, "new bills");
    Write(last, "new list");
    const int at = (failing - 1) % 3;
    FailOutputStep(OutputStep::Commit, at + 1, EXDEV);
    const OutputCommit commit = run.Commit();
    EXPECT_FALSE(commit.Written());
    ASSERT_EQ(commit.failed.size(), 1u);
    EXPECT_EQ(commit.failed[0].path, at == 0 ? first : at == 1 ? fresh : last);
    EXPECT_TRUE(commit.holding_new.empty());
    EXPECT_EQ(Snapshot(), before);
  }
  ActAsVfat(false);
  FailOutputStep(OutputStep::Commit, 0, 0);
}

// A run killed from outside on a filesystem without unnamed files leaves
// hidden temporaries: the next run writing into that folder removes those
// that no run holds, whatever host and process their names carry (that a
// held one stays is checked in record_test.cpp).
TEST_F(OutputTemporariesTest, TheNextRunRemovesTemporariesNoRunHolds) {
  ActAsVfat(true);
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string mine = KeptFileName(Scratch().string(), KeptFileKind::Temporary);
  const std::string own_pid = "-" + std::to_string(getpid()) + "-";
  auto named = [&](const std::string& pid, bool other_host) {
    std::string name = mine;
    name.replace(name.find(own_pid), own_pid.size(), "-" + pid + "-");
    // Another hex digit: the name keeps the temporaries' pattern.
    if (char& digit = name[name.find(".qvtmp-") + 7]; other_host) digit = digit == '0' ? '1' : '0';
    return name;
  };
  const std::string left = named(std::to_string(ended), false), of_process_1 = named("1", false),
                    of_another_host = named(std::to_string(ended), true);
  for (const std::string& path : {left, of_process_1, of_another_host}) WriteFile(path, "left");
  OutputRun run;
  Write(ScratchFile("board.PIK"), "list");
  EXPECT_TRUE(run.Commit().Written());
  ActAsVfat(false);
  for (const std::string& path : {left, of_process_1, of_another_host})
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(HiddenFiles(), 0);
}

// A run of six outputs killed from outside (kill -9) at any of its writes,
// temporaries or commit steps, between keeping an earlier file and renaming
// the new one in too: every file holds its earlier or its new text, also
// after a next run that stops (its sweep must not take the only copy), and
// after the next run that ends well no temporary is left beside the
// outputs, and no earlier file kept aside.
TEST_F(OutputTemporariesTest, ARunKilledAnywhereLeavesNothingAfterTheNextRun) {
  const char* const names[] = {"b.PRG", "b.FDR", "b.PIK", "b.BOM", "b.CSV", "b.TST"};
  auto write_all = [&](const std::string& text, bool commit = true) {
    OutputRun run;
    for (const char* name : names) Write(ScratchFile(name), text);
    return commit && run.Commit().Written();
  };
  auto each_old_or_new = [&](const char* when) {
    for (const char* name : names) {
      std::string text;
      if (!ReadFileBytes(ScratchFile(name), text)) ADD_FAILURE() << name << " is gone " << when;
      else EXPECT_TRUE(text == "earlier" || text == "killed run") << name << " holds \"" << text << "\" " << when;
    }
  };
  int points = 0;
  for (const bool vfat : {false, true})
  for (const OutputStep step : {OutputStep::Write, OutputStep::Make, OutputStep::Commit, OutputStep::Place}) {
    for (int nth = 1; nth <= 6; ++nth, ++points) {
      SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(step)) + " " + std::to_string(nth) +
                   (vfat ? " on vfat" : ""));
      ActAsVfat(vfat);
      ASSERT_TRUE(write_all("earlier"));
      const pid_t child = fork();
      if (child == 0) {
        FailOutputStep(step, nth, -SIGKILL);
        write_all("killed run");
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status));
      each_old_or_new("after the kill");
      write_all("stopped run", false);
      each_old_or_new("after a next run that stopped");
      ASSERT_TRUE(write_all("next run"));
      EXPECT_EQ(HiddenFiles(), 0);
      for (const char* name : names) EXPECT_EQ(ReadFile(ScratchFile(name)), "next run");
    }
  }
  ActAsVfat(false);
  EXPECT_EQ(points, 48);
}

// Two programs writing one set of names into one folder at once: after
// every round the folder holds one program's whole set.
TEST_F(OutputTemporariesTest, TwoProgramsCommittingAtOnceNeverMixTheirSets) {
  // Many files, so that the two commits overlap in time.
  std::vector<std::string> names;
  for (int i = 0; i < 32; ++i) names.push_back("b" + std::to_string(i) + ".PRG");
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    // Both programs have their temporaries whole before either commits.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int program = 0; program < 2; ++program) {
      children[program] = fork();
      if (children[program] != 0) continue;
      OutputRun run;
      for (const std::string& name : names) {
        OutputFile out;
        if (!out.Open(ScratchFile(name))) _exit(1);
        out.Write(std::string(4096 * (program + 1), program ? 'B' : 'A'));
        if (!out.Close()) _exit(1);
      }
      char go;
      if (read(start[0], &go, 1) != 1) _exit(1);
      _exit(run.Commit().Written() ? 0 : 1);
    }
    ASSERT_EQ(write(start[1], "GO", 2), 2);
    close(start[0]);
    close(start[1]);
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string first = ReadFile(ScratchFile(names[0]));
    for (const std::string& name : names) ASSERT_EQ(ReadFile(ScratchFile(name)), first) << "round " << round << " " << name;
    EXPECT_EQ(HiddenFiles(), 0);
  }
}

// Permission bits bind a user other than root: as root the refusals are
// checked under the "nobody" user's effective id.
class AsPlainUser {
 public:
  AsPlainUser() : root_(geteuid() == 0) {
    if (root_) EXPECT_EQ(seteuid(65534), 0);
  }
  ~AsPlainUser() {
    if (!root_) return;
    EXPECT_EQ(seteuid(0), 0);
    prctl(PR_SET_DUMPABLE, 1);  // a change of user made the process undumpable
  }
  AsPlainUser(const AsPlainUser&) = delete;
  AsPlainUser& operator=(const AsPlainUser&) = delete;

 private:
  bool root_;
};

// A file that cannot be written (no write permission, a folder, a name
// longer than the folder takes) is refused before anything is written, with
// one reason from the run's start check and from the open alike; so is a
// new file in a folder that takes none, and the line names the folder.
// Nothing is made or changed.
TEST_F(OutputTemporariesTest, RefusedFilesAreRefusedBeforeAnythingIsWritten) {
  const std::filesystem::path folder = Scratch() / "out";
  const struct Case {
    const char* what;
    std::string name;
    int file_bits;  // -1: no file; 0: a folder of that name
    mode_t folder_bits;
    std::string reason;
  } cases[] = {
      {"a file no one may write", "ro.PRG", 0444, 0777, "permission denied"},
      {"a new file in a folder that takes none", "new.PRG", -1, 0555,
       "the folder " + folder.string() + " lets this user make no file"},
      {"a folder", "sub", 0, 0777, "it is a folder"},
      {"a name of 256 bytes", std::string(250, 'n') + "~2.PIK", -1, 0777, "file name too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string path = (folder / c.name).string();
    if (c.file_bits == 0) std::filesystem::create_directory(path);
    if (c.file_bits > 0) {
      WriteFile(path, "earlier");
      ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.file_bits)), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), c.folder_bits), 0);
    const auto before = Snapshot();
    std::string reason;
    bool checked, opened;
    int error;
    {
      AsPlainUser plain;
      OutputRun run;
      checked = CanWriteFile(path, reason);
      OutputFile out;
      opened = out.Open(path);
      error = out.OpenError();
      out.Write("new");
      out.Close();
      run.Commit();
    }
    EXPECT_FALSE(checked);
    EXPECT_EQ(reason, c.reason);
    EXPECT_FALSE(opened);
    EXPECT_EQ(OpenFailureReason(path, error), c.reason);
    EXPECT_EQ(Snapshot(), before);
    chmod(folder.c_str(), 0777);
  }
}

// Runs `act` as AsUser does, with a state folder of the user's own under
// `states`, where the commit keeps what a folder refusing new files cannot.
int AsUser(uid_t uid, gid_t group, const std::filesystem::path& states, const std::function<bool()>& act) {
  const std::filesystem::path state = states / std::to_string(uid);
  std::filesystem::create_directories(state);
  if (chown(state.c_str(), uid, group) != 0) return 2;
  return ::AsUser(uid, group, [&] { return setenv("XDG_STATE_HOME", state.c_str(), 1) == 0 && act(); });
}

// Colleagues sharing a production folder: a colleague's group-writable
// output, written by another member of the group, keeps its owner, group
// and bits, and the owner's next run writes it again. In a sticky folder
// and in a folder the member may not write, the file is written in place,
// beside a new file where the folder takes one; a commit that fails at
// either file leaves both as they were.
TEST_F(OutputTemporariesTest, ASharedFileKeepsItsOwnerAndGroup) {
  SKIP_UNLESS_ROOT("acts as two users");
  constexpr uid_t kOwner = 41001, kMember = 41002;
  constexpr gid_t kGroup = 41000;
  const struct Case {
    const char* what;
    mode_t folder_bits;
    bool new_file_too;  // the folder takes a new file
  } cases[] = {
      {"a group folder", 02775, true},
      {"a sticky folder", 01777, true},
      {"a folder the member may not write", 0555, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = Scratch() / "shared";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), 0, kGroup), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_bits), 0);
    const std::string theirs = (folder / "board.PRG").string(), fresh = (folder / "board.PIK").string();
    WriteFile(theirs, "colleague's program");
    ASSERT_EQ(chown(theirs.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 0664), 0);
    auto write_both = [&](const char* text, int failing, bool with_new_file) {
      return [=] {
        OutputRun run;
        std::string why;
        if (!CanWriteFile(theirs, why)) return false;
        OutputFile out;
        if (!out.Open(theirs)) return false;
        out.Write(text);
        if (!out.Close()) return false;
        if (with_new_file && (!out.Open(fresh) || (out.Write(text), !out.Close()))) return false;
        FailOutputStep(OutputStep::Commit, failing, EIO);
        return run.Commit().Written();
      };
    };
    EXPECT_EQ(AsUser(kMember, kGroup, Scratch() / "states", write_both("failed", c.new_file_too ? 2 : 1, c.new_file_too)), 1);
    EXPECT_EQ(ReadFile(theirs), "colleague's program");
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(AsUser(kMember, kGroup, Scratch() / "states", write_both("member's program", 0, c.new_file_too)), 0);
    struct stat info {};
    ASSERT_EQ(stat(theirs.c_str(), &info), 0);
    EXPECT_EQ(ReadFile(theirs), "member's program");
    EXPECT_EQ(info.st_uid, kOwner);
    EXPECT_EQ(info.st_gid, kGroup);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    if (c.new_file_too) EXPECT_EQ(ReadFile(fresh), "member's program");
    // The member's new file is the member's own: the owner writes theirs.
    EXPECT_EQ(AsUser(kOwner, kGroup, Scratch() / "states", write_both("owner's program", 0, false)), 0);
    EXPECT_EQ(ReadFile(theirs), "owner's program");
    EXPECT_EQ(HiddenFiles(), 0);
    int hidden = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      hidden += entry.path().filename().string()[0] == '.';
    EXPECT_EQ(hidden, 0);
    chmod(folder.c_str(), 0777);
  }
}

}  // namespace
