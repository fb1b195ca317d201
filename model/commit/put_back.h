// Putting back what a commit changed, from its record: after a step of the
// commit fails, and in the next run into the folder after a run was killed
// in its commit. Who wrote a file last decides, by its stamp
// (model/commit/file_stamp.h), never what it holds: only a file the commit
// left, or its own put-back, is written over, never a later run's, whatever
// that holds (the new text, the earlier, a mix of both); in a folder
// mounted again, moved or copied the stamp's modification time still
// tells. What a file holds (model/commit/file_text.h) tells only whether a
// write cut short and the kept copies are whole. The put-back can itself be
// killed and run again: its own writes are in the record with their stamps
// as the commit's are, and the record stays until every file is back and
// synced. Everything is reached from the folders opened once (openat and
// its kin, links not followed), so a folder swapped for a link midway
// leads nowhere else.
#pragma once

#include <string>
#include <vector>

#include "model/commit/file_text.h"
#include "model/commit/folder_id.h"
#include "model/commit/output_folder.h"
#include "model/commit/record.h"

// What putting back a commit did with one file it names.
enum class BackOutcome {
  PutBack,        // the earlier text is back
  Removed,        // a new file of the commit is gone again
  Edited,         // written again since the commit stopped: left as it is
  // Under way at the kill, with another file of the set written since: no
  // run can tell who wrote it last, and it is left as it is.
  Unsure,
  Failed,         // the earlier text could not be put back
  Damaged,        // holds the new text, but its kept earlier text is not whole
  EditedDamaged,  // written again since, left as it is, its kept earlier text not whole
};

struct BackEntry {
  std::string name;  // the output's name
  BackOutcome outcome = BackOutcome::PutBack;
  // Edited, Unsure: where its earlier text is kept (empty: nowhere, as no
  // copy of it was needed); Damaged, EditedDamaged: the hidden file that
  // holds what is left of it (empty: none).
  std::string kept;
  // `kept` is a whole earlier text left under its hidden name, as no
  // visible name could be made for it.
  bool kept_hidden = false;
};

// What putting back a commit did: a file it left as it found it is not
// among its entries, which are in the record's order.
struct RolledBack {
  std::vector<BackEntry> files;
  bool synced = true;  // the folders were synced once all was back
  int error = 0;       // why the first failed
  std::vector<std::string> Names(BackOutcome outcome) const;
  bool Has(BackOutcome outcome) const;
  // The hidden files that still hold earlier texts, and so stay with the
  // record: what is left of damaged ones (`damaged`), or whole ones no
  // visible name could take.
  std::vector<std::string> HiddenKept(bool damaged) const;
  // Whether the record is to be kept aside for what it still holds.
  bool KeepsDamage() const;
};

// Gives every file of the record its earlier text again, as far as the
// commit got. Kept files that were used are gone; the others and the
// record stay (EndRecord removes them). An earlier text of a file left as
// it is, which holds another text now, is its only copy: it is given a
// visible name, never removed.
RolledBack RollBackRecord(const CommitRecord& record);

// What settling a folder found and did.
struct Recovery {
  bool settled = true;  // nothing stands in the way of a new commit here
  std::vector<std::string> lines;  // for the log, in order
};

// Puts back what a killed commit left in `folder` (its own record beside
// it, or in this user's state folder), under the folder's lock, reaching
// the folder through `dir` alone (the descriptor the run opened it as). A record
// that is not this user's own is left as it is, never read; a record that
// cannot be read, or whose kept texts are not what it says, is damage: it
// is kept under another name with the hidden files that hold earlier
// texts, and a line names them.
//
// A record of a commit into several folders (model/commit/commit_set.h) is
// ended when its set is; when it is put back, the set's other folders are
// put back too, each opened once at the path the set keeps (a link on its
// way now is not followed, nor is a folder the commit did not write taken
// for it) and under its lock (`held`: the folders whose locks this run
// holds already), waited for within the run's one bound and only in the
// one order of locks, else only tried; a folder that cannot be reached or
// locked is left as it is, and a line names it.
// `whole_set` false: a set's other folder, whose set is put back already.
Recovery RecoverFolder(const std::string& folder, int dir, const std::vector<FolderId>& held, bool whole_set = true);

// Whether a record of this user's own (live, ended or half-written) lies
// where RecoverFolder looks for one in the folder `dir` (at `folder`):
// Absent only where every look found none (a folder settled earlier in a
// run needs settling again, and an ended set's mark stays, otherwise).
Look RecordLeftIn(int dir, const std::string& folder);

// Whether the folder `out` is the one the record was written for: its
// device and inode, or (copied, mounted again) each file as the commit or
// its put-back found or left it by modification time and size (a new file
// may be absent), and at least one there so: an empty folder is never it;
// the one file under way at the kill may hold anything.
bool IsRecordsFolder(int out, const CommitRecord& record);

// A folder of a set at the canonical path the set keeps, no link on its
// way followed (ELOOP): the folder the commit wrote, `here` (the one
// settled now), or, given the set's `number`, one holding that set's own
// live record (beside it, or in the state folder where IsRecordsFolder
// takes it); else ESTALE, or where a look in it failed, why (EACCES, EIO).
// Null with errno set.
FolderHandle OpenFolderOfSet(const std::string& path, const FolderId& then, const FolderId& here,
                             uint64_t number = 0);

// The line for `what` that could not be `done` ("synced", "written and
// synced") to the disk (`error`: an errno value): a folder whose names, a
// record that or whose end, a set's mark; never an output.
std::string DiskFailureLine(const std::string& what, const std::string& done, int error);
