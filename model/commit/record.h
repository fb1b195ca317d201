// The commit's record, kept on disk as a database keeps its rollback log.
// Before a commit changes any name or file in a folder it writes what it is
// about to do there, under another name, synced, then renamed to the record's
// own name: a kill while it is written leaves no record, so a record that
// cannot be read is damage, never a commit cut short. For each file: its name,
// whether the new text comes by rename or is written in place, the hidden names
// of what is kept (the earlier file's link or copy, none for a new file; for a
// file written in place copies of both texts) and of the temporary, and the
// mark (size and digest) of the earlier and the new text, with the stamp
// (model/commit/file_stamp.h) of the file it found and of the file it leaves:
// by rename the temporary's, known before; in place known only once written, so
// each file's write is followed by a line added to the record that gives its
// stamp then. The record goes only once every file has its new text and the
// folder is synced. A run killed in its commit (kill -9, the OOM killer, a
// power cut) leaves it, and the next run that writes into the folder puts the
// earlier set back from it (model/commit/put_back.h).
//
// Only this user's own record is ever read: a plain file owned by this
// user that no other may write, opened without following a link or
// waiting on a pipe, no larger than any commit writes. Every name in it
// must be a name in its folder (an output) or one of the program's hidden
// names in its place (a kept file, a temporary); a record naming anything
// else is not this program's and nothing it names is touched.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/commit/file_stamp.h"
#include "model/commit/folder_id.h"
#include "model/commit/state_folder.h"
#include "model/commit/text_mark.h"

struct RecordEntry {
  bool in_place = false;
  bool kept_in_state = false;  // its kept texts lie in the state folder
  std::string name;            // the output's name in its folder
  std::string kept;            // the earlier text's keeper; empty for a new file
  std::string new_text;        // written in place: the copy of the new text
  std::string temporary;       // by rename: the temporary's name
  TextMark earlier;            // the earlier text (none for a new file)
  TextMark fresh;              // the new text
  // Who owns the temporary and the earlier file's link: this user, but for
  // root replacing another user's file, which keeps that file's owner. The
  // copies of a file written in place are always this user's.
  uint64_t owner = 0;
  FileStamp before;  // the file as the commit found it (a new file: none)
  // The file as the commit leaves it: by rename the temporary, whose stamp
  // is known before; a file written in place once the record says so
  // (`said`).
  FileStamp after;
  bool said = false;
  // A put-back's own write of the earlier text (in place, a rename, a
  // removal): begun once its line is synced, before the write; `back` is
  // the file as it left it (its line added after the write). A put-back
  // killed midway is known by these and finished, never taken for a later
  // writer.
  bool back_begun = false;
  bool back_said = false;
  FileStamp back;
  // The file was under way when its run was killed, unsaid, and another file
  // of the set was written since: no run can tell who wrote it last.
  bool unsure = false;
};

struct CommitRecord {
  std::string folder;         // the output folder, as this run names it
  KeepingPlace place;         // where the record lies
  KeepingPlace state;         // the folder's place in the state folder (folder empty: none)
  std::vector<RecordEntry> files;
  // The output folder as the record was written: where it still is that
  // folder, files are known by their whole stamps, else (copied, mounted
  // again) by modification time and size.
  FolderId id;
  // Whether the files' stamps are known; a record of the program's earlier
  // version has none, and its files are known by what they hold alone.
  bool stamped = true;
  // The set of folders whose commit this is (model/commit/commit_set.h);
  // 0 for a commit into this folder alone.
  uint64_t set = 0;
  // The output folder and the state folder as the run that writes the
  // record opened them (O_PATH; -1: reached by path, a record found again
  // after a kill). Not owned: the commit holds them.
  int dir = -1;
  int state_dir = -1;
  // The record file the run made, known by device and inode from its
  // making on: its end mark and removal act on it alone. Zero for a record
  // found again after a kill, which is this user's own plain file.
  FolderId self{};
  std::string Path() const;   // of the record itself, for the log
};

// The largest record a commit writes: a record larger than this is not
// read. Its names are bounded (NAME_MAX each), and so is what one run
// writes into one folder.
constexpr size_t kMaxRecordBytes = 1 << 20;

// The record's name in its place.
std::string RecordName(const KeepingPlace& place);

// The path of a kept file or temporary of `entry` named `name`.
std::string KeptPath(const CommitRecord& record, const RecordEntry& entry, const std::string& name);

// The record as text, and back; false for text that is not a whole record
// of this program, or whose names lead anywhere else.
std::string RecordText(const CommitRecord& record);
bool ParseRecord(const std::string& text, CommitRecord& record);

// The line for what stands under one of this user's record names and is
// not this user's own record (another user's file, a pipe, a link): named
// with its kind and owner, the same line wherever a run meets it.
std::string ForeignRecordLine(const std::string& path, const struct stat& info);

// Whether nothing under the record's names in `place` stands in the way of
// a record of this user's: each is absent or this user's own plain file.
// Otherwise `line` names the first that does and its owner.
bool RecordNamesFree(const KeepingPlace& place, std::string& line);

// Writes the record under a name of its own, made with O_EXCL, syncs it,
// gives it the record's name (never over a file) and syncs its folder;
// `folder_unsynced`, when given, is set where that last sync failed. The
// record's `self` is then the file written. EEXIST when one of its names
// is another file's: `taken`, when given, is then that name in the
// record's place, and nothing of the other file's is opened or removed.
bool WriteRecord(CommitRecord& record, int& error, bool* folder_unsynced = nullptr, std::string* taken = nullptr);

// Writes the run's own record again, as it is now, over the file the run
// made (a name it named was found taken, and it names another now); a file
// another user put under the record's name is never replaced (EEXIST).
bool RewriteRecord(CommitRecord& record, int& error);

// The line for the record's name `name` in its place, which another file
// took when the run's own call would have made it: that file, its kind and
// owner, as ForeignRecordLine names it (a file of this user's own is named
// as such).
std::string TakenRecordNameLine(const CommitRecord& record, const std::string& name);

// Adds to the record that the file of entry `index` has its new text and is
// now `after` (its own stamp, taken after the write); the entry says so
// from now whatever the disk says. A file written in place has its line
// synced before the next file is written, so that of a commit cut anywhere
// at most one written file lacks its line; a renamed file is known without
// it. A record cut in this line (a kill, a power cut) is read without it.
bool NoteWritten(CommitRecord& record, size_t index, const FileStamp& after, int& error);

// Lines a put-back adds to the record of the commit it puts back: that its
// write of entry `index` begins (synced, so that whatever the write leaves
// is known for the put-back's own), that the write left the file as
// `after` (gone: a zero stamp), and that entry `index`, the file under way
// at the kill, is one whose last writer cannot be told. A record cut in
// such a line is read without it.
bool NoteBackBegins(const CommitRecord& record, size_t index, int& error);
bool NoteBackDone(const CommitRecord& record, size_t index, const FileStamp& after);
bool NoteUnsure(const CommitRecord& record, size_t index);

// The end of a commit: the record is marked ended (renamed, its folder
// synced), then what it kept goes, then the record. False when the mark
// could not be made or synced: the record then stays as it was, and the
// commit it ends is to be put back; `why`, when given, then says why (an
// errno value).
bool EndRecord(const CommitRecord& record, int* why = nullptr);

// The kept files and temporaries the record names, removed where they are
// this user's own plain files.
void RemoveKeptFiles(const CommitRecord& record, const std::vector<std::string>& keep = {});

// What stands under a record's name (or a set's, model/commit/commit_set.h).
enum class RecordFound { Absent, Foreign, Oversized, Unreadable, Whole };

// Reads this user's own record at `name` in `dir` into `text`: a plain
// file, this user's, that no other may write, within the size a commit
// writes. Anything else is only looked at, never opened (a pipe is never
// waited on, a device never touched); `info` tells what was found.
RecordFound ReadOwnRecord(int dir, const std::string& name, std::string& text, struct stat& info);

// Names of the record's companions.
std::string EndedRecordPath(const std::string& record);
std::string WritingRecordPath(const std::string& record);
