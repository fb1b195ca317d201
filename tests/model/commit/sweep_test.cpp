// Named temporaries (a FAT stick, no /proc): the sweep of the next run
// into a folder removes only what this program made and no run holds, a
// temporary is made under a name nothing had, and no sweep takes one
// between its making and its lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/commit/temporary_names.h"
#include "model/text_file.h"
#include "as_user.h"
#include "needs_root.h"
#include "test_support.h"

namespace {

class SweepTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ActAsVfat(true);  // named temporaries, which the sweep looks at
  }
  void TearDown() override {
    ActAsVfat(false);
    SetFolderWaitTimes({}, {});
    BoardTest::TearDown();
  }
};

// Writes `text` to `path` in a run of its own: true when it took its name.
bool WriteInRun(const std::string& path, const std::string& text) {
  OutputRun run;
  OutputFile out;
  if (!out.Open(path, OutputFile::Binary)) return false;
  out.Write(text);
  return out.Close() && run.Commit().Written();
}

// The names this process's next `count` temporaries take.
std::vector<std::string> NextTemporaryNames(const std::string& folder, unsigned long count) {
  const std::string name = KeptFileName(folder, KeptFileKind::Temporary);
  const size_t counter_at = name.rfind('-') + 1;
  const unsigned long next = std::stoul(name.substr(counter_at)) + 1;
  std::vector<std::string> names;
  for (unsigned long n = next; n < next + count; ++n)
    names.push_back(name.substr(0, counter_at) + std::to_string(n) + ".new");
  return names;
}

// A temporary's name as a process `pid` of this host makes it.
std::string TemporaryNameOf(const std::string& folder, pid_t pid) {
  std::string name = KeptFileName(folder, KeptFileKind::Temporary);
  const std::string own = "-" + std::to_string(getpid()) + "-";
  return name.replace(name.find(own), own.size(), "-" + std::to_string(pid) + "-");
}

// A temporary's name as a process of this host that has ended makes it.
std::string EndedProcessTemporaryName(const std::string& folder) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  return TemporaryNameOf(folder, ended);
}

// What stays and what goes when a run's sweep lists the folder: a
// temporary of this user's that no run holds goes; this user's own files
// of other names, and a link, a pipe or a folder of the pattern stay as
// they were.
TEST_F(SweepTest, TheSweepRemovesOnlyThisProgramsOwnLeftTemporaries) {
  const std::string folder = Scratch().string();
  const std::string left = EndedProcessTemporaryName(folder);
  WriteFile(left, "left by a killed run");
  const std::string base = left.substr(0, left.rfind('-') + 1) + "9";
  const std::string tag_at_end = left.substr(left.find(".qvtmp-") + 7, 16);
  const struct Kept {
    const char* what;
    std::string path;
    mode_t kind;
  } kept[] = {
      {"a name with more after it", base + "2.new.keep", S_IFREG},
      {"a name without the host", folder + "/.qvtmp-host-1-2.new", S_IFREG},
      {"a name with no counter", folder + "/.qvtmp-" + tag_at_end + "-12.new", S_IFREG},
      // The program writes its host's tag in lower case only: the sweep
      // and the put-back read the pattern alike.
      {"a name whose host is in upper case",
       folder + "/.qvtmp-0123456789ABCDEF" + left.substr(left.find(".qvtmp-") + 7 + 16), S_IFREG},
      {"a link of the pattern", base + "3.new", S_IFLNK},
      {"a pipe of the pattern", base + "4.new", S_IFIFO},
      {"a folder of the pattern", base + "5.new", S_IFDIR},
  };
  const std::string linked = Scratch().string() + "/linked.txt";
  WriteFile(linked, "a file of this user's");
  for (const Kept& k : kept) {
    switch (k.kind) {
      case S_IFREG: WriteFile(k.path, k.what); break;
      case S_IFLNK: ASSERT_EQ(symlink(linked.c_str(), k.path.c_str()), 0); break;
      case S_IFIFO: ASSERT_EQ(mkfifo(k.path.c_str(), 0666), 0); break;
      case S_IFDIR: ASSERT_EQ(mkdir(k.path.c_str(), 0777), 0); break;
    }
  }
  EXPECT_TRUE(WriteInRun(ScratchFile("board.PIK"), "list"));
  EXPECT_FALSE(std::filesystem::exists(left));
  for (const Kept& k : kept) {
    SCOPED_TRACE(k.what);
    struct stat now {};
    ASSERT_EQ(lstat(k.path.c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & S_IFMT, k.kind);
    if (k.kind == S_IFREG) {
      EXPECT_EQ(ReadFile(k.path), k.what);
    }
  }
  EXPECT_EQ(ReadFile(linked), "a file of this user's");
}

// Another user's file of the temporaries' pattern stays, while this user's
// left temporary beside it goes.
TEST_F(SweepTest, TheSweepLeavesAnotherUsersTemporary) {
  SKIP_UNLESS_ROOT("gives a file to another user");
  const std::string folder = Scratch().string();
  const std::string left = EndedProcessTemporaryName(folder);
  WriteFile(left, "left by a killed run");
  const std::string theirs = left.substr(0, left.rfind('-') + 1) + "91.new";
  WriteFile(theirs, "another user's temporary");
  ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobodyGroup), 0);
  EXPECT_TRUE(WriteInRun(ScratchFile("board.PIK"), "list"));
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_EQ(ReadFile(theirs), "another user's temporary");
}

// The names the next temporaries would take are taken already, by files
// the sweep leaves: the temporary is made under a name nothing had
// (O_EXCL), and each of those files stays as it was.
void ExpectTakenNamesLeft(const std::string& folder, const std::vector<std::string>& taken) {
  EXPECT_TRUE(WriteInRun(folder + "/board.PRG", "new program"));
  EXPECT_EQ(ReadFile(folder + "/board.PRG"), "new program");
  for (const std::string& name : taken) EXPECT_EQ(ReadFile(name), "another's file") << name;
}

// Files a live process holds locked.
TEST_F(SweepTest, ANamedTemporaryIsNeverAFileThatWasThere) {
  const std::string folder = Scratch().string();
  const std::vector<std::string> taken = NextTemporaryNames(folder, 4);
  for (const std::string& name : taken) WriteFile(name, "another's file");
  int go[2], ready[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    for (const std::string& name : taken) {
      const int fd = ::open(name.c_str(), O_RDONLY);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    }
    char next;
    if (write(ready[1], "r", 1) != 1 || read(go[0], &next, 1) < 0) _exit(1);
    _exit(0);
  }
  char said;
  ASSERT_EQ(read(ready[0], &said, 1), 1);
  ExpectTakenNamesLeft(folder, taken);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  waitpid(holder, nullptr, 0);
  for (const int fd : {go[0], go[1], ready[0], ready[1]}) close(fd);
}

// Another user's files.
TEST_F(SweepTest, ANamedTemporaryIsNeverAnotherUsersFileThatWasThere) {
  SKIP_UNLESS_ROOT("gives a file to another user");
  const std::string folder = Scratch().string();
  const std::vector<std::string> taken = NextTemporaryNames(folder, 4);
  for (const std::string& name : taken) {
    WriteFile(name, "another's file");
    ASSERT_EQ(chown(name.c_str(), kNobody, kNobodyGroup), 0);
  }
  ExpectTakenNamesLeft(folder, taken);
}

// A run stopped between making its named temporary and locking it: the
// sweep of another run into the folder cannot take it there, since both
// happen under the folder's lock; that run waits (to a short bound here)
// and writes nothing, and the stopped run, let go, commits its file.
// Before, the sweep removed the file and the live run's commit failed.
TEST_F(SweepTest, NoSweepTakesATemporaryBetweenItsMakingAndItsLock) {
  const std::string file = ScratchFile("board.PRG");
  WriteFile(file, "earlier program");
  const pid_t live = fork();
  if (live == 0) {
    FailOutputStep(OutputStep::NamedMade, 1, -SIGSTOP);
    _exit(WriteInRun(file, "live run's program") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(live, &status, WUNTRACED), live);
  ASSERT_TRUE(WIFSTOPPED(status));
  const pid_t sweeper = fork();
  if (sweeper == 0) {
    SetFolderWaitTimes(std::chrono::milliseconds(10), std::chrono::milliseconds(200));
    _exit(WriteInRun(ScratchFile("board.PIK"), "sweeper's list") ? 0 : 1);
  }
  int swept = 0;
  waitpid(sweeper, &swept, 0);
  EXPECT_TRUE(WIFEXITED(swept));
  kill(live, SIGCONT);
  ASSERT_EQ(waitpid(live, &status, 0), live);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(file), "live run's program");
}

}  // namespace
