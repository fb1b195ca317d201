// Where a commit keeps things for an output folder: its record and the
// earlier texts of its files. They live in the folder itself, under fixed
// hidden names found with one stat (no listing: a folder of 0300 cannot be
// listed, and a large one costs), or, where this user may make no file in
// the folder (only files written in place go there), in the user's own
// state folder under names made from the folder's canonical path. Another
// user's run does not look there.
#pragma once

#include <string>

#include "model/commit/folder_id.h"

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
// 65534), not to this user"); `otherwise` while it is fit (or not made yet).
std::string StateFolderRefusal(const std::string& otherwise = {});

// Where the commit record and the kept files of a folder go: the folder
// itself where this user may make a file in it, else the state folder, each
// name there starting with `prefix`.
struct KeepingPlace {
  std::string folder;
  std::string prefix;
  bool beside = true;  // in the output folder itself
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

// The place beside the outputs in `folder` itself.
KeepingPlace BesidePlace(const std::string& folder);

// False with `error` set when the folder takes no file and no state folder
// can be made.
bool FindKeepingPlace(const std::string& folder, KeepingPlace& place, int& error);
