/*
 * Opens a path only when it names a regular file, checking before the open and again on the
 * descriptor. The descriptor is opened nonblocking so a FIFO cannot stall the call, then switched
 * back to blocking.
 */
#include "model/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OpenPlainFile(const std::string& path, int flags, int& error) {
  error = 0;
  struct stat info {};
  // A failed stat, such as a missing file, falls through so that O_CREAT in `flags` can still
  // create the file.
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = kNotPlainFileError;
    return -1;
  }
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // ENXIO: a pipe without a reader, opened for writing.
    error = errno == ENXIO ? kNotPlainFileError : errno;
    return -1;
  }
  const bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // The fstat repeats the check on what was actually opened, in case the name changed between the
  // stat and the open.
  if (!plain || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = plain ? errno : kNotPlainFileError;
    ::close(fd);
    return -1;
  }
  return fd;
}
