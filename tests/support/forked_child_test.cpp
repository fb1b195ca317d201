// A child forked by a test never runs on into the test framework: whatever
// it throws or fails ends it, and the test that forked it fails, once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "as_user.h"
#include "child_test_run.h"
#include "test_support.h"

namespace {

constexpr const char* kProbeFileVariable = "QUORVANTEL_FORKED_CHILD_PROBE";

const char* ProbeFile() { return std::getenv(kProbeFileVariable); }

// The probes run in a child program of their own, which the test below
// reads; each test after them writes a line to the named file.
TEST(ForkedChildProbe, WorkThrownInAChild) {
  if (ProbeFile() == nullptr) GTEST_SKIP() << "run by ForkedChildTest in a child process";
  const auto thrown = []() -> std::string { throw std::runtime_error("thrown in the child"); };
  EXPECT_EQ(InChild(thrown), "");
  if (geteuid() == 0) EXPECT_EQ(AsUser(kNobody, kNobodyGroup, [&] { return thrown().empty(); }), 0);
}

TEST(ForkedChildProbe, AChildForkedByHandThatThrows) {
  if (ProbeFile() == nullptr) GTEST_SKIP() << "run by ForkedChildTest in a child process";
  const pid_t child = fork();
  if (child == 0) throw std::runtime_error("thrown in a child forked by hand");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
}

TEST(ForkedChildProbe, ALaterTest) {
  if (ProbeFile() == nullptr) GTEST_SKIP() << "run by ForkedChildTest in a child process";
  WriteFile(ProbeFile(), ReadFile(ProbeFile()) + "ran in " + std::to_string(getpid()) + "\n");
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

using ForkedChildTest = BoardTest;

// A child that threw ran every later test, as the user it became, while
// the test waited: the later test ran twice and the program summed up
// twice.
TEST_F(ForkedChildTest, AChildThatThrowsEndsAndFailsItsTest) {
  const std::string later = ScratchFile("later.txt"), transcript = ScratchFile("transcript.txt");
  const int status = RunTestsInChild("ForkedChildProbe.*", {std::string(kProbeFileVariable) + "=" + later}, transcript);
  const std::string said = ReadFile(transcript);
  EXPECT_EQ(status, 1) << said;
  EXPECT_EQ(Count(ReadFile(later), "ran in "), 1) << said;
  EXPECT_EQ(Count(said, "tests from 1 test suite ran."), 1) << said;
  EXPECT_EQ(Count(said, "[  FAILED  ] ForkedChildProbe.WorkThrownInAChild ("), 1) << said;
  EXPECT_EQ(Count(said, "[  FAILED  ] ForkedChildProbe.AChildForkedByHandThatThrows ("), 1) << said;
  EXPECT_EQ(Count(said, "[       OK ] ForkedChildProbe.ALaterTest ("), 1) << said;
  EXPECT_GE(Count(said, "the child threw: thrown in the child"), 1) << said;
  EXPECT_GE(Count(said, "thrown in a child forked by hand"), 1) << said;
}

}  // namespace
