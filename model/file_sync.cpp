/*
 * Puts written bytes and folder names on the disk. SyncFolder opens a path with O_PATH and hands
 * it to SyncFolderAt, which reopens that folder for reading to fsync it; only when that reopen is
 * refused with EACCES does it fall back to syncfs. Each call closes what it opened and restores
 * errno from the failing step.
 */
#include "model/file_sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/commit/commit.h"

bool SyncDescriptor(int fd) {
  while (fsync(fd) != 0)
    if (errno != EINTR) return false;
  return true;
}

namespace {

// A folder that opens for nothing but O_PATH (which cannot be synced):
// its whole filesystem is, through a file of the caller's on it.
bool SyncFilesystemOf(int folder, int in_folder) {
  struct stat named {}, file {};
  if (fstat(folder, &named) != 0) return false;
  if (in_folder < 0) {
    errno = EACCES;
    return false;
  }
  if (fstat(in_folder, &file) != 0) return false;
  // syncfs reaches only the descriptor's filesystem, so a file on another device would leave the
  // folder unsynced.
  if (file.st_dev != named.st_dev) {
    errno = EXDEV;
    return false;
  }
  while (syncfs(in_folder) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

bool SyncFolderAt(int dir, int in_folder) {
  int error = 0;
  if (OutputStepFails(OutputStep::FolderSync, error)) {
    errno = error;
    return false;
  }
  // Opening "." through dir gives a readable descriptor of the same folder, since an O_PATH
  // descriptor cannot be fsynced.
  const int fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES && SyncFilesystemOf(dir, in_folder);
  const bool synced = SyncDescriptor(fd);
  error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

bool SyncFolder(const std::string& folder, int in_folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  const bool synced = SyncFolderAt(dir, in_folder);
  const int error = errno;
  ::close(dir);
  errno = error;
  return synced;
}
