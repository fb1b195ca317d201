// The locks that let one run at a time commit into an output folder
// (model/commit/commit.cpp), settle it or make a named temporary there
// (model/commit/temporaries.cpp).
#pragma once

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "model/commit/folder_id.h"

struct FolderWaits;
class LockWait;

// Exclusive locks on folders, taken in one order (device, then inode, and
// within a folder the folder before its lock file) so that two runs cannot
// each wait for the other. For each folder: the folder itself, opened for
// reading and locked with flock, so that every user who may read it locks
// the same thing whatever each may create there; and `.qvlock` in it,
// made (mode 0644, so every user's run can open it) or opened where this
// user can, so that a folder that cannot be opened for reading (0300;
// NFS, whose flock needs a descriptor open for writing) is locked too.
// Where neither can be had, a lock file in this user's state folder,
// which keeps out this user's own runs only. A lock file is opened without
// following a link and without blocking, and used only when it is a
// regular file: a pipe, device, folder or link under its name is never
// waited on, the folder's own lock still excludes. Each lock file is
// removed by its holder before it lets go, so no entry stays once a run
// has ended. A lock that another run holds is waited for, with the
// observer told, within what is left of `waits` (a run's, or, when none
// is given, a bound of these locks' own); without `may_wait`, a lock
// another run holds is refused at once, as the bound's end refuses it. A
// lock that cannot be had at all (a filesystem without flock) leaves that
// folder unlocked.
//
// A user who may only search a folder (another's 0711 or 0751 folder whose
// files are 0666) can take none of these: the only things there that every
// user who writes into it can lock are the files themselves. So each of
// `files` that exists, a plain file, is locked too, after every folder
// (by folder, then name, so the order is the same for every run), checked
// after locking to be still the file of that name, and never removed: the
// runs that write one file exclude each other whatever each may do in its
// folder. A file is locked once however many of its names are given, and
// not at all where other locks of this thread hold it (a put-back inside
// the commit that locked it): those stay held for longer than these.
class FolderLocks {
 public:
  explicit FolderLocks(std::vector<std::pair<FolderId, std::string>> folders, std::vector<std::string> files = {},
                       FolderWaits* waits = nullptr, bool may_wait = true);
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

  // Whether a wait for the folder `id` keeps the one order: every lock
  // this thread holds now is of a folder before it, none of a file. Where
  // it does not, two runs could each wait for what the other holds.
  static bool WaitKeepsOrder(const FolderId& id);

  // Whether every folder is locked (or cannot be locked at all). When not,
  // no lock is held: the bound passed, the wait was stopped, or the state
  // folder a lock needed is unfit. The caller then writes nothing there
  // and says why: Error() is kFolderLockedError, kFolderWaitStoppedError
  // or kStateFolderNotOwnError (model/commit/commit.h; OpenFailureReason
  // puts them in words for an output in the folder), RefusedFolder() the
  // folder as the caller named it, and Refusal() the words for the log,
  // naming that folder.
  bool Held() const { return error_ == 0; }
  int Error() const { return error_; }
  const std::string& RefusedFolder() const { return refused_folder_; }
  std::string Refusal() const;

  // A descriptor of a file on the filesystem of a folder locked here (the
  // folder itself, its `.qvlock`, or a file in it), for SyncFolder where
  // the folder cannot be opened for reading; -1 when none is held. Valid
  // while the locks are.
  int DescriptorIn(const FolderId& id) const;

 private:
  struct Lock {
    FolderId id;
    int fd = -1;         // locked
    int folder_fd = -1;  // a lock file's folder (the name is removed from it at the end)
    std::string name;    // a lock file's name in that folder; empty: the folder itself, or a file itself
    bool in_folder = true;  // the folder, its `.qvlock` or a file in it, not the state folder's lock
    bool file_itself = false;  // one of the files, never removed
  };
  bool HoldsFile(const struct stat& file) const;
  bool LockFolder(const FolderId& id, const std::string& folder, LockWait& wait);
  bool LockFileItself(const FolderId& id, const std::string& folder, const std::string& name, LockWait& wait);
  // Ends the locking at `folder`, where a lock was refused: no lock stays
  // held, and the refusal is kept for the caller.
  bool Refuse(const std::string& folder, const LockWait& wait, int error);
  void Release();

  std::vector<Lock> held_;
  int error_ = 0;
  std::string refused_folder_;
};
