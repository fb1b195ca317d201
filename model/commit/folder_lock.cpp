#include "model/commit/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <thread>
#include <tuple>

#include "model/commit/commit.h"
#include "model/commit/file_text.h"
#include "model/commit/temporary_names.h"
#include "model/path_key.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kLockName[] = ".qvlock";
constexpr milliseconds kNotice{1000}, kBound{30000};
// The longest sleep between two tries: the observer paints the window
// this often.
constexpr milliseconds kLongestPause{25};

milliseconds notice_after = kNotice, give_up_after = kBound;

FolderWaitObserver& Observer() {
  static FolderWaitObserver observer;
  return observer;
}

bool FolderTakesFiles(const std::string& folder) {
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// ---- The state folder.

// The state folder and the folder that holds it, from the environment.
struct StateNames {
  std::string holder;
  std::string folder;
};

bool GetStateNames(StateNames& names) {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
    names.holder = state;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    names.holder = std::string(home) + "/.local/state";
  } else {
    return false;
  }
  while (names.holder.size() > 1 && names.holder.back() == '/') names.holder.pop_back();
  names.folder = (names.holder == "/" ? "" : names.holder) + "/quorvantel";
  return true;
}

// Makes `path` and the folders above it that are missing, 0700 each
// whatever the umask.
bool MakeFolders(const std::string& path, int& error) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) == 0) {
      chmod(part.c_str(), 0700);
    } else if (errno != EEXIST) {
      error = errno;
      return false;
    }
    if (slash == std::string::npos) break;
  }
  return true;
}

// What keeps the folder `role` names from holding this user's state, in
// words; empty when nothing does.
std::string StateFault(const std::string& role, const struct stat& info) {
  if (!S_ISDIR(info.st_mode)) return role + " is no folder but a link or a file of " + OwnerName(info.st_uid);
  if (info.st_uid != geteuid()) return role + " belongs to " + OwnerName(info.st_uid) + ", not to this user";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return role + " may be written by users other than its owner " + OwnerName(info.st_uid);
  return {};
}

// Whether the state folder may be used: it and its holder this user's own
// alone, or not made yet. `refusal` says why not where the folders stand
// in the way; else errno does.
bool StateFolderFit(const StateNames& names, std::string& refusal) {
  struct stat holder {}, folder {};
  // The holder is taken where $XDG_STATE_HOME leads; the state folder
  // itself must be a folder, not a link. A holder not made yet is made in
  // the nearest folder above it, which must then be this user's.
  if (stat(names.holder.c_str(), &holder) != 0) {
    if (errno != ENOENT) return false;
    std::string above = names.holder;
    struct stat info {};
    do {
      above = above.substr(0, std::max<size_t>(above.rfind('/'), 1));
    } while (above.size() > 1 && stat(above.c_str(), &info) != 0 && errno == ENOENT);
    if (stat(above.c_str(), &info) != 0 || info.st_uid == geteuid()) return true;
    refusal = "the folder " + above + ", where the state folder " + names.folder + " would be made, belongs to " +
              OwnerName(info.st_uid) + ", not to this user";
    return false;
  }
  refusal = StateFault("the folder " + names.holder + ", which holds the state folder " + names.folder + ",", holder);
  if (!refusal.empty()) return false;
  if (lstat(names.folder.c_str(), &folder) != 0) return errno == ENOENT;
  refusal = StateFault("the state folder " + names.folder, folder);
  return refusal.empty();
}

// ---- Locks.

enum class Taken { Locked, Unusable, Refused };

// Opens the lock file `name` in `folder` that another run made, or a file
// locked itself: a regular file only, opened without following a link and
// without blocking, for reading and writing where this user may (NFS locks
// only a descriptor open for writing), else for reading, else for writing
// (a file this user may write but not read). -1 when it cannot be used,
// kGone when its name went meanwhile.
constexpr int kGone = -2;
int OpenLockFile(int folder, const char* name) {
  struct stat named {}, opened {};
  if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? kGone : -1;
  if (!S_ISREG(named.st_mode)) return -1;
  int fd = -1;
  for (const int mode : {O_RDWR, O_RDONLY, O_WRONLY}) {
    fd = openat(folder, name, mode | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY)) break;
  }
  if (fd < 0) return errno == ENOENT ? kGone : -1;
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool NamesFile(int folder, const char* name, int fd) {
  struct stat locked {}, named {};
  return fstat(fd, &locked) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

// "30 s", "1.4 s", "300 ms": how long a wait truly lasted.
std::string Duration(milliseconds time) {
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
std::map<std::string, RefusedWait>& RefusedWaits() {
  static std::map<std::string, RefusedWait> waits;
  return waits;
}

}  // namespace

bool GetFolderId(const std::string& folder, FolderId& id) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}

std::string StateFolder(bool make, int& error) {
  StateNames names;
  if (!GetStateNames(names)) {
    error = ENOENT;
    return {};
  }
  // Judged before anything is made, so that a folder of another user's is
  // refused by name, not by the mkdir it refuses; and again once made.
  for (const bool made : {false, true}) {
    if (made && !make) break;
    if (made && !MakeFolders(names.folder, error)) return {};
    std::string refusal;
    errno = 0;
    if (!StateFolderFit(names, refusal)) {
      error = !refusal.empty() ? kStateFolderNotOwnError : errno ? errno : EACCES;
      return {};
    }
  }
  return names.folder;
}

std::string StateFolderRefusal() {
  StateNames names;
  std::string refusal;
  if (GetStateNames(names)) StateFolderFit(names, refusal);
  return refusal;
}

bool StatePlace(const std::string& folder, bool make, KeepingPlace& place, int& error) {
  char* canonical = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (!canonical) {
    error = errno;
    place = {{}, {}, false};
    return !make;
  }
  const std::string prefix = NameTag(canonical) + "-";
  std::free(canonical);
  place = {StateFolder(make, error), prefix, false};
  return !place.folder.empty() || !make;
}

bool FindKeepingPlace(const std::string& folder, const FolderId&, bool make, KeepingPlace& place, int& error) {
  if (!FolderTakesFiles(folder)) return StatePlace(folder, make, place, error);
  place = {folder == "/" ? "" : folder, "", true};
  return true;
}

void SetFolderWaitObserver(FolderWaitObserver observer) { Observer() = std::move(observer); }

void SetFolderWaitTimes(milliseconds notice, milliseconds bound) {
  notice_after = notice.count() > 0 ? notice : kNotice;
  give_up_after = bound.count() > 0 ? bound : kBound;
}

std::string FolderWaitLine(const std::string& folder) { return "waiting for another run that writes into " + folder; }

std::string FolderLockReason(int error, const std::string& folder) {
  if (error == kFolderWaitStoppedError)
    return "the wait for another run that writes into the folder " + folder + " was stopped";
  if (error == kStateFolderNotOwnError) {
    const std::string refusal = StateFolderRefusal();
    return refusal.empty() ? "the state folder is not this user's own" : refusal;
  }
  const auto found = RefusedWaits().find(folder);
  const RefusedWait waited = found != RefusedWaits().end() ? found->second : RefusedWait{give_up_after, give_up_after};
  if (waited.for_folder.count() > 0)
    return "another run writes into the folder " + folder + " and held it locked all the " +
           Duration(waited.for_folder) + " this run waited for it";
  return "another run writes into the folder " + folder + " and holds it locked; this run waits no more, after " +
         Duration(waited.in_all) + " of waiting for other runs";
}

// One wait of a FolderLocks: polls a lock another run holds until it is
// free, the run's waits have lasted the bound in all, or the observer
// stops it. A run whose wait already ended without its lock waits no
// more: its next lock held by another run is refused at once.
class FolderLocks::Wait {
 public:
  explicit Wait(FolderWaits& waits) : waits_(waits) {}
  Taken Lock(int fd, const std::string& folder) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Taken::Locked;
    if (errno != EWOULDBLOCK && errno != EINTR) return Taken::Unusable;
    if (waits_.stopped || waits_.given_up || waits_.waited >= give_up_after) return Taken::Refused;
    const Clock::time_point began = Clock::now();
    Clock::time_point now = began;
    Taken taken = Taken::Refused;
    bool go_on = Tell({FolderWaitStep::Begins, folder});
    bool told = false;
    for (milliseconds pause{1}; go_on; pause = std::min(pause * 2, kLongestPause)) {
      std::this_thread::sleep_for(pause);
      now = Clock::now();
      if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        taken = Taken::Locked;
        break;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) {
        taken = Taken::Unusable;
        break;
      }
      if (waits_.waited + (now - began) >= give_up_after) {
        waits_.given_up = true;
        break;
      }
      if (now - began < notice_after) continue;
      go_on = Tell({FolderWaitStep::Lasts, folder, !told});
      told = true;
    }
    const auto lasted = std::chrono::duration_cast<milliseconds>(Clock::now() - began);
    waits_.waited += lasted;
    waits_.by_folder[folder] += lasted;
    if (!go_on) waits_.stopped = true;
    Tell({FolderWaitStep::Ends, folder});
    return taken;
  }
  // Why the last wait ended without its lock.
  int Error() const { return waits_.stopped ? kFolderWaitStoppedError : kFolderLockedError; }
  milliseconds WaitedInAll() const { return waits_.waited; }
  milliseconds WaitedFor(const std::string& folder) const {
    const auto found = waits_.by_folder.find(folder);
    return found == waits_.by_folder.end() ? milliseconds{0} : found->second;
  }

 private:
  static bool Tell(const FolderWait& wait) {
    const FolderWaitObserver& observer = Observer();
    return !observer || observer(wait);
  }
  FolderWaits& waits_;
};

namespace {

// Locks the lock file `name` in `folder`, made where this user may make it
// (readable to all, so every user's run into the folder locks the same
// file), else opened as another run left it. Checked after locking to be
// still the file of that name: the holder before removes the name just
// before it lets go, and a lock on a file no one else will find is no lock.
Taken LockFile(int folder, const char* name, FolderLocks::Wait& wait, const std::string& shown, int& locked) {
  for (;;) {
    bool made = true;
    int fd = openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) {
      fchmod(fd, 0644);  // whatever the umask
    } else {
      const bool exists = errno == EEXIST;
      if (!exists && errno != EACCES && errno != EPERM && errno != EROFS) return Taken::Unusable;
      made = false;
      fd = OpenLockFile(folder, name);
      if (fd == kGone && exists) continue;  // its holder has just removed it
      if (fd < 0) return Taken::Unusable;
    }
    const Taken taken = wait.Lock(fd, shown);
    if (taken == Taken::Locked && NamesFile(folder, name, fd)) {
      locked = fd;
      return taken;
    }
    if (taken != Taken::Locked && made) unlinkat(folder, name, 0);
    ::close(fd);
    if (taken != Taken::Locked) return taken;
  }
}

}  // namespace

FolderLocks::FolderLocks(std::vector<std::pair<FolderId, std::string>> folders, std::vector<std::string> files,
                         FolderWaits* waits) {
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                folders.end());
  FolderWaits own;
  Wait wait(waits ? *waits : own);
  for (const auto& [id, folder] : folders)
    if (!LockFolder(id, folder, wait)) return;
  // Each file by its folder's identity and its name: one order for every
  // run, however each names the folder.
  struct FileInFolder {
    FolderId id;
    std::string name;
    std::string folder;
    auto operator<=>(const FileInFolder& other) const { return std::tie(id, name) <=> std::tie(other.id, other.name); }
  };
  std::vector<FileInFolder> to_lock;
  for (const std::string& path : files) {
    FileInFolder file{{}, path.substr(path.rfind('/') + 1), FolderOf(path)};
    if (GetFolderId(file.folder, file.id)) to_lock.push_back(std::move(file));
  }
  std::sort(to_lock.begin(), to_lock.end());
  for (const FileInFolder& file : to_lock)
    if (!LockFileItself(file.id, file.folder, file.name, wait)) return;
}

FolderLocks::~FolderLocks() { Release(); }

bool FolderLocks::LockFolder(const FolderId& id, const std::string& folder, Wait& wait) {
  auto is_folder = [&id](int fd) {
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 && FolderId{info.st_dev, info.st_ino} == id;
  };
  auto refuse = [this, &folder, &wait](int error) {
    error_ = error;
    refused_folder_ = folder;
    RefusedWaits()[folder] = {wait.WaitedFor(folder), wait.WaitedInAll()};
    Release();
    return false;
  };
  const char* path = folder.empty() ? "." : folder.c_str();
  // The folder itself, where it opens for reading.
  bool folder_locked = false;
  if (const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); is_folder(fd)) {
    const Taken taken = wait.Lock(fd, folder);
    if (taken == Taken::Locked) {
      held_.push_back({id, fd, -1, {}, true});
      folder_locked = true;
    } else {
      ::close(fd);
      if (taken == Taken::Refused) return refuse(wait.Error());
    }
  } else if (fd >= 0) {
    ::close(fd);
  }
  // Its lock file, for the runs that cannot open the folder for reading.
  if (const int base = ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC); is_folder(base)) {
    int fd = -1;
    const Taken taken = LockFile(base, kLockName, wait, folder, fd);
    if (taken == Taken::Locked) {
      held_.push_back({id, fd, base, kLockName, true});
      return true;
    }
    ::close(base);
    if (taken == Taken::Refused) return refuse(wait.Error());
  } else if (base >= 0) {
    ::close(base);
  }
  if (folder_locked) return true;
  // Neither: a lock of this user's own, in the state folder.
  KeepingPlace place;
  int error = 0;
  if (!StatePlace(folder, true, place, error)) return error == kStateFolderNotOwnError ? refuse(error) : true;
  const int base = ::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (base < 0) return true;
  const std::string name = place.prefix + "lock";
  int fd = -1;
  const Taken taken = LockFile(base, name.c_str(), wait, folder, fd);
  if (taken == Taken::Locked) {
    held_.push_back({id, fd, base, name, false});
    return true;
  }
  ::close(base);
  return taken == Taken::Refused ? refuse(wait.Error()) : true;
}

bool FolderLocks::LockFileItself(const FolderId& id, const std::string& folder, const std::string& name,
                                 Wait& wait) {
  const int base = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (base < 0) return true;
  for (;;) {
    const int fd = OpenLockFile(base, name.c_str());
    // No file of that name (a new file, which a user who may only search
    // the folder cannot make), or none that can be locked.
    if (fd < 0) break;
    struct stat file {};
    const bool held_already = fstat(fd, &file) == 0 && std::any_of(held_.begin(), held_.end(), [&](const Lock& lock) {
      struct stat locked {};
      return lock.file_itself && fstat(lock.fd, &locked) == 0 &&
             locked.st_dev == file.st_dev && locked.st_ino == file.st_ino;
    });
    // A second name of a file locked here: a second lock of this process's
    // own on it would wait for the first.
    if (held_already) {
      ::close(fd);
      break;
    }
    const Taken taken = wait.Lock(fd, folder);
    if (taken == Taken::Locked && NamesFile(base, name.c_str(), fd)) {
      held_.push_back({id, fd, base, {}, true, true});
      return true;
    }
    ::close(fd);
    if (taken == Taken::Refused) {
      ::close(base);
      error_ = wait.Error();
      refused_folder_ = folder;
      RefusedWaits()[folder] = {wait.WaitedFor(folder), wait.WaitedInAll()};
      Release();
      return false;
    }
    if (taken == Taken::Unusable) break;
    // Locked, but another run has put a new file under the name meanwhile:
    // that one is the file now.
  }
  ::close(base);
  return true;
}

void FolderLocks::Release() {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    // Removed while still held: a run waiting on the file then finds its
    // name gone and makes a new one. Only this user's own: a lock file that
    // another user's run made and left stays theirs.
    struct stat lock_file {};
    if (!it->name.empty() && NamesFile(it->folder_fd, it->name.c_str(), it->fd) && fstat(it->fd, &lock_file) == 0 &&
        lock_file.st_uid == geteuid())
      unlinkat(it->folder_fd, it->name.c_str(), 0);
    ::close(it->fd);
    if (it->folder_fd >= 0) ::close(it->folder_fd);
  }
  held_.clear();
}

std::string FolderLocks::Refusal() const { return Held() ? std::string() : FolderLockReason(error_, refused_folder_); }

int FolderLocks::DescriptorIn(const FolderId& id) const {
  for (const Lock& lock : held_)
    if (lock.id == id && lock.in_folder) return lock.fd;
  return -1;
}
