// Who last wrote a file, as its own metadata tells, beside what it holds
// (model/commit/text_mark.h): a later run may write the very text a killed
// commit wrote, and only the file's stamp then says that it is not the
// commit's. A rename brings another inode, and a write sets the
// modification time to the time of that write and most often a new size;
// a change of the file's mode, owner, ACL or links, or a read, changes
// none of the three, and so is no write. A copy (cp -a) or a filesystem
// mounted again gives every file other inode numbers but keeps the
// modification time and the size. What the stamp cannot tell: a rewrite of
// the same size that sets the modification time back (touch -d).
#pragma once

#include <sys/stat.h>

#include <cstdint>

struct FileStamp {
  uint64_t inode = 0;
  int64_t modified = 0;  // nanoseconds since the epoch
  // The file's size; kUnknownSize in a stamp a record of the program's
  // earlier version holds (it kept the change time instead).
  int64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

constexpr int64_t kUnknownSize = -1;

inline int64_t Nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + static_cast<int64_t>(time.tv_nsec);
}

inline FileStamp StampOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_ino), Nanoseconds(info.st_mtim), static_cast<int64_t>(info.st_size)};
}

// Whether `now` is still the file `then` was: the same modification time
// and size, and in the folder the stamp was taken in (`same_folder`) the
// same inode; in a folder copied or mounted again since, inode numbers are
// new.
inline bool StillSameFile(const FileStamp& then, const FileStamp& now, bool same_folder) {
  return then.modified == now.modified && (then.size == kUnknownSize || then.size == now.size) &&
         (!same_folder || then.inode == now.inode);
}
