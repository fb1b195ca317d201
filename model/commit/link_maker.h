// What the kernel would let the maker of another user's symbolic link do
// where that link leads. A run follows such a link only where its maker
// could have done the same write: the link then only saves the run a walk,
// it never lends the running user's rights to someone else. The judgement
// is made as any user's run can make it: from stat, the access ACL and the
// user database (the maker's primary and supplementary groups), the way the
// kernel checks a process of that user:
// - search on every folder from the root to the one written in, each
//   found by going up from the folder the run's walk holds open (its
//   "..", then its parent's, to the root), and each checked to be the
//   folder its path names there: the folders judged are the very ones the
//   run writes through, never a second following of the link's text;
// - write on a file, write and search on a folder to make or replace a file
//   there, and in a sticky folder a file replaced only by its owner, the
//   folder's owner or root;
// - the owner's bits for the owner; else the ACL where the mode's group
//   bits are not all clear (a named user's entry and every group entry
//   through the mask; a group entry that matches but does not grant
//   refuses, it never falls to the others' entry), else the group bits for
//   a member of the file's group and the others' bits for the rest.
// A maker the user database does not know has no groups this run can
// tell: where the kernel would ask for them, the maker is refused. What
// the judgement cannot look at (a folder on the way gone, moved or that
// this run may not search, an ACL it cannot read) is refused too.
#pragma once

#include <sys/types.h>

#include <string>

#include "model/commit/output_folder.h"

// What the run would do through a link, asked of its maker.
enum class MakerAct {
  kWrite,    // write into the file
  kCreate,   // make a file in the folder
  kReplace,  // put another file in place of the file (a rename over it)
};

// The judgement. Where the maker may not, `refusal` ends the sentence
// "the link L was made by NAME (uid N), ...": "who may not write F",
// "who may not search D", "whose groups this system does not know",
// "and D on its way cannot be looked at (permission denied)".
struct MakerVerdict {
  bool may = true;
  std::string refusal;
};

// Whether `maker` may do `act` in the folder `folder` (an open descriptor,
// whose path with every link followed is `real`): for kWrite and kReplace,
// on the file `name` in it.
MakerVerdict JudgeLinkMaker(uid_t maker, MakerAct act, int folder, const std::string& real,
                            const std::string& name = {});

// Whether the maker of `link`, met on the walk that ended in `folder` (the
// file's folder, at `real`) with the file `name` there or not (`exists`),
// may do there what the run will: a link in place of the file, write the
// file, or make it in its folder; a link in place of a folder, make files
// in the folder it led to, and replace or make the file.
MakerVerdict JudgeLinkLead(const MetLink& link, int folder, const std::string& real, const std::string& name,
                           bool exists);
