// The places a commit keeps things beside an output folder, and the locks
// that let one run at a time commit into it. Both live in the folder
// itself, under fixed hidden names found with one stat (no listing: a
// folder of 0300 cannot be listed, and a large one costs), or, where this
// user may make no file in the folder (only files written in place go
// there), in the user's own state folder under names made from the
// folder's canonical path. Another user's run does not look there.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <compare>
#include <map>
#include <string>
#include <vector>

// A folder as the system knows it, whatever the path that led to it; it
// orders the locks, and names nothing that must outlive a mount.
struct FolderId {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const FolderId&) const = default;
};

bool GetFolderId(const std::string& folder, FolderId& id);

// This user's state folder ($XDG_STATE_HOME/quorvantel, else
// ~/.local/state/quorvantel), made 0700 with any folder above it that is
// missing when `make`. It holds the earlier texts of outputs and records
// that a run acts on, so it is used only while it, and the folder that
// holds it, are this user's own (owner the effective user) and no other
// user may write them (no group or other write bit), wherever
// $XDG_STATE_HOME points; a link in its place is not followed. Empty when
// there is none or it is not so: `error` is then an errno value, or
// kStateFolderNotOwnError (model/commit/commit.h), and StateFolderRefusal()
// names the folder and its owner. Without `make`, a state folder not made
// yet gives its path: nothing is found there.
std::string StateFolder(bool make, int& error);

// Why the state folder is not used, in words for the log, naming the
// folder at fault and its owner ("the state folder F belongs to nobody (uid
// 65534), not to this user"); empty while it is fit (or not made yet).
std::string StateFolderRefusal();

// Where the commit record and the kept files of a folder go: the folder
// itself where this user may make a file in it, else the state folder, each
// name there starting with `prefix`.
struct KeepingPlace {
  std::string folder;
  std::string prefix;
  bool beside = true;  // in the output folder itself
  std::string Path(const std::string& name) const { return folder + "/" + prefix + name; }
};

// The place in the state folder, whatever the folder takes. Its prefix is
// a 64-bit hash of the folder's canonical absolute path (realpath), never
// its device and inode: a record kept there is found again once the
// folder's filesystem is mounted again at the same path (another device
// number; a FAT stick's inode numbers are made up at each mount). False
// with `error` set when the state folder is needed (`make`) and unfit, or
// the folder has no canonical path; without `make` an unfit state folder
// leaves `place.folder` empty (nothing there is read).
bool StatePlace(const std::string& folder, bool make, KeepingPlace& place, int& error);

// False with `error` set when the folder takes no file and no state folder
// can be made (only with `make`; else the place is left empty).
bool FindKeepingPlace(const std::string& folder, const FolderId& id, bool make, KeepingPlace& place, int& error);

// The waits of one run, whatever the number of its folders and of the
// times it locks each (to settle it, to make a named temporary there, to
// commit): together they last at most the bound (SetFolderWaitTimes), and
// once a wait has ended without its lock, or was stopped, no lock of the
// run waits again. A run takes a lock again for each of these steps
// rather than holding one for its whole length, so that another run is
// kept out only while a step needs it.
struct FolderWaits {
  std::chrono::milliseconds waited{0};  // in all
  std::map<std::string, std::chrono::milliseconds> by_folder;  // by the folder as the run names it
  bool given_up = false;  // a wait passed the bound
  bool stopped = false;   // the observer stopped a wait
};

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
// is given, a bound of these locks' own); a lock that cannot be had at
// all (a filesystem without flock) leaves that folder unlocked.
//
// A user who may only search a folder (another's 0711 or 0751 folder whose
// files are 0666) can take none of these: the only things there that every
// user who writes into it can lock are the files themselves. So each of
// `files` that exists, a plain file, is locked too, after every folder
// (by folder, then name, so the order is the same for every run), checked
// after locking to be still the file of that name, and never removed: the
// runs that write one file exclude each other whatever each may do in its
// folder. A file is locked once however many of its names are given.
class FolderLocks {
 public:
  explicit FolderLocks(std::vector<std::pair<FolderId, std::string>> folders, std::vector<std::string> files = {},
                       FolderWaits* waits = nullptr);
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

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

  // The waits of one set of locks, which share one bound.
  class Wait;

 private:
  struct Lock {
    FolderId id;
    int fd = -1;         // locked
    int folder_fd = -1;  // a lock file's folder (the name is removed from it at the end)
    std::string name;    // a lock file's name in that folder; empty: the folder itself, or a file itself
    bool in_folder = true;  // the folder, its `.qvlock` or a file in it, not the state folder's lock
    bool file_itself = false;  // one of the files, never removed
  };
  bool LockFolder(const FolderId& id, const std::string& folder, Wait& wait);
  bool LockFileItself(const FolderId& id, const std::string& folder, const std::string& name, Wait& wait);
  void Release();

  std::vector<Lock> held_;
  int error_ = 0;
  std::string refused_folder_;
};
