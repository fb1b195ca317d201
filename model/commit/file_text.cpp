/*
 * Gives the commit's folder-relative file steps: a rename that never replaces, checks of what a
 * name holds (this user's plain file, a kept file of a given owner, the earlier text, the new
 * text, or a byte-by-byte mix of the two), and a write in place that copies, cuts and syncs. Each
 * call works on a folder descriptor and a name, and links at the last step are not followed. The
 * cut and sync of a write in place pass through the test fault hooks.
 */
#include "model/commit/file_text.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "model/commit/faults.h"
#include "model/file_sync.h"
#include "model/whole_file.h"

namespace {

// IsMixOf compares three files at once, one block of this size at a time.
constexpr size_t kBlock = 65536;

// Reads up to `size` bytes at `at`, however many calls it takes; short only
// at the file's end.
ssize_t ReadAt(int fd, char* data, size_t size, off_t at) {
  // EINTR is retried and short reads go on, so a short count means end of file, and -1 means an
  // error.
  size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, data + done, size - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

// Whether the file holds at each byte one of the two texts' bytes there.
bool IsMixOf(int file, uint64_t size, int earlier, uint64_t earlier_size, int fresh, uint64_t fresh_size) {
  // A text cut short during a write in place ends between the two lengths: with an earlier 10
  // bytes and a new 4, only sizes from 4 to 10 can be a mix.
  if (size < std::min(earlier_size, fresh_size) || size > std::max(earlier_size, fresh_size)) return false;
  std::vector<char> now(kBlock), one(kBlock), other(kBlock);
  for (uint64_t at = 0; at < size; at += kBlock) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kBlock, size - at));
    const off_t offset = static_cast<off_t>(at);
    // This gives the number of a text's bytes in the current block: a 70000-byte text in the block
    // at 65536 gives 4464, and a text that ends before the block gives 0.
    const auto in = [&](uint64_t text_size) {
      return text_size > at ? static_cast<size_t>(std::min<uint64_t>(want, text_size - at)) : size_t{0};
    };
    const size_t from_one = in(earlier_size), from_other = in(fresh_size);
    if (ReadAt(file, now.data(), want, offset) != static_cast<ssize_t>(want) ||
        ReadAt(earlier, one.data(), from_one, offset) != static_cast<ssize_t>(from_one) ||
        ReadAt(fresh, other.data(), from_other, offset) != static_cast<ssize_t>(from_other))
      return false;
    // Past the end of one text, only the other can match. With earlier "abcdef" and new "xyz", the
    // file "xycdef" is a mix, but "xqcdef" is not.
    for (size_t i = 0; i < want; ++i)
      if (!((i < from_one && now[i] == one[i]) || (i < from_other && now[i] == other[i]))) return false;
  }
  return true;
}

}  // namespace

bool RenameAtNoReplace(int dir, const std::string& from, const std::string& to) {
  if (renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL or ENOSYS means the flag is unsupported; any other error, such as EEXIST, is final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A filesystem without the flag: a link is as safe where there are links.
  if (linkat(dir, from.c_str(), dir, to.c_str(), 0) == 0) {
    // The unlink result is ignored: the file already has its new name.
    unlinkat(dir, from.c_str(), 0);
    return true;
  }
  if (errno == EEXIST) return false;
  struct stat there {};
  // Where links fail too, any entry under the target name, even a dangling link, counts as taken.
  if (fstatat(dir, to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  return renameat(dir, from.c_str(), dir, to.c_str()) == 0;  // under the folder's lock: nothing took the name since
}

bool NamesFile(int dir, const char* name, int fd) {
  struct stat opened {}, named {};
  // The name is compared by device and inode without being followed, so a link to the file does
  // not count.
  return fstat(fd, &opened) == 0 && fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

std::string OwnerName(uid_t uid) {
  const std::string id = "uid " + std::to_string(uid);
  char buffer[4096];
  struct passwd entry {}, *found = nullptr;
  // A failed lookup, including one that needs more than this buffer, gives the bare "uid N".
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
    return std::string(found->pw_name) + " (" + id + ")";
  return id;
}

int OpenPlainFileAt(int dir, const std::string& name) {
  // O_NONBLOCK keeps the open from hanging on a fifo; anything but a plain file is closed and
  // reported as EINVAL.
  const int fd = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool IsOwnPlainFile(const struct stat& info) {
  // The file must be owned by the effective uid and writable by neither group nor others.
  return S_ISREG(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

Look LookForOwnFile(int dir, const std::string& name) {
  struct stat info {};
  // A name that cannot be examined for a reason other than ENOENT is Unseen; a file of another
  // owner or kind is Absent.
  if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? Look::Absent : Look::Unseen;
  return IsOwnPlainFile(info) ? Look::There : Look::Absent;
}

bool IsKeptFile(int dir, const std::string& name, uid_t owner) {
  struct stat info {};
  return fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) && info.st_uid == owner;
}

int OpenKeptText(int dir, const std::string& name, const TextMark& mark, uid_t owner) {
  // Looked at before it is opened: another's pipe or device is never opened.
  if (!IsKeptFile(dir, name, owner)) return -1;
  const int fd = OpenPlainFileAt(dir, name);
  if (fd < 0) return -1;
  struct stat info {};
  TextMark held;
  // The size is compared before the mark is read, so a file of another length never needs a full
  // read.
  if (fstat(fd, &info) == 0 && info.st_uid == owner &&
      static_cast<uint64_t>(info.st_size) == mark.size && MarkOfDescriptor(fd, held) && held == mark)
    return fd;
  ::close(fd);
  return -1;
}

FileHolds WhatFileHolds(int dir, const std::string& name, const TextMark& earlier, const TextMark& fresh,
                        int earlier_text, int new_text) {
  struct stat info {};
  if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? FileHolds::Missing : FileHolds::Other;
  const int fd = OpenPlainFileAt(dir, name);
  if (fd < 0) return FileHolds::Other;
  TextMark now;
  FileHolds holds = FileHolds::Other;
  if (MarkOfDescriptor(fd, now)) {
    if (now == earlier) holds = FileHolds::Earlier;
    else if (now == fresh) holds = FileHolds::New;
    else if (earlier_text >= 0 && new_text >= 0 &&
             IsMixOf(fd, now.size, earlier_text, earlier.size, new_text, fresh.size))
      holds = FileHolds::Between;
  }
  ::close(fd);
  return holds;
}

bool WriteTextInPlace(int from, int to, OutputStep cut, int& error) {
  // Clearing errno lets a failure that sets no errno end as EIO.
  errno = 0;
  struct stat text {};
  bool done = fstat(from, &text) == 0 && CopyBytes(from, to);
  // Between the write and its cut, a shorter text stands on the other's tail.
  done = done && !OutputStepFails(cut, error) && ftruncate(to, text.st_size) == 0;
  done = done && !OutputStepFails(OutputStep::Sync, error) && SyncDescriptor(to);
  // An error a fault hook set is kept.
  if (!done && !error) error = errno ? errno : EIO;
  return done;
}
