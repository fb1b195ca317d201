#include "model/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool SyncDescriptor(int fd) {
  while (fsync(fd) != 0)
    if (errno != EINTR) return false;
  return true;
}

bool SyncFolder(const std::string& folder) {
  // A folder this user may only search (0300) opens for nothing: O_PATH
  // cannot be synced, so such a folder goes unsynced.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = SyncDescriptor(fd);
  ::close(fd);
  return synced;
}
