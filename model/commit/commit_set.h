// A commit whose files lie in several folders ends as one. Each folder's
// record names its set by number, and the set's file in this user's state
// folder names its folders: written and synced before any output changes,
// renamed ended (synced) once every folder holds its new files, before any
// folder's record ends: the commit's one end. A record of an ended set is
// ended; one of a set not ended is put back, and so are the set's other
// folders, by whichever run first writes into one. Without a state folder
// a commit into several folders ends folder by folder.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/folder_id.h"

struct CommitSet {
  uint64_t number = 0;  // 0: no set (one folder, or no state folder)
  std::string path;     // the set's file in the state folder
  // Each folder's canonical path, and the folder the commit wrote (none in
  // a set that the program's earlier versions wrote).
  std::vector<std::pair<std::string, FolderId>> folders;
};

// Chooses the set of a commit into `folders` (two or more, each as the
// commit holds it and by its path), where this user's state folder is fit;
// a set of number 0 otherwise.
CommitSet ChooseCommitSet(const std::vector<std::pair<std::string, FolderId>>& folders);

// Writes the set's file, synced with its folder; false with `error` set.
bool WriteCommitSet(const CommitSet& set, int& error);

// Marks the set ended: the commit's one end. False when the mark cannot be
// made to last.
bool EndCommitSet(const CommitSet& set);

// Removes the set's file, live or ended.
void RemoveCommitSet(const CommitSet& set);

// A set's mark: gone (none, damage, no state folder), one that cannot be
// looked at (EACCES, EIO: the set may have ended), live or ended.
enum class SetState { Gone, Unseen, Live, Ended };

// What this user's state folder says of set `number`, with its folders.
SetState FindCommitSet(uint64_t number, CommitSet& set);

// The folder `folder` is open on; none for -1 or one that cannot be looked at.
FolderId IdOf(int folder);
