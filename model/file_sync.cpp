#include "model/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool SyncDescriptor(int fd) {
  while (fsync(fd) != 0)
    if (errno != EINTR) return false;
  return true;
}

bool SyncFolder(const std::string& folder, int file_in_it) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // A descriptor opened with O_PATH cannot be synced, nor its filesystem.
    if (errno != EACCES || file_in_it < 0) return false;
    return syncfs(file_in_it) == 0;
  }
  const bool synced = SyncDescriptor(fd);
  ::close(fd);
  return synced;
}
