// A test's scratch folder is one folder for the test and every child it
// forks, and nothing of it stays after the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

namespace {

using ScratchTest = BoardTest;

// A child that asks for the folder before the test does writes where the
// test reads; the folder it leaves read-only is removed all the same (the
// fixture fails a test whose folder stays).
TEST_F(ScratchTest, AChildsFolderIsTheTestsAndGoesWithIt) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      const std::filesystem::path kept = Scratch() / "kept";
      std::filesystem::create_directory(kept);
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

}  // namespace
