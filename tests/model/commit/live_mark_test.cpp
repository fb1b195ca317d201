// The live mark of a commit whose record lies in the state folder (a
// folder its user may write files in but add none to): there while the
// record is live, gone with it, and gone at the user's next run there when
// no record of its own is left, so that it never tells a colleague's commit
// of a cut run that is not there. Run by a plain user as itself (the
// owner of a 0555 folder may add no file to it); as root, which may add
// files anywhere, as another uid.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/commit/state_folder.h"
#include "model/process_run.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOther = 41051;  // each in a group of the same number

class LiveMarkTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    runner_ = geteuid() == 0 ? kOther : 0;
    fs::create_directories(Folder());
    fs::create_directories(StateHome());
    for (const auto& [path, text] : Set("earlier")) WriteFile(path, text);
    for (const fs::path& path : {fs::path(Folder()), Scratch() / "state"}) {
      if (runner_ == 0) continue;
      ASSERT_EQ(chown(path.c_str(), runner_, runner_), 0);
      for (const auto& entry : fs::directory_iterator(path)) ASSERT_EQ(chown(entry.path().c_str(), runner_, runner_), 0);
    }
    ASSERT_EQ(chmod(StateHome().c_str(), 0700), 0);
    ASSERT_EQ(chmod(Folder().c_str(), 0555), 0);
  }
  void TearDown() override {
    chmod(Folder().c_str(), 0755);
    BoardTest::TearDown();
  }
  std::string Folder() { return (Scratch() / "out").string(); }
  std::string StateHome() { return (Scratch() / "state").string(); }
  std::vector<std::pair<std::string, std::string>> Set(const std::string& which) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {"b.PRG", "b.BOM"}) files.push_back({Folder() + "/" + name, which + " " + name + "\n"});
    return files;
  }
  // The runner's mark for the folder, by the name every user's run looks for.
  fs::path RunnersMark() {
    return LiveMarksFolder() /
           (".qvlive-" + StatePrefix(Folder()) + std::to_string(runner_ != 0 ? runner_ : geteuid()));
  }
  // A run that settles the folder and writes nothing of its own.
  void Settle() {
    EXPECT_EQ(RunInChild(runner_, StateHome(), [&] {
                WriteOutputs(Set("failing"), EndRunWithoutOutputs);
                return true;
              }).status,
              0);
  }
  uid_t runner_ = 0;
};

TEST_F(LiveMarkTest, AMarkLastsWhileItsRecordDoes) {
  ASSERT_TRUE(RunInChild(runner_, StateHome(), [&] {
                FailOutputStep(OutputStep::Commit, 2, -SIGKILL);
                return WriteOutputs(Set("killed"));
              }).killed);
  ASSERT_EQ(ReadFile(Folder() + "/b.PRG"), "killed b.PRG\n");
  struct stat mark {};
  ASSERT_EQ(lstat(RunnersMark().c_str(), &mark), 0) << "no live mark while the killed commit's record is there";
  EXPECT_TRUE(S_ISREG(mark.st_mode));
  Settle();
  EXPECT_EQ(ReadFile(Folder() + "/b.PRG"), "earlier b.PRG\n");
  EXPECT_FALSE(fs::exists(RunnersMark())) << "the mark outlived the record put back";
  // A whole commit leaves none.
  ASSERT_EQ(RunInChild(runner_, StateHome(), [&] { return WriteOutputs(Set("next")); }).status, 0);
  EXPECT_EQ(ReadFile(Folder() + "/b.BOM"), "next b.BOM\n");
  EXPECT_TRUE(fs::is_empty(LiveMarksFolder()));
}

// A run killed after making its mark and before its record leaves a mark
// of no record: the user's next run there takes it away, though it puts
// nothing back and writes nothing.
TEST_F(LiveMarkTest, AMarkWithoutARecordGoesAtTheNextRun) {
  ASSERT_EQ(RunInChild(runner_, StateHome(), [&] {
              const int fd = ::open(RunnersMark().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
              return fd >= 0 && ::close(fd) == 0;
            }).status,
            0);
  Settle();
  EXPECT_FALSE(fs::exists(RunnersMark()));
  EXPECT_EQ(ReadFile(Folder() + "/b.PRG"), "earlier b.PRG\n");
}

}  // namespace
