// A test's scratch folder is one folder for the test and every child it
// forks, and nothing of it stays after the test; only that folder goes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "as_user.h"
#include "child_test_run.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

using ScratchTest = BoardTest;

// A child that asks for the folder before the test does writes where the
// test reads; the folder it leaves read-only is removed all the same (the
// fixture fails a test whose folder stays).
TEST_F(ScratchTest, AChildsFolderIsTheTestsAndGoesWithIt) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      const fs::path kept = Scratch() / "kept";
      fs::create_directory(kept);
      WriteFile((kept / "b.PRG").string(), "the child's");
      _exit(chmod(kept.c_str(), 0555) == 0 ? 0 : 1);
    } catch (...) {
      _exit(1);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile((Scratch() / "kept" / "b.PRG").string()), "the child's");
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The fixture's end leaves alone whatever stands at the folder's name in
// place of the folder the test made: a link there was followed, giving the
// owner's rights to the folder it named and all below it, another folder
// there was removed with all it held, and a folder of the user's own there
// that its owner may not read was given the owner's rights before it was
// known for another. It says what it left.
TEST_F(ScratchTest, OnlyTheFolderTheTestMadeGoes) {
  const fs::path aside = Scratch().string() + "_aside", elsewhere = Scratch().string() + "_elsewhere";
  fs::create_directories(elsewhere / "kept");
  WriteFile((elsewhere / "kept" / "b.PRG").string(), "another's");
  ASSERT_EQ(chmod((elsewhere / "kept").c_str(), 0555), 0);
  ASSERT_EQ(chmod(elsewhere.c_str(), 0555), 0);
  const struct Case {
    const char* what;
    const char* file;  // what the name holds after, or nullptr
    mode_t mode;       // the mode of what stands at the name after
    void (*put)(const fs::path& at, const fs::path& elsewhere);
  } cases[] = {
      {"a link stands at its name", "kept/b.PRG", 0777,
       [](const fs::path& at, const fs::path& to) { fs::create_directory_symlink(to, at); }},
      {"another folder stands at its name", "b.PRG", 0755,
       [](const fs::path& at, const fs::path&) {
         fs::create_directory(at);
         WriteFile((at / "b.PRG").string(), "another's");
         fs::permissions(at, fs::perms(0755));
       }},
      {"another folder stands at its name", nullptr, 0000,
       [](const fs::path& at, const fs::path&) {
         fs::create_directory(at);
         fs::permissions(at, fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(c.mode));
    fs::rename(Scratch(), aside);
    c.put(Scratch(), elsewhere);
    testing::TestPartResultArray said;
    {
      testing::ScopedFakeTestPartResultReporter reporter(&said);
      TearDown();
    }
    ASSERT_EQ(said.size(), 1);
    const std::string failure = said.GetTestPartResult(0).message();
    EXPECT_NE(failure.find("the scratch folder " + Scratch().string() + " stays: " + c.what + "\n"), std::string::npos)
        << failure;
    EXPECT_EQ(ModeOf(Scratch()), c.mode);
    EXPECT_EQ(ModeOf(elsewhere), 0555);
    EXPECT_EQ(ModeOf(elsewhere / "kept"), 0555);
    EXPECT_EQ(ReadFile((elsewhere / "kept" / "b.PRG").string()), "another's");
    if (c.file != nullptr) EXPECT_EQ(ReadFile((Scratch() / c.file).string()), "another's");
    if (!fs::is_symlink(Scratch())) fs::permissions(Scratch(), fs::perms::owner_all);
    fs::remove_all(Scratch());
    fs::rename(aside, Scratch());
  }
  ASSERT_EQ(chmod(elsewhere.c_str(), 0755), 0);
  ASSERT_EQ(chmod((elsewhere / "kept").c_str(), 0755), 0);
  fs::remove_all(elsewhere);

  // The folder the test made goes with all it holds, whatever rights the
  // test left on it and on the folders below.
  for (const mode_t mode : {0555, 0311, 0000}) {
    const fs::path below = Scratch() / ("mode" + std::to_string(mode));
    fs::create_directories(below / "deeper");
    WriteFile((below / "deeper" / "b.PRG").string(), "the test's");
    ASSERT_EQ(chmod(below.c_str(), mode), 0);
  }
  ASSERT_EQ(chmod(Scratch().c_str(), 0000), 0);
  testing::TestPartResultArray said;
  {
    testing::ScopedFakeTestPartResultReporter reporter(&said);
    TearDown();
  }
  EXPECT_EQ(said.size(), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(Scratch())));
}

constexpr const char* kProbeFileVariable = "QUORVANTEL_SCRATCH_PROBE";

// Run in a child program by the test below: another user reaches the
// scratch folder and what the test lays there, and the probe names the
// folder its scratch folder is in.
TEST_F(ScratchTest, ProbeOthersReachTheScratchFolder) {
  const char* probe_file = std::getenv(kProbeFileVariable);
  if (probe_file == nullptr) GTEST_SKIP() << "run by ScratchTest in a child process";
  WriteFile(probe_file, Scratch().parent_path().string());
  for (fs::path way = fs::canonical(Scratch());; way = way.parent_path()) {
    EXPECT_NE(ModeOf(way) & S_IXOTH, 0) << way << " may not be searched by others";
    if (way == way.root_path()) break;
  }
  EXPECT_EQ(ModeOf(Scratch()), kScratchFolderMode);
  // What the test lays there, others reach too.
  fs::create_directory(Scratch() / "in");
  WriteFile(ScratchFile("in/b.PRG"), "the test's");
  EXPECT_EQ(ModeOf(Scratch() / "in"), 0755);
  EXPECT_EQ(ModeOf(Scratch() / "in" / "b.PRG"), 0644);
  if (geteuid() == 0)
    EXPECT_EQ(AsUser(kNobody, kNobodyGroup, [&] { return ReadFile(ScratchFile("in/b.PRG")) == "the test's"; }), 0);
}

// With a private temporary folder (pam_tmpdir's 0700 one), a test that
// acts as another user lays its folders where that user reaches them, and
// the folder that holds them goes when the test program ends. Whatever the
// umask: under 077 the scratch folder was made 0700 and the users a test
// run as root acts as could not reach it.
TEST_F(ScratchTest, OthersReachTheScratchFolderWhateverTheTemporaryFolderAndTheUmask) {
  const struct Case {
    const char* what;
    mode_t temporary_mode;
    mode_t umask_bits;
  } cases[] = {
      {"a private temporary folder", 0700, 022},
      {"a private temporary folder, umask 077", 0700, 077},
      {"a shared temporary folder, umask 077", 0755, 077},
      {"a shared temporary folder, umask 027", 0755, 027},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path temporary = Scratch() / TestNameFrom(c.what);
    fs::create_directory(temporary);
    ASSERT_EQ(chmod(temporary.c_str(), c.temporary_mode), 0);
    const std::string probe_file = ScratchFile("base.txt"), transcript = ScratchFile("transcript.txt");
    fs::remove(probe_file);
    const mode_t kept = umask(c.umask_bits);
    const int status = RunTestsInChild(
        "ScratchTest.ProbeOthersReachTheScratchFolder",
        {"TMPDIR=" + temporary.string(), std::string(kProbeFileVariable) + "=" + probe_file}, transcript);
    umask(kept);
    ASSERT_EQ(status, 0) << ReadFile(transcript);
    const fs::path base = ReadFile(probe_file);
    ASSERT_FALSE(base.empty()) << "the probe did not run: " << ReadFile(transcript);
    if (c.temporary_mode == 0700) {
      EXPECT_NE(base, temporary);
      EXPECT_FALSE(fs::exists(fs::symlink_status(base))) << base;
    } else {
      EXPECT_EQ(base, temporary);
    }
  }
}

}  // namespace
