// A descriptor closed when it goes out of scope, and the one way a step
// of the commit reaches a folder: through the descriptor its run opened
// where there is one, else by path (a record found again after a kill).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(-1); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// A new O_PATH descriptor of the folder `opened` is open on, or where it
// is -1, of the folder `path` leads to now ("" is the root); -1 with errno
// set.
inline int OpenFolderAgain(int opened, const std::string& path) {
  if (opened >= 0) return fcntl(opened, F_DUPFD_CLOEXEC, 0);
  return ::open(path.empty() ? "/" : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}
