// A run's waits for locks that other runs hold, and their words for the
// log: the observer told of each wait, the bound of them all, and why a lock
// was not taken (model/commit/commit.h declares what the rest of the program
// reaches of them).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

// The waits of one run, whatever the number of its folders and of the
// times it locks each (to settle it, to make a named temporary there, to
// commit, to put back the other folders of a set): they share one bound
// (SetFolderWaitTimes). No pause between two tries runs past what is left
// of it, so together they last the bound and the moment a last try takes;
// once a wait has ended without its lock, or was stopped, no lock of the
// run waits again. A run takes a lock again for each of these steps
// rather than holding one for its whole length, so that another run is
// kept out only while a step needs it.
struct FolderWaits {
  std::chrono::milliseconds waited{0};  // in all
  std::map<std::string, std::chrono::milliseconds> by_folder;  // by the folder as the run names it
  bool given_up = false;  // a wait passed the bound
  bool stopped = false;   // the observer stopped a wait
};

// The clock the waits read and sleep by: the steady clock, or in a test one
// whose sleeps move it on at once, so that how long a wait lasted, and what
// its line says, follow from the test alone, not from the machine's load.
// Empty functions restore the steady clock.
using FolderWaitNow = std::function<std::chrono::steady_clock::time_point()>;
using FolderWaitSleep = std::function<void(std::chrono::steady_clock::duration)>;
void SetFolderWaitClock(FolderWaitNow now, FolderWaitSleep sleep);

// How one try for a lock ended.
enum class LockTaken { Locked, Unusable, Refused };

// One wait of a FolderLocks (model/commit/folder_lock.h): polls a lock
// another run holds until it is free, the run's waits have lasted the bound
// in all, or the observer stops it. A run whose wait already ended without
// its lock waits no more: its next lock held by another run is refused at
// once. Without `may_wait`, every lock another run holds is refused at
// once, and the run's waits are left as they were.
class LockWait {
 public:
  explicit LockWait(FolderWaits& waits, bool may_wait = true) : waits_(waits), may_wait_(may_wait) {}
  // Locks `fd` (flock), waiting while another run holds it; `folder` is
  // the output folder as the run names it, for the observer.
  LockTaken Lock(int fd, const std::string& folder);
  // Why the last wait ended without its lock.
  int Error() const;
  // Keeps how long the run had waited when a lock of `folder` was refused,
  // for the refusal's line (FolderLockReason).
  void NoteRefusal(const std::string& folder) const;

 private:
  FolderWaits& waits_;
  bool may_wait_;
};
