// A folder reached through a descriptor of its own, as the commit and its
// put-back reach every file: opened once, each name in it then taken
// relative to it, so a folder swapped for a link midway leads nowhere else.
#pragma once

#include <unistd.h>

#include <string>

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The folder at `path` ("" is the root), for *at calls only; -1 with errno.
int OpenFolder(const std::string& path);

// The path of `name` in `folder` ("" or "/" is the root).
std::string Joined(const std::string& folder, const std::string& name);

// Renames `from` in the folder `dir` to the first of `base`, `base-2`, …
// `base-100` that nothing has: its path after, or empty where none could
// be had (errno says why).
std::string RenameToFreeName(int dir, const std::string& dir_path, const std::string& from, const std::string& base);
