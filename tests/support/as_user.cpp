#include "as_user.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace {

// The exit status of a child whose work threw: never one its work gives.
constexpr int kChildThrew = 86;

pid_t test_program = 0;  // the process that runs the tests

// A forked child that runs on into the test framework (its work threw, it
// failed an assertion, or it returned out of the test body) would run
// every later test in the child, as whatever user it became, while the
// test waits. It ends there instead, its failure said on its error stream.
class ForkedChildGuard : public testing::EmptyTestEventListener {
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (InForkedChild() && result.failed()) EndChild(result.summary());
  }
  void OnTestEnd(const testing::TestInfo&) override {
    if (InForkedChild()) EndChild("a forked child ran on to the end of its test");
  }

  // A death test's child is the framework's own: it reports through it.
  static bool InForkedChild() { return getpid() != test_program && !testing::internal::InDeathTestChild(); }
  [[noreturn]] static void EndChild(const std::string& why) {
    std::fprintf(stderr, "forked child %d ended: %s\n", static_cast<int>(getpid()), why.c_str());
    _exit(kChildThrew);
  }
};

void WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put <= 0) return;
    done += static_cast<size_t>(put);
  }
}

// How a child ended: the text it gave back and its exit status (-1 when a
// signal ended it).
struct ChildEnd {
  std::string said;
  int status = -1;
};

// Runs `act` in a forked child, which ends with the status `act` gives.
// Whatever `act` throws ends the child at once, and the test that forked it
// fails with what was thrown.
ChildEnd RunForked(const std::function<int(std::string& said)>& act) {
  ChildEnd end;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    end.said = "no pipe to a child";
    return end;
  }
  const pid_t child = fork();
  if (child < 0) {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    end.said = "no child";
    return end;
  }
  if (child == 0) {
    close(pipe_ends[0]);
    std::string said;
    int status = kChildThrew;
    try {
      status = act(said);
    } catch (const std::exception& thrown) {
      said = std::string("the child threw: ") + thrown.what();
    } catch (...) {
      said = "the child threw something other than an exception";
    }
    WriteAll(pipe_ends[1], said);
    _exit(status);
  }
  close(pipe_ends[1]);
  char block[4096];
  for (ssize_t got; (got = read(pipe_ends[0], block, sizeof block)) > 0;) end.said.append(block, static_cast<size_t>(got));
  close(pipe_ends[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) end.status = WEXITSTATUS(status);
  if (end.status == kChildThrew)
    ADD_FAILURE() << (end.said.empty() ? "a forked child failed (its error stream says how)" : end.said);
  return end;
}

}  // namespace

void GuardForkedChildren() {
  test_program = getpid();
  testing::UnitTest::GetInstance()->listeners().Append(new ForkedChildGuard);
}

bool DropToUser(uid_t uid, gid_t group) {
  return setgroups(1, &group) == 0 && setresgid(group, group, group) == 0 && setresuid(uid, uid, uid) == 0;
}

int AsUser(uid_t uid, gid_t group, const std::function<bool()>& act) {
  return RunForked([&](std::string&) {
           if (!DropToUser(uid, group)) return 2;
           return act() ? 0 : 1;
         })
      .status;
}

std::string InChild(const std::function<std::string()>& act) {
  const ChildEnd end = RunForked([&](std::string& said) {
    said = act();
    return 0;
  });
  if (end.status != 0) return end.said + " (the child ended with status " + std::to_string(end.status) + ")";
  return end.said;
}
LockHolder::LockHolder(const std::string& path) {
  int ready[2], go[2];
  if (pipe(ready) != 0) return;
  if (pipe(go) != 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  child_ = fork();
  if (child_ == 0) {
    close(ready[0]);
    close(go[1]);
    if (geteuid() == 0 && !DropToUser(kNobody, kNobodyGroup)) _exit(2);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char unused;
    if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(ready[1], "r", 1) != 1) _exit(1);
    // Held until the other end of `go` is closed.
    if (read(go[0], &unused, 1) < 0) _exit(1);
    _exit(0);
  }
  close(ready[1]);
  close(go[0]);
  go_ = go[1];
  char said;
  holding_ = child_ > 0 && read(ready[0], &said, 1) == 1;
  close(ready[0]);
}

LockHolder::~LockHolder() {
  if (go_ >= 0) close(go_);
  if (child_ > 0) waitpid(child_, nullptr, 0);
}
