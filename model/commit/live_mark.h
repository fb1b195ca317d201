// Where no user may add a file to an output folder, each user's commit
// record lies in that user's own state folder, which no other user's run
// reads: a colleague's commit could not tell that the files it finds are
// half of a set whose run was killed. So, for as long as such a record is
// live, a mark says so in a folder every user of the machine may add files
// to (/var/tmp, which outlives a restart as the record does): a plain file
// named by the output folder's place in the state folder (the hash of its
// canonical path, `KeepingPlace::prefix`) and its maker's uid, owned by
// that uid. Anyone can make a file of any name there, but not one owned by
// another uid, so only a mark owned by the uid its name gives counts; a
// mark is made without following a link, and removed only where it is its
// maker's own plain file. Users of two machines sharing a folder over the
// network see no mark of each other's.
#pragma once

#include <cstdint>
#include <string>

// The folder the marks go in; a test sets one of its own.
void SetLiveMarkFolder(const std::string& folder);

// This user's mark for the folder whose state place has `prefix`, made and
// synced (an own mark found there already will do); false where none can
// be had, and the commit goes on as it would without.
bool MakeLiveMark(const std::string& prefix);

// This user's mark for `prefix` removed, where it is this user's own.
void RemoveLiveMark(const std::string& prefix);

// The uid of another user whose live mark for the output folder `folder`
// lies in the marks folder; 0 where there is none.
uint64_t OtherUsersLiveMark(const std::string& folder);
