/*
 * Moves whole files through descriptors by position (pread, pwrite), so no descriptor's offset
 * moves; every loop retries a call a signal interrupted and fails on a zero transfer short of the
 * end.
 */
#include "model/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool ReadWhole(int fd, std::string& text) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  // Sized to the file's length at fstat: a file that shrinks before it is filled ends in a zero
  // read and fails, and an empty file gives true with an empty text.
  text.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool read = ReadWhole(fd, text);
  ::close(fd);
  return read;
}

bool WriteAt(int fd, const char* data, size_t size, off_t at) {
  for (size_t done = 0; done < size;) {
    const ssize_t put = pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

bool CopyBytes(int from, int to) {
  char block[65536];
  for (off_t at = 0;;) {
    const ssize_t got = pread(from, block, sizeof block, at);
    if (got < 0 && errno == EINTR) continue;
    // A zero read is the source's end, and the copy is done.
    if (got <= 0) return got == 0;
    if (!WriteAt(to, block, static_cast<size_t>(got), at)) return false;
    at += got;
  }
}
