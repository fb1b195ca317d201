// The places a commit keeps things beside an output folder, and the lock
// that lets one program at a time commit into it. Both live in the folder
// itself, under fixed hidden names found with one stat (no listing: a
// folder of 0300 cannot be listed, and a large one costs), or, where this
// user may make no file in the folder (only files written in place go
// there), in the user's own state folder under names made from the
// folder's device and inode. Another user's run does not look there.
#pragma once

#include <sys/types.h>

#include <compare>
#include <string>
#include <vector>

// A folder as the system knows it, whatever the path that led to it.
struct FolderId {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const FolderId&) const = default;
};

bool GetFolderId(const std::string& folder, FolderId& id);

// This user's state folder ($XDG_STATE_HOME/quorvantel, else
// ~/.local/state/quorvantel), made 0700 when `make` and missing; empty when
// there is none (`error` then says why).
std::string StateFolder(bool make, int& error);

// Where the commit record and the kept files of a folder go: the folder
// itself where this user may make a file in it, else the state folder, each
// name there starting with `prefix` (the folder's device and inode).
struct KeepingPlace {
  std::string folder;
  std::string prefix;
  bool beside = true;  // in the output folder itself
  std::string Path(const std::string& name) const { return folder + "/" + prefix + name; }
};

// The place in the state folder, whatever the folder takes.
bool StatePlace(const FolderId& id, bool make, KeepingPlace& place, int& error);

// False with `error` set when the folder takes no file and no state folder
// can be made (only with `make`; else the place is left empty).
bool FindKeepingPlace(const std::string& folder, const FolderId& id, bool make, KeepingPlace& place, int& error);

// Exclusive locks on folders, taken in one order (device, then inode) so
// that two programs cannot each wait for the other. Each lock is a file
// that its holder removes before letting go, so no entry stays once a run
// has ended. Where a lock cannot be had at all (a filesystem without
// flock), the folder is left unlocked.
class FolderLocks {
 public:
  explicit FolderLocks(std::vector<std::pair<FolderId, std::string>> folders);
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

 private:
  struct Held {
    int fd;
    std::string path;
  };
  std::vector<Held> held_;
};
