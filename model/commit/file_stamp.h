// Who last wrote a file, as its own metadata tells, beside what it holds
// (model/commit/text_mark.h): a later run may write the very text a killed
// commit wrote, and only the file's stamp then says that it is not the
// commit's. A rename brings another inode; any write, truncate, link or
// rename sets the change time, which no user can set back; a copy (cp -a)
// or a filesystem mounted again gives every file other numbers and change
// times but keeps the modification time, which a write sets to the time of
// that write.
#pragma once

#include <sys/stat.h>

#include <cstdint>

struct FileStamp {
  uint64_t inode = 0;
  int64_t modified = 0;  // nanoseconds since the epoch
  int64_t changed = 0;   // nanoseconds since the epoch
  bool operator==(const FileStamp&) const = default;
};

inline int64_t Nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + static_cast<int64_t>(time.tv_nsec);
}

inline FileStamp StampOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_ino), Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

// Whether `now` is still the file `then` was. In the folder the stamp was
// taken in, the same inode with the same change time (`by_change`; a file
// this run linked aside has a new change time, and is known by its
// modification time instead); in a folder copied or mounted again since,
// where inode numbers and change times are new, the same modification time.
inline bool StillSameFile(const FileStamp& then, const FileStamp& now, bool same_folder, bool by_change) {
  if (!same_folder) return then.modified == now.modified;
  return then.inode == now.inode && (by_change ? then.changed == now.changed : then.modified == now.modified);
}
