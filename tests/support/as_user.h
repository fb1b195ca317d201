// Test helpers that act in a forked child: as another user, for tests run
// as root, or where a change to the child's mounts must not reach the
// tests.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// The unprivileged user a plain-user check drops to.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

// Ends any child forked by a test that runs on into the test framework,
// before it can run a later test; called once, by the test program's main.
void GuardForkedChildren();

// Makes this process `uid` with only `group` as its groups; false when it
// may not.
bool DropToUser(uid_t uid, gid_t group);

// Runs `act` in a child process as another user, `uid` with only `group`
// as its groups; the child's exit status (0 when `act` gave true). What
// `act` throws ends the child and fails the test.
int AsUser(uid_t uid, gid_t group, const std::function<bool()>& act);

// Runs `act` in a child process and returns the text it gives back (by
// convention what went wrong, "" when nothing did), or why the child gave
// none. What `act` throws ends the child and fails the test.
std::string InChild(const std::function<std::string()>& act);

// A child process that holds `path` (a folder or a file) locked with flock
// until this object goes: another user's (nobody's) as root, else another
// of this user's.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  // Whether the child holds the lock.
  bool Holding() const { return holding_; }

 private:
  pid_t child_ = -1;
  int go_ = -1;  // closed to let the child go
  bool holding_ = false;
};
