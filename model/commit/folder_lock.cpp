#include "model/commit/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr char kLockName[] = ".qvlock";

bool FolderTakesFiles(const std::string& folder) {
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string FolderPrefix(const FolderId& id) {
  return std::to_string(static_cast<unsigned long long>(id.device)) + "-" +
         std::to_string(static_cast<unsigned long long>(id.inode)) + "-";
}

// Makes `path` and the folders above it that are missing, 0700 each.
bool MakeFolders(const std::string& path, int& error) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = errno;
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  // Only a folder of this user's own is taken: the kept files hold the text
  // of their outputs.
  if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
    error = errno ? errno : EACCES;
    return false;
  }
  return true;
}

// Opens the lock file at `path` (made readable to all, so every user's run
// into the folder locks the same file) and locks it; -1 when it cannot be
// opened, -2 when it cannot be locked.
int LockFile(const std::string& path) {
  for (;;) {
    bool made = true;
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0444);
    if (fd >= 0) {
      fchmod(fd, 0444);  // whatever the umask
    } else if (errno == EEXIST) {
      made = false;
      fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0 && errno == ENOENT) continue;  // its holder has just removed it
    }
    if (fd < 0) return -1;
    int locked;
    while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      if (made) unlink(path.c_str());
      ::close(fd);
      return -2;
    }
    // The holder before removed the name while this run waited: the lock
    // is of a file no one else will find.
    struct stat locked_file {}, named {};
    if (fstat(fd, &locked_file) == 0 && lstat(path.c_str(), &named) == 0 && locked_file.st_dev == named.st_dev &&
        locked_file.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
}

}  // namespace

bool GetFolderId(const std::string& folder, FolderId& id) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}

std::string StateFolder(bool make, int& error) {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    base = std::string(home) + "/.local/state";
  } else {
    error = ENOENT;
    return {};
  }
  const std::string folder = base + "/quorvantel";
  if (!make) return folder;
  return MakeFolders(folder, error) ? folder : std::string();
}

bool StatePlace(const FolderId& id, bool make, KeepingPlace& place, int& error) {
  place = {StateFolder(make, error), FolderPrefix(id), false};
  return !place.folder.empty() || !make;
}

bool FindKeepingPlace(const std::string& folder, const FolderId& id, bool make, KeepingPlace& place, int& error) {
  if (!FolderTakesFiles(folder)) return StatePlace(id, make, place, error);
  place = {folder == "/" ? "" : folder, "", true};
  return true;
}

FolderLocks::FolderLocks(std::vector<std::pair<FolderId, std::string>> folders) {
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                folders.end());
  for (const auto& [id, folder] : folders) {
    KeepingPlace place;
    int error = 0;
    if (!FindKeepingPlace(folder, id, true, place, error)) continue;
    std::string path = place.beside ? place.folder + "/" + kLockName : place.Path("lock");
    int fd = LockFile(path);
    if (fd == -1 && place.beside) {
      // A lock file of another user's that this one may not open.
      if (!StatePlace(id, true, place, error)) continue;
      path = place.Path("lock");
      fd = LockFile(path);
    }
    if (fd >= 0) held_.push_back({fd, std::move(path)});
  }
}

FolderLocks::~FolderLocks() {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    // Removed while still held: a run waiting on the file then finds its
    // name gone and makes a new one.
    unlink(it->path.c_str());
    ::close(it->fd);
  }
}
