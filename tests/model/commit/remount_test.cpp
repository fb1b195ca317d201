// A commit killed midway, its folder then mounted again from another
// device, copied to another filesystem or mounted again from a FAT image
// (which numbers its files anew at each mount): the next run puts every
// file back as it would in place, knowing the files by what they hold.
// The mounts are made in a child process with mounts of its own, as root.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/form1.h"
#include "as_user.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/commit/record.h"
#include "model/commit/state_folder.h"
#include "model/path_key.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "needs_root.h"
#include "output_runs.h"
#include "run_program.h"
#include "test_support.h"

namespace {

constexpr char kSkip[] = "skip: ";

// Copies a folder's contents with everything (owners, modes, times, links
// among them, hidden files) onto `to`, as a user moving a folder does.
std::string CopyAll(const std::string& from, const std::string& to) { return RunProgram({"cp", "-a", from + "/.", to}); }

std::string MountTmpfs(const std::string& at) {
  if (mount("tmpfs", at.c_str(), "tmpfs", 0, "mode=0755") == 0) return "";
  return std::string(kSkip) + "a tmpfs cannot be mounted here: " + std::strerror(errno);
}

// Makes and removes files in a fresh mount, so that the files copied there
// after get other inode numbers than they had.
void UseUpInodeNumbers(const std::string& mount) {
  for (int i = 0; i < 64; ++i) {
    const std::string name = mount + "/.used-" + std::to_string(i);
    WriteFile(name, "");
    std::filesystem::remove(name);
  }
}

// Runs `act` in a child with mounts of its own, private: "" when all went
// well, else what went wrong, or kSkip and why the mounts cannot be made.
std::string WithOwnMounts(const std::function<std::string()>& act) {
  return InChild([&]() -> std::string {
    if (unshare(CLONE_NEWNS) != 0) return std::string(kSkip) + "no mount namespace of its own: " + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string(kSkip) + "mounts cannot be made private: " + std::strerror(errno);
    return act();
  });
}

struct Case {
  const char* what;
  bool vfat;          // named temporaries, earlier files copied aside
  bool two_links;     // the earlier files have a second name: written in place
  bool state_folder;  // a folder that takes no new file: the texts kept in the state folder
  OutputStep step;
  int nth;
  const char* line;  // what was put back
};

const Case kCases[] = {
    {"renamed, the earlier files linked aside", false, false, false, OutputStep::Place, 3,
     "put back b.PRG; removed b.BOM"},
    {"renamed, the earlier files copied aside", true, false, false, OutputStep::Place, 3,
     "put back b.PRG; removed b.BOM"},
    {"written in place, the texts kept beside", false, true, false, OutputStep::Truncate, 2,
     "put back b.PRG, b.PIK; removed b.BOM"},
    {"written in place, the texts kept in the state folder", false, true, true, OutputStep::Truncate, 2,
     "put back b.PRG, b.PIK"},
};

class RemountTest : public BoardTest {
 protected:
  std::string Mount() { return (Scratch() / "mnt").string(); }
  std::string StateHome() { return (Scratch() / "state").string(); }
  static uid_t Runner(const Case& c) { return c.state_folder ? kNobody : 0; }

  // Lays the earlier set in `mount`/out, committed by a run, and kills a
  // commit of the new set there; "" when all went as planned. `earlier`:
  // the folder before the kill.
  std::string LayAndKill(const Case& c, const std::string& mount, std::map<std::string, FileState>& earlier) {
    const std::string out = mount + "/out", share = mount + "/share";
    std::filesystem::create_directories(out);
    std::filesystem::create_directories(share);
    std::filesystem::remove_all(StateHome());
    std::filesystem::create_directories(StateHome());
    if (chown(StateHome().c_str(), Runner(c), Runner(c)) != 0) return "cannot give the state folder away";
    const std::vector<std::string> earlier_names = {"b.PRG", "b.PIK"};
    if (RunInChild(0, StateHome(), [&] {
          return WriteOutputs({{out + "/b.PRG", "earlier program"}, {out + "/b.PIK", "earlier list, the longer one"}});
        }).status != 0)
      return "the earlier set was not written";
    for (const std::string& name : earlier_names) {
      if (c.two_links && link((out + "/" + name).c_str(), (share + "/" + name).c_str()) != 0) return "no second link";
      if (c.state_folder && chmod((out + "/" + name).c_str(), 0666) != 0) return "no chmod";
    }
    if (c.state_folder && chmod(out.c_str(), 0555) != 0) return "no chmod";
    earlier = VisibleFiles(out);
    std::vector<std::pair<std::string, std::string>> killed = {{out + "/b.PRG", "killed run's program"}};
    if (!c.state_folder) killed.push_back({out + "/b.BOM", "killed run's bills"});
    killed.push_back({out + "/b.PIK", "killed run's list"});
    const RunEnd end = RunInChild(Runner(c), StateHome(), [&] {
      ActAsVfat(c.vfat);
      FailOutputStep(c.step, c.nth, -SIGKILL);
      return WriteOutputs(killed);
    });
    return end.killed ? "" : "the commit was not killed";
  }

  // Runs a run into `folder` that fails after opening an output, and
  // checks that it put back `earlier` with one line saying `line`.
  std::string PutBackIn(const Case& c, const std::string& folder,
                        const std::map<std::string, FileState>& earlier, const std::string& line) {
    const RunEnd next = RunInChild(Runner(c), StateHome(), [&] {
      ActAsVfat(c.vfat);
      OutputRun run;
      OutputFile out;
      if (!out.Open(folder + "/b.PRG", OutputFile::Binary)) return false;
      out.Write("a run that fails");
      out.Close();
      EndRunWithoutOutputs();
      run.Commit();
      return true;
    });
    std::string problems;
    if (next.status != 0) problems += "the next run could not open its file; ";
    problems += FolderDifference(earlier, VisibleFiles(folder));
    const std::string expected = std::string(kUndoneLine) + folder + ": " + line;
    if (next.undone != std::vector<std::string>{expected}) {
      problems += "the lines were:";
      for (const std::string& said : next.undone) problems += " [" + said + "]";
      problems += " rather than [" + expected + "]; ";
    }
    for (const std::string& name : HiddenEntries(folder)) problems += "left " + name + " in the folder; ";
    for (const std::string& name : HiddenEntries(StateHome() + "/quorvantel", true))
      problems += "left " + name + " in the state folder; ";
    const std::string share = FolderOf(folder) + "/share";
    if (c.two_links)
      for (const char* name : {"b.PRG", "b.PIK"})
        if (ReadFile(share + "/" + name) != ReadFile(folder + "/" + name))
          problems += std::string("the second link of ") + name + " holds another text; ";
    return problems;
  }
};

void ExpectWell(const std::string& said) {
  if (said.rfind(kSkip, 0) == 0) GTEST_SKIP() << said.substr(sizeof kSkip - 1);
  EXPECT_EQ(said, "");
}

// The folder's filesystem unmounted after the kill and its contents copied
// with everything onto a new tmpfs at the same path: another device, other
// inode numbers. Each file is put back, with one line, and nothing hidden
// stays; the state folder's record is found again by the folder's path.
TEST_F(RemountTest, AKilledCommitIsPutBackAfterARemountFromAnotherDevice) {
  SKIP_UNLESS_ROOT("mounts a filesystem");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ExpectWell(WithOwnMounts([&]() -> std::string {
      std::filesystem::create_directories(Mount());
      if (std::string refused = MountTmpfs(Mount()); !refused.empty()) return refused;
      std::map<std::string, FileState> earlier;
      if (std::string failed = LayAndKill(c, Mount(), earlier); !failed.empty()) return failed;
      // The new filesystem is mounted while the old one still is, so that
      // it cannot take the old one's device number.
      const std::string out = Mount() + "/out", next = (Scratch() / "next").string();
      std::filesystem::create_directories(next);
      if (std::string refused = MountTmpfs(next); !refused.empty()) return refused;
      UseUpInodeNumbers(next);
      if (std::string failed = CopyAll(Mount(), next); !failed.empty()) return failed;
      struct stat before {}, after {};
      stat(out.c_str(), &before);
      if (umount(Mount().c_str()) != 0) return std::string("no umount: ") + std::strerror(errno);
      if (mount(next.c_str(), Mount().c_str(), nullptr, MS_MOVE, nullptr) != 0)
        return std::string("the new mount cannot be moved: ") + std::strerror(errno);
      stat(out.c_str(), &after);
      if (after.st_dev == before.st_dev) return "the new mount has the same device";
      const std::string problems = PutBackIn(c, out, earlier, c.line);
      umount(Mount().c_str());
      return problems;
    }));
  }
}

// The killed folder copied with cp -a to a filesystem elsewhere (a folder
// moved to another disk) and the next run made there: put back as in
// place. A record in the state folder belongs to the folder it was made
// for, so only the records kept beside the outputs move.
TEST_F(RemountTest, AKilledCommitIsPutBackInACopyOnAnotherFilesystem) {
  SKIP_UNLESS_ROOT("mounts a filesystem");
  for (const Case& c : kCases) {
    if (c.state_folder) continue;
    SCOPED_TRACE(c.what);
    ExpectWell(WithOwnMounts([&]() -> std::string {
      const std::string elsewhere = (Scratch() / "elsewhere").string();
      std::filesystem::create_directories(Mount());
      std::filesystem::create_directories(elsewhere);
      for (const std::string& at : {Mount(), elsewhere})
        if (std::string refused = MountTmpfs(at); !refused.empty()) return refused;
      std::map<std::string, FileState> earlier;
      if (std::string failed = LayAndKill(c, Mount(), earlier); !failed.empty()) return failed;
      UseUpInodeNumbers(elsewhere);
      if (std::string failed = CopyAll(Mount(), elsewhere); !failed.empty()) return failed;
      const std::string problems = PutBackIn(c, elsewhere + "/out", earlier, c.line);
      umount(elsewhere.c_str());
      umount(Mount().c_str());
      return problems;
    }));
  }
}

// A FAT stick (a loop-mounted vfat image) unmounted after the kill and
// mounted again: FAT makes up its inode numbers at each mount, and the
// next run puts the files back from their kept copies.
TEST_F(RemountTest, AKilledCommitOnAFatStickIsPutBackAfterItIsMountedAgain) {
  SKIP_UNLESS_ROOT("mounts a filesystem");
  const std::string image = (Scratch() / "stick.img").string();
  WriteFile(image, "");
  ASSERT_EQ(truncate(image.c_str(), 16 << 20), 0);
  if (const std::string made = RunProgram({"mkfs.vfat", image}); !made.empty()) GTEST_SKIP() << made;
  const Case& c = kCases[0];
  ExpectWell(WithOwnMounts([&]() -> std::string {
    std::filesystem::create_directories(Mount());
    auto mount_stick = [&] { return RunProgram({"mount", "-t", "vfat", "-o", "loop", image, Mount()}); };
    if (std::string refused = mount_stick(); !refused.empty()) return kSkip + refused;
    std::map<std::string, FileState> earlier;
    if (std::string failed = LayAndKill(c, Mount(), earlier); !failed.empty()) return failed;
    const std::string out = Mount() + "/out";
    struct stat before {}, after {};
    stat((out + "/b.PIK").c_str(), &before);
    if (std::string failed = RunProgram({"umount", Mount()}); !failed.empty()) return failed;
    if (std::string failed = mount_stick(); !failed.empty()) return failed;
    UseUpInodeNumbers(Mount());
    stat((out + "/b.PIK").c_str(), &after);
    if (after.st_ino == before.st_ino) return "the stick kept its inode numbers";
    const std::string problems = PutBackIn(c, out, earlier, c.line);
    RunProgram({"umount", Mount()});
    return problems;
  }));
}

// A set in two folders of one share (S/f1, S/f2) killed before it ended;
// then f2 restored from a copy of itself (cp -a into a new folder), or f2 a
// tmpfs unmounted and a new tmpfs holding its copy mounted there (another
// device), or the whole share restored from its copy. The folder at f2's
// path holds the set's own record: it is the set's folder, and the run
// into f1 puts back both, with no line saying one cannot be reached, also
// where the file under way at the kill was f1's, whose verdict needs f2
// seen. Nothing is left hidden, nor the set's mark.
enum class Restore { kFolderCopied, kFolderMountedAgain, kShareCopied };

class RestoredSetFolderTest : public RemountTest {
 protected:
  void ExpectPutBackWithItsSet(const std::vector<std::pair<Restore, const char*>>& ways);
};

void RestoredSetFolderTest::ExpectPutBackWithItsSet(const std::vector<std::pair<Restore, const char*>>& ways) {
  const std::string share = (Scratch() / "S").string(), f1 = share + "/f1", f2 = share + "/f2";
  const auto files = [&](const std::string& which) {
    return std::vector<std::pair<std::string, std::string>>{{f1 + "/b.PRG", which + " program"},
                                                            {f2 + "/b.PIK", which + " list"}};
  };
  for (const auto& [restore, how] : ways) {
    for (const bool under_way_in_f1 : {false, true}) {
      SCOPED_TRACE(std::string(how) + (under_way_in_f1 ? ", f1's file under way at the kill" : ""));
      const bool mounts = restore == Restore::kFolderMountedAgain;
      const std::function<std::string()> act = [&]() -> std::string {
        std::filesystem::remove_all(share);
        std::filesystem::create_directories(f1);
        std::filesystem::create_directories(f2);
        if (mounts)
          if (std::string refused = MountTmpfs(f2); !refused.empty()) return refused;
        std::filesystem::remove_all(StateHome());
        std::filesystem::create_directories(StateHome());
        for (const auto& [path, text] : files("earlier")) WriteFile(path, text);
        // Files with an attribute of their own are written in place, f1's first.
        for (const auto& [path, text] : files("earlier"))
          if (under_way_in_f1 && setxattr(path.c_str(), "user.machine", "line 2", 6, 0) != 0)
            return "no attribute on " + path + ": " + std::strerror(errno);
        const RunEnd killed = RunInChild(0, StateHome(), [&] {
          // Killed with f1's file written, its line not yet said; or once
          // both folders' files were renamed.
          if (under_way_in_f1) FailOutputStep(OutputStep::Sync, 1, -SIGKILL);
          else FailOutputStep(OutputStep::FolderSync, 13, -SIGKILL);
          return WriteOutputs(files("killed"));
        });
        if (!killed.killed) return "the commit was not killed";
        if (ReadFile(f1 + "/b.PRG") != "killed program") return "f1's file was not written before the kill";
        const std::string copied = (restore == Restore::kShareCopied ? share : f2) + ".copy";
        if (mounts) {
          const std::string next = (Scratch() / "next").string();
          std::filesystem::create_directories(next);
          if (std::string refused = MountTmpfs(next); !refused.empty()) return refused;
          UseUpInodeNumbers(next);
          if (std::string failed = CopyAll(f2, next); !failed.empty()) return failed;
          struct stat before {}, after {};
          stat(f2.c_str(), &before);
          if (umount(f2.c_str()) != 0) return std::string("no umount: ") + std::strerror(errno);
          if (mount(next.c_str(), f2.c_str(), nullptr, MS_MOVE, nullptr) != 0)
            return std::string("the new mount cannot be moved: ") + std::strerror(errno);
          stat(f2.c_str(), &after);
          if (after.st_dev == before.st_dev) return "the new mount has the same device";
        } else {
          const std::string original = restore == Restore::kShareCopied ? share : f2;
          std::filesystem::create_directories(copied);
          if (std::string failed = CopyAll(original, copied); !failed.empty()) return failed;
          std::filesystem::remove_all(original);
          std::filesystem::rename(copied, original);
        }
        const RunEnd next = RunInChild(0, StateHome(), [&] {
          WriteOutputs({{f1 + "/other.CSV", "other"}}, EndRunWithoutOutputs);
          for (const std::string& line : Form1->Memo1->Lines.Items())
            if (line.find("cannot be reached") != std::string::npos) return false;
          return true;
        });
        std::string problems;
        if (next.status != 0) problems += "a line says a folder cannot be reached; ";
        for (const auto& [path, text] : files("earlier"))
          if (ReadFile(path) != text) problems += path + " holds [" + ReadFile(path) + "]; ";
        for (const std::string& folder : {f1, f2})
          for (const std::string& name : HiddenEntries(folder)) problems += "left " + name + " in " + folder + "; ";
        for (const std::string& name : HiddenEntries(StateHome() + "/quorvantel", true))
          problems += "left " + name + " in the state folder; ";
        if (mounts) umount(f2.c_str());
        return problems;
      };
      const std::string said = mounts ? WithOwnMounts(act) : act();
      if (said.rfind(kSkip, 0) == 0) GTEST_SKIP() << said.substr(sizeof kSkip - 1);
      EXPECT_EQ(said, "");
    }
  }
}

TEST_F(RestoredSetFolderTest, ASetsFolderRestoredFromACopyIsPutBackWithIt) {
  ExpectPutBackWithItsSet({{Restore::kFolderCopied, "f2 restored from a copy"},
                           {Restore::kShareCopied, "the whole share restored from a copy"}});
}

TEST_F(RestoredSetFolderTest, ASetsFolderMountedAgainIsPutBackWithIt) {
  SKIP_UNLESS_ROOT("mounts a filesystem");
  ExpectPutBackWithItsSet({{Restore::kFolderMountedAgain, "f2 a new tmpfs holding its copy"}});
}

// A set into f1 and a share's folder f2 where each of its files is new (a
// first export into the share), f2's record in the state folder (its name
// beside the outputs held by a link), killed at each commit and folder
// sync step that leaves the set live with something in f2. At the next run
// into f1 the share is not mounted: f2 renamed aside, an empty folder at
// its path. That folder holds no file the record stamps and is never taken
// for f2: a line says f2 cannot be reached, and f2's record and the set's
// mark stay. Once the share is back, the runs into f2 and f1 put the set
// back whole, and leave nothing hidden and no mark of the set.
TEST_F(RestoredSetFolderTest, AnEmptyMountPointIsNeverTakenForASetsFolder) {
  const std::string share = (Scratch() / "S").string(), f1 = share + "/f1", f2 = share + "/f2",
                    unmounted = share + "/f2.unmounted", marks = StateHome() + "/quorvantel";
  const std::string taken = RecordName(BesidePlace(f2));
  const auto files = [&](const std::string& which) {
    return std::vector<std::pair<std::string, std::string>>{{f1 + "/b.PRG", which + " program"},
                                                            {f2 + "/b.PIK", which + " list"}};
  };
  const auto settle = [&](const std::string& folder) {
    return RunInChild(0, StateHome(), [&] {
      WriteOutputs({{folder + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      return true;
    });
  };
  const std::string unreached = "the folder " + f2 + ", which the interrupted run in " + f1 +
                                " wrote into as well, cannot be reached (another folder is at its path now): "
                                "nothing was changed there";
  int tried = 0;
  for (const OutputStep step : {OutputStep::Commit, OutputStep::FolderSync}) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE((step == OutputStep::Commit ? "killed at commit step " : "killed at folder sync ") +
                   std::to_string(nth));
      std::filesystem::remove_all(share);
      std::filesystem::create_directories(f1);
      std::filesystem::create_directories(f2);
      std::filesystem::remove_all(StateHome());
      std::filesystem::create_directories(StateHome());
      WriteFile(f1 + "/b.PRG", "earlier program");
      ASSERT_EQ(symlink("elsewhere", (f2 + "/" + taken).c_str()), 0);
      const RunEnd killed = RunInChild(0, StateHome(), [&] {
        FailOutputStep(step, nth, -SIGKILL);
        return WriteOutputs(files("killed"));
      });
      if (!killed.killed) break;
      const std::vector<std::string> state = HiddenEntries(marks, true), in_f2 = HiddenEntries(f2);
      const bool live = std::any_of(state.begin(), state.end(), [](const std::string& name) {
        return name.starts_with("set-") && !name.ends_with(".ended");
      });
      if (!live || (in_f2.size() < 2 && !std::filesystem::exists(f2 + "/b.PIK"))) continue;
      ++tried;
      const bool f1_written = ReadFile(f1 + "/b.PRG") != "earlier program";
      const bool f2_written = std::filesystem::exists(f2 + "/b.PIK");
      ASSERT_EQ(rename(f2.c_str(), unmounted.c_str()), 0);
      std::filesystem::create_directory(f2);
      const RunEnd into_f1 = settle(f1);
      std::vector<std::string> of_f2;
      std::copy_if(into_f1.lines.begin(), into_f1.lines.end(), std::back_inserter(of_f2),
                   [&](const std::string& line) { return line.find(f2) != std::string::npos; });
      EXPECT_EQ(of_f2, std::vector<std::string>{unreached});
      EXPECT_EQ(into_f1.undone, f1_written ? std::vector<std::string>{kUndoneLine + f1 + ": put back b.PRG"}
                                           : std::vector<std::string>{});
      EXPECT_EQ(ReadFile(unmounted + "/b.PIK"), f2_written ? "killed list" : "");
      std::filesystem::remove(f2);
      ASSERT_EQ(rename(unmounted.c_str(), f2.c_str()), 0);
      const RunEnd into_f2 = settle(f2);
      EXPECT_EQ(into_f2.undone, f2_written ? std::vector<std::string>{kUndoneLine + f2 + ": removed b.PIK"}
                                           : std::vector<std::string>{});
      EXPECT_EQ(settle(f1).undone, std::vector<std::string>{});
      EXPECT_EQ(ReadFile(f1 + "/b.PRG"), "earlier program");
      EXPECT_FALSE(std::filesystem::exists(f2 + "/b.PIK"));
      EXPECT_EQ(HiddenEntries(f1), std::vector<std::string>{});
      EXPECT_EQ(HiddenEntries(f2), std::vector<std::string>{taken});
      EXPECT_EQ(HiddenEntries(marks, true), std::vector<std::string>{});
    }
  }
  EXPECT_GT(tried, 0) << "no kill left the set live with something in f2";
}

}  // namespace
