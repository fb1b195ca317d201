/*
 * Polls a flock that another run holds, with waits that share one time bound across all of a run's
 * folders, and builds the log lines for a lock not taken. LockWait::Lock sleeps in doubling
 * pauses, tells the observer when a wait begins, lasts and ends, and adds each wait's length to
 * the shared FolderWaits. NoteRefusal keeps those lengths by folder, and FolderLockReason reads
 * them back to phrase the refusal. Times and clock are process-wide and set by the Set functions.
 */
#include "model/commit/lock_wait.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "model/commit/commit.h"
#include "model/commit/state_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kNotice{1000}, kBound{30000};
// The longest sleep between two tries: the observer paints the window
// this often.
constexpr milliseconds kLongestPause{25};

// Process-wide, so every LockWait compares its run's summed waits against the same bound.
milliseconds notice_after = kNotice, give_up_after = kBound;

FolderWaitObserver& Observer() {
  static FolderWaitObserver observer;
  return observer;
}

// Empty until a test sets them; Now and Sleep then use the steady clock.
FolderWaitNow clock_now;
FolderWaitSleep clock_sleep;

Clock::time_point Now() { return clock_now ? clock_now() : Clock::now(); }

void Sleep(Clock::duration time) {
  if (clock_sleep) clock_sleep(time);
  else std::this_thread::sleep_for(time);
}

// With no observer the wait goes on; an observer that answers false stops it.
bool Tell(const FolderWait& wait) {
  const FolderWaitObserver& observer = Observer();
  return !observer || observer(wait);
}

// "30 s", "1.4 s", "300 ms": how long a wait truly lasted.
std::string Duration(milliseconds time) {
  // Worked cases: 300 gives "300 ms", 1450 gives "1.4 s" (tenths truncated), 10500 gives "11 s"
  // (rounded).
  const long long ms = time.count();
  if (ms < 1000) return std::to_string(ms) + " ms";
  if (ms < 10000) return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
  return std::to_string((ms + 500) / 1000) + " s";
}

// The waits behind the last refusal of each folder: how long the run
// waited for that folder, and for all its locks.
struct RefusedWait {
  milliseconds for_folder{0};
  milliseconds in_all{0};
};
// Keyed by the folder as the run names it; each NoteRefusal replaces that folder's entry.
std::map<std::string, RefusedWait>& RefusedWaits() {
  static std::map<std::string, RefusedWait> waits;
  return waits;
}

// The folder whose wait was stopped last: a run stopped while it waited
// for a killed set's other folder fails its outputs in the first folder,
// and their line names the wait that was stopped.
std::string& StoppedFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

void SetFolderWaitObserver(FolderWaitObserver observer) { Observer() = std::move(observer); }

void SetFolderWaitClock(FolderWaitNow now, FolderWaitSleep sleep) {
  clock_now = std::move(now);
  clock_sleep = std::move(sleep);
}

void SetFolderWaitTimes(milliseconds notice, milliseconds bound) {
  notice_after = notice.count() > 0 ? notice : kNotice;
  give_up_after = bound.count() > 0 ? bound : kBound;
}

std::string FolderWaitLine(const std::string& folder) { return "waiting for another run that writes into " + folder; }

std::string FolderLockReason(int error, const std::string& folder) {
  if (error == kFolderWaitStoppedError)
    return "the wait for another run that writes into the folder " +
           (StoppedFolder().empty() ? folder : StoppedFolder()) + " was stopped";
  if (error == kStateFolderNotOwnError) return StateFolderRefusal("the state folder is not this user's own");
  const auto found = RefusedWaits().find(folder);
  // With no note, both lengths default to the bound, so the line reads as a full wait for this
  // folder.
  const RefusedWait waited = found != RefusedWaits().end() ? found->second : RefusedWait{give_up_after, give_up_after};
  // A zero for_folder means this folder was refused without waiting, because earlier waits had
  // used the bound or waiting was not allowed.
  if (waited.for_folder.count() > 0)
    return "another run writes into the folder " + folder + " and held it locked all the " +
           Duration(waited.for_folder) + " this run waited for it";
  return "another run writes into the folder " + folder + " and holds it locked; this run waits no more, after " +
         Duration(waited.in_all) + " of waiting for other runs";
}

LockTaken LockWait::Lock(int fd, const std::string& folder) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockTaken::Locked;
  if (errno != EWOULDBLOCK && errno != EINTR) return LockTaken::Unusable;
  // Once any wait has passed the bound or was stopped, every later lock held by another run is
  // refused at once.
  if (!may_wait_ || waits_.stopped || waits_.given_up || waits_.waited >= give_up_after) return LockTaken::Refused;
  const Clock::time_point began = Now();
  Clock::time_point now = began;
  LockTaken taken = LockTaken::Refused;
  bool go_on = Tell({FolderWaitStep::Begins, folder});
  bool told = false;
  // Pauses run 1, 2, 4, 8, 16 ms, then 25 ms each; a false answer to Begins skips the loop
  // entirely.
  for (milliseconds pause{1}; go_on; pause = std::min(pause * 2, kLongestPause)) {
    // The last pause ends at the bound, not after it.
    const Clock::duration left = give_up_after - waits_.waited - (now - began);
    // What is left can go negative once other waits have used the bound, so it is clamped to no
    // sleep.
    Sleep(std::clamp<Clock::duration>(left, Clock::duration::zero(), pause));
    now = Now();
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      taken = LockTaken::Locked;
      break;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      taken = LockTaken::Unusable;
      break;
    }
    if (waits_.waited + (now - began) >= give_up_after) {
      waits_.given_up = true;
      break;
    }
    // The observer hears nothing before notice_after; the third field is true only on the first
    // Lasts.
    if (now - began < notice_after) continue;
    go_on = Tell({FolderWaitStep::Lasts, folder, !told});
    told = true;
  }
  // Measured again after the loop, so the last try's time counts against the shared bound.
  const auto lasted = std::chrono::duration_cast<milliseconds>(Now() - began);
  waits_.waited += lasted;
  waits_.by_folder[folder] += lasted;
  if (!go_on) {
    waits_.stopped = true;
    StoppedFolder() = folder;
  }
  // The last field tells the observer that the wait ended by reaching the bound rather than being
  // stopped.
  Tell({FolderWaitStep::Ends, folder, false, taken == LockTaken::Refused && waits_.given_up});
  return taken;
}

int LockWait::Error() const { return waits_.stopped ? kFolderWaitStoppedError : kFolderLockedError; }

void LockWait::NoteRefusal(const std::string& folder) const {
  const auto found = waits_.by_folder.find(folder);
  RefusedWaits()[folder] = {found == waits_.by_folder.end() ? milliseconds{0} : found->second, waits_.waited};
}
