#include "as_user.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

bool DropToUser(uid_t uid, gid_t group) {
  return setgroups(1, &group) == 0 && setresgid(group, group, group) == 0 && setresuid(uid, uid, uid) == 0;
}

int AsUser(uid_t uid, gid_t group, const std::function<bool()>& act) {
  const pid_t child = fork();
  if (child == 0) {
    if (!DropToUser(uid, group)) _exit(2);
    _exit(act() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string InChild(const std::function<std::string()>& act) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe to a child";
  const pid_t child = fork();
  if (child < 0) return "no child";
  if (child == 0) {
    close(pipe_ends[0]);
    const std::string said = act();
    for (size_t done = 0; done < said.size();) {
      const ssize_t put = write(pipe_ends[1], said.data() + done, said.size() - done);
      if (put <= 0) _exit(1);
      done += static_cast<size_t>(put);
    }
    _exit(0);
  }
  close(pipe_ends[1]);
  std::string said;
  char block[4096];
  for (ssize_t got; (got = read(pipe_ends[0], block, sizeof block)) > 0;) said.append(block, static_cast<size_t>(got));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return said + " (the child ended with status " + std::to_string(status) + ")";
  return said;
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
