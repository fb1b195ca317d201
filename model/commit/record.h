// The commit's record, kept on disk as a rollback journal is: before a
// commit changes any name or any file in a folder it writes, and syncs,
// what it is about to do there, for each file: its name, whether the new
// text comes by rename or is written in place, where the earlier text is
// kept (a link, a copy where links are refused, none for a new file), the
// temporary's name and identity, and for a file written in place copies of
// its earlier and its new text. The record goes only once every file of the
// commit has its new text. A run killed in its commit (kill -9, the OOM
// killer, a power cut) leaves the record, and the next run that writes
// into the folder puts the earlier set back from it, under the folder's
// lock, before anything else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/commit/folder_lock.h"

// What a file was when the record was written: enough to tell it from what
// took its name since.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t mtime_seconds = 0;
  int64_t mtime_nanoseconds = 0;
};

struct JournalEntry {
  bool in_place = false;
  std::string name;       // the output's name in its folder
  std::string kept;       // the earlier text's keeper; empty for a new file
  std::string new_text;   // written in place: the copy of the new text
  std::string temporary;  // by rename: the temporary's name
  FileIdentity earlier;   // by rename: the earlier file; in place: its text's size
  FileIdentity fresh;     // by rename: the temporary; in place: the new text's size
};

// A name in the record: a name in the folder, or a path in the state folder.
std::string JournalFilePath(const std::string& folder, const std::string& name);

struct CommitJournal {
  std::string folder;  // as this run names it
  std::string path;    // of the record itself
  std::vector<JournalEntry> files;
};

// Where the record of a folder lies; this user's own, found with one stat.
std::string JournalPath(const std::string& folder, const KeepingPlace& place);

// Writes the record, new (O_EXCL), and syncs it and its folder.
bool WriteJournal(const CommitJournal& journal, int& error);

// What putting back a commit did, by output name.
struct RolledBack {
  std::vector<std::string> put_back;  // the earlier text is back
  std::vector<std::string> removed;   // a new file of the commit is gone again
  std::vector<std::string> edited;    // changed after the commit stopped: left as it is
  std::vector<std::string> failed;    // the earlier text could not be put back
  int error = 0;                      // why the first failed
};

// Gives every file of the record its earlier text again, as far as the
// commit got, and removes what the commit made and what was kept for each
// file settled. The record itself stays; the folder is synced.
RolledBack RollBackJournal(const CommitJournal& journal);

// The end of a commit: the record goes (its folder synced), then what was
// kept.
void EndJournal(const CommitJournal& journal);

// Puts back what a killed commit left in `folder`, if its record is there;
// called under the folder's lock. Logs one line naming the folder and the
// files. False, with `error` set, when a record stays because a file could
// not be put back.
bool RecoverFolder(const std::string& folder, const FolderId& id, int& error);
