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
// owner's rights to the folder it named and all below it, and another
// folder there was removed with all it held. It says what it left.
TEST_F(ScratchTest, OnlyTheFolderTheTestMadeGoes) {
  const fs::path aside = Scratch().string() + "_aside", elsewhere = Scratch().string() + "_elsewhere";
  fs::create_directories(elsewhere / "kept");
  WriteFile((elsewhere / "kept" / "b.PRG").string(), "another's");
  ASSERT_EQ(chmod((elsewhere / "kept").c_str(), 0555), 0);
  ASSERT_EQ(chmod(elsewhere.c_str(), 0555), 0);
  const struct Case {
    const char* what;
    const char* file;  // what the name holds after
    void (*put)(const fs::path& at, const fs::path& elsewhere);
  } cases[] = {
      {"a link stands at its name", "kept/b.PRG",
       [](const fs::path& at, const fs::path& to) { fs::create_directory_symlink(to, at); }},
      {"another folder stands at its name", "b.PRG",
       [](const fs::path& at, const fs::path&) {
         fs::create_directory(at);
         WriteFile((at / "b.PRG").string(), "another's");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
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
    EXPECT_EQ(ModeOf(elsewhere), 0555);
    EXPECT_EQ(ModeOf(elsewhere / "kept"), 0555);
    EXPECT_EQ(ReadFile((elsewhere / "kept" / "b.PRG").string()), "another's");
    EXPECT_EQ(ReadFile((Scratch() / c.file).string()), "another's");
    fs::remove_all(Scratch());
    fs::rename(aside, Scratch());
  }
  ASSERT_EQ(chmod(elsewhere.c_str(), 0755), 0);
  ASSERT_EQ(chmod((elsewhere / "kept").c_str(), 0755), 0);
  fs::remove_all(elsewhere);

  // The folder the test made goes with all it holds, whatever rights the
  // test left on the folders below.
  for (const mode_t mode : {0555, 0311, 0000}) {
    const fs::path below = Scratch() / ("mode" + std::to_string(mode));
    fs::create_directories(below / "deeper");
    WriteFile((below / "deeper" / "b.PRG").string(), "the test's");
    ASSERT_EQ(chmod(below.c_str(), mode), 0);
  }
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
// scratch folder, and the probe names the folder its scratch folder is in.
TEST_F(ScratchTest, ProbeOthersReachTheScratchFolder) {
  const char* probe_file = std::getenv(kProbeFileVariable);
  if (probe_file == nullptr) GTEST_SKIP() << "run by ScratchTest in a child process";
  WriteFile(probe_file, Scratch().parent_path().string());
  for (fs::path way = fs::canonical(Scratch());; way = way.parent_path()) {
    EXPECT_NE(ModeOf(way) & S_IXOTH, 0) << way << " may not be searched by others";
    if (way == way.root_path()) break;
  }
  WriteFile(ScratchFile("b.PRG"), "the test's");
  ASSERT_EQ(chmod(ScratchFile("b.PRG").c_str(), 0644), 0);
  if (geteuid() == 0)
    EXPECT_EQ(AsUser(kNobody, kNobodyGroup, [&] { return ReadFile(ScratchFile("b.PRG")) == "the test's"; }), 0);
}

// With a private temporary folder (pam_tmpdir's 0700 one), a test that
// acts as another user lays its folders where that user reaches them, and
// the folder that holds them goes when the test program ends.
TEST_F(ScratchTest, APrivateTemporaryFolderStillLetsOthersReachTheScratchFolder) {
  const fs::path temporary = Scratch() / "private";
  fs::create_directory(temporary);
  ASSERT_EQ(chmod(temporary.c_str(), 0700), 0);
  const std::string probe_file = ScratchFile("base.txt"), transcript = ScratchFile("transcript.txt");
  ASSERT_EQ(RunTestsInChild("ScratchTest.ProbeOthersReachTheScratchFolder",
                            {"TMPDIR=" + temporary.string(), std::string(kProbeFileVariable) + "=" + probe_file},
                            transcript),
            0)
      << ReadFile(transcript);
  const fs::path base = ReadFile(probe_file);
  EXPECT_NE(base, temporary);
  EXPECT_FALSE(fs::exists(fs::symlink_status(base))) << base;
}

}  // namespace
