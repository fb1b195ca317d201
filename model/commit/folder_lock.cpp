#include "model/commit/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tuple>

#include "model/commit/commit.h"
#include "model/commit/file_text.h"
#include "model/commit/lock_wait.h"
#include "model/commit/output_folder.h"
#include "model/commit/state_folder.h"
#include "model/path_key.h"

namespace {

constexpr char kLockName[] = ".qvlock";

// The locks this thread holds now: a put-back that runs inside a commit
// finds the files the commit has locked already.
thread_local std::vector<const FolderLocks*> live_locks;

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

// Locks the lock file `name` in `folder`, made where this user may make it
// (readable to all, so every user's run into the folder locks the same
// file), else opened as another run left it. Checked after locking to be
// still the file of that name: the holder before removes the name just
// before it lets go, and a lock on a file no one else will find is no lock.
LockTaken LockFile(int folder, const char* name, LockWait& wait, const std::string& shown, int& locked) {
  for (;;) {
    bool made = true;
    int fd = openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) {
      fchmod(fd, 0644);  // whatever the umask
    } else {
      const bool exists = errno == EEXIST;
      if (!exists && errno != EACCES && errno != EPERM && errno != EROFS) return LockTaken::Unusable;
      made = false;
      fd = OpenLockFile(folder, name);
      if (fd == kGone && exists) continue;  // its holder has just removed it
      if (fd < 0) return LockTaken::Unusable;
    }
    const LockTaken taken = wait.Lock(fd, shown);
    if (taken == LockTaken::Locked && NamesFile(folder, name, fd)) {
      locked = fd;
      return taken;
    }
    if (taken != LockTaken::Locked && made) unlinkat(folder, name, 0);
    ::close(fd);
    if (taken != LockTaken::Locked) return taken;
  }
}

}  // namespace

FolderLocks::FolderLocks(std::vector<std::pair<FolderId, std::string>> folders, std::vector<std::string> files,
                         FolderWaits* waits, bool may_wait) {
  live_locks.push_back(this);
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                folders.end());
  FolderWaits own;
  LockWait wait(waits ? *waits : own, may_wait);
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

FolderLocks::~FolderLocks() {
  Release();
  live_locks.erase(std::find(live_locks.begin(), live_locks.end(), this));
}

bool FolderLocks::WaitKeepsOrder(const FolderId& id) {
  return std::all_of(live_locks.begin(), live_locks.end(), [&id](const FolderLocks* locks) {
    return std::all_of(locks->held_.begin(), locks->held_.end(),
                       [&id](const Lock& lock) { return !lock.file_itself && lock.id < id; });
  });
}

bool FolderLocks::HoldsFile(const struct stat& file) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Lock& lock) {
    struct stat locked {};
    return lock.file_itself && fstat(lock.fd, &locked) == 0 && locked.st_dev == file.st_dev &&
           locked.st_ino == file.st_ino;
  });
}

bool FolderLocks::LockFolder(const FolderId& id, const std::string& folder, LockWait& wait) {
  auto is_folder = [&id](int fd) {
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 && FolderId{info.st_dev, info.st_ino} == id;
  };
  // The folder itself, where it opens for reading.
  bool folder_locked = false;
  if (const int fd = OpenKnownFolder(id, folder, O_RDONLY); is_folder(fd)) {
    const LockTaken taken = wait.Lock(fd, folder);
    if (taken == LockTaken::Locked) {
      held_.push_back({id, fd, -1, {}, true});
      folder_locked = true;
    } else {
      ::close(fd);
      if (taken == LockTaken::Refused) return Refuse(folder, wait, wait.Error());
    }
  } else if (fd >= 0) {
    ::close(fd);
  }
  // Its lock file, for the runs that cannot open the folder for reading.
  if (const int base = OpenKnownFolder(id, folder, O_PATH); is_folder(base)) {
    int fd = -1;
    const LockTaken taken = LockFile(base, kLockName, wait, folder, fd);
    if (taken == LockTaken::Locked) {
      held_.push_back({id, fd, base, kLockName, true});
      return true;
    }
    ::close(base);
    if (taken == LockTaken::Refused) return Refuse(folder, wait, wait.Error());
  } else if (base >= 0) {
    ::close(base);
  }
  if (folder_locked) return true;
  // Neither: a lock of this user's own, in the state folder.
  KeepingPlace place;
  int error = 0;
  if (!StatePlace(folder, true, place, error))
    return error == kStateFolderNotOwnError ? Refuse(folder, wait, error) : true;
  const int base = ::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (base < 0) return true;
  const std::string name = place.prefix + "lock";
  int fd = -1;
  const LockTaken taken = LockFile(base, name.c_str(), wait, folder, fd);
  if (taken == LockTaken::Locked) {
    held_.push_back({id, fd, base, name, false});
    return true;
  }
  ::close(base);
  return taken == LockTaken::Refused ? Refuse(folder, wait, wait.Error()) : true;
}

bool FolderLocks::LockFileItself(const FolderId& id, const std::string& folder, const std::string& name,
                                 LockWait& wait) {
  const int base = OpenKnownFolder(id, folder, O_PATH);
  if (base < 0) return true;
  for (;;) {
    const int fd = OpenLockFile(base, name.c_str());
    // No file of that name (a new file, which a user who may only search
    // the folder cannot make), or none that can be locked.
    if (fd < 0) break;
    struct stat file {};
    const bool held_already = fstat(fd, &file) == 0 && std::any_of(live_locks.begin(), live_locks.end(),
                                                                    [&](const FolderLocks* locks) {
                                                                      return locks->HoldsFile(file);
                                                                    });
    // A second name of a file locked here, or a file that a commit this
    // put-back runs in holds: a second lock of this process's own on it
    // would wait for the first.
    if (held_already) {
      ::close(fd);
      break;
    }
    const LockTaken taken = wait.Lock(fd, folder);
    if (taken == LockTaken::Locked && NamesFile(base, name.c_str(), fd)) {
      held_.push_back({id, fd, base, {}, true, true});
      return true;
    }
    ::close(fd);
    if (taken == LockTaken::Refused) {
      ::close(base);
      return Refuse(folder, wait, wait.Error());
    }
    if (taken == LockTaken::Unusable) break;
    // Locked, but another run has put a new file under the name meanwhile:
    // that one is the file now.
  }
  ::close(base);
  return true;
}

bool FolderLocks::Refuse(const std::string& folder, const LockWait& wait, int error) {
  error_ = error;
  refused_folder_ = folder;
  wait.NoteRefusal(folder);
  Release();
  return false;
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
