// The names of what a run keeps beside the files it replaces: temporaries
// on filesystems without unnamed files (vfat, some network mounts), the
// names temporaries take at the commit, and what the commit keeps until it
// is over (earlier files, and the earlier and new texts of a file written
// in place). Each is hidden and named by host, process and a counter; the
// name tells nothing of whether its run lives. A run that holds a
// temporary holds a lock on it (flock) as long as the temporary exists, and
// the sweep removes only what no run holds; what the commit keeps is named
// in its record (model/commit/record.h), and the next run into the folder
// deals with it from there.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// A text as 16 hex digits (a 64-bit FNV-1a hash): a name part of a fixed
// length that stays the same from run to run.
std::string NameTag(std::string_view text);

enum class KeptFileKind { Temporary, OldFile, NewText };

// Whether `name` is one of this program's hidden names (KeptFileName's, of
// any kind) in a place whose names start with `prefix`: the host's tag in
// the lower-case hex NameTag gives, a process number and a counter.
bool IsHiddenName(const std::string& name, const std::string& prefix);

// Whether `name` is one name in a folder: not empty, no '/' or NUL, not
// "." or "..".
bool IsNameInFolder(const std::string& name);

// A fresh hidden name in `folder` for this process, short whatever the
// name of the file it stands beside, starting with `prefix`.
std::string KeptFileName(const std::string& folder, KeptFileKind kind, const std::string& prefix = "");

// A KeptFileName that nothing has yet in the folder `dir`, as a name in
// it: a name left by an ended run of the same host, process number and
// counter is passed over.
std::string UnusedKeptFileName(int dir, KeptFileKind kind, const std::string& prefix = "");

// Makes the temporary of a name in the folder `dir`, O_EXCL (a file of
// that name, whoever's, is never opened), under the next fresh name each
// time the name is taken, with `mode` as an ordinary create gives it;
// `name` is its name in `dir`. Locks it for as long as the descriptor
// stays open. Called under the folder's lock, which every sweep runs under
// too, so no sweep finds it between its making and its lock.
int MakeNamedTemporary(int dir, std::string& name, mode_t mode);

// Removes `name` in the folder `dir` only while it is still the file `fd`
// is open on (the same device and inode): a file another user has put
// under the name stays as it is.
bool RemoveIfSameFile(int dir, const std::string& name, int fd);

// Removes `name` in the folder `dir` when it is a plain file of `owner`'s
// that no run holds: it is locked first (LOCK_EX|LOCK_NB) and removed only
// if the name still leads to the file locked. A file of any other kind or
// owner is never opened.
bool RemoveUnheldFile(int dir, const char* name, uid_t owner);

// Removes the temporaries left in the folder `dir` that no run holds, and only
// what this program made: a name of the temporaries' own pattern, a
// regular file whose owner is this user (never another user's file of
// that name, in a group folder or anywhere), that can be locked
// (LOCK_EX|LOCK_NB), and whose name still leads to the file locked. It is
// looked at before it is opened, and opened without following a link or
// blocking. Anything else stays. Called under the folder's lock, and only
// where runs make named temporaries: it lists the whole folder.
void SweepLeftTemporaries(int dir);
