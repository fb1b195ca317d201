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
bool SyncFilesystemOf(const char* folder, int in_folder) {
  struct stat named {}, file {};
  if (stat(folder, &named) != 0) return false;
  if (in_folder < 0) {
    errno = EACCES;
    return false;
  }
  if (fstat(in_folder, &file) != 0) return false;
  if (file.st_dev != named.st_dev) {
    errno = EXDEV;
    return false;
  }
  while (syncfs(in_folder) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

bool SyncFolder(const std::string& folder, int in_folder) {
  int error = 0;
  if (OutputStepFails(OutputStep::FolderSync, error)) {
    errno = error;
    return false;
  }
  const char* name = folder.empty() ? "." : folder.c_str();
  const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES && SyncFilesystemOf(name, in_folder);
  const bool synced = SyncDescriptor(fd);
  error = errno;
  ::close(fd);
  errno = error;
  return synced;
}
