// What a file of a commit holds, and the one way a text is written into a
// file itself. The commit writes a new text in place and a put-back writes
// the earlier one back the same way, so a file either of them was cut in
// (a kill, a power cut) is told by the same check, whichever was running.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "model/commit/faults.h"
#include "model/commit/text_mark.h"

enum class FileHolds {
  Missing,  // no file of that name
  Earlier,  // the earlier text, whole
  New,      // the new text, whole
  Between,  // a state that writing one text over the other can leave
  Other,    // anything else: changed by someone since, or not a plain file
};

// Opens `name` in the folder `dir` for reading as a plain file: a link is
// not followed and a pipe or device is never waited on. -1 otherwise.
int OpenPlainFileAt(int dir, const std::string& name);

// Opens one of the program's kept files for reading: a plain file of
// `owner`'s (this user, or for root the owner of the file it replaced),
// holding the text of `mark`. -1 for anything else, which is then never
// read, written or removed.
int OpenKeptText(int dir, const std::string& name, const TextMark& mark, uid_t owner);

// Whether `name` in `dir` is a plain file of `owner`'s (for removing what
// the program made).
bool IsKeptFile(int dir, const std::string& name, uid_t owner);

// Whether the file `info` tells of is a plain file of this user's that no
// other user may write: the one kind of file a record, a set's file or a
// record name of this user's may be.
bool IsOwnPlainFile(const struct stat& info);

// A look for such a file under `name` in `dir`: Absent (ENOENT alone, or
// another kind of file), Unseen (any other error: EACCES, EIO) or There.
enum class Look { Absent, Unseen, There };
Look LookForOwnFile(int dir, const std::string& name);

// What `name` in `dir` holds against the earlier and the new text. Given
// both texts open (`earlier_text`, `new_text` >= 0: a file written in
// place), a file that holds at each byte the byte of one of them, at a
// length between theirs, is Between: a write of one over the other cut
// before its end or before its cut to length, or after a power cut any mix
// of their blocks. A file renamed into place is only ever one or the other.
FileHolds WhatFileHolds(int dir, const std::string& name, const TextMark& earlier, const TextMark& fresh,
                        int earlier_text = -1, int new_text = -1);

// Renames `from` to `to` in the folder `dir`, never over a file there
// (where the filesystem has no such rename, by a link, else after a look
// under the folder's lock); errno EEXIST when the name is taken.
bool RenameAtNoReplace(int dir, const std::string& from, const std::string& to);

// Whether `name` in `dir` still leads to the file `fd` is open on (the
// same device and inode), a link not followed.
bool NamesFile(int dir, const char* name, int fd);

// A user as a line names them: "name (uid N)", or "uid N".
std::string OwnerName(uid_t uid);

// Writes every byte of `from` into `to` from its start, cuts `to` to that
// length and syncs it: the file keeps its owner, group, mode, ACL and
// attributes, and every name it has. `cut` is the step tests may fail
// between the write and the cut (the commit's or the put-back's).
bool WriteTextInPlace(int from, int to, OutputStep cut, int& error);
