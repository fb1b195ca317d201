// The file an output replaces and how its new text will reach it: by a
// rename of a temporary over it, or, where a rename would give the file
// another owner, group, ACL or extended attributes, would leave its other
// links (a machine's share) with the earlier text, or is refused (a sticky
// shared folder, a folder this user may not write while the file is
// writable), by a copy into the file itself at the commit.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "model/commit/output_folder.h"

struct OutputTarget {
  std::string given;   // as the writer named it, for the refusal's words
  std::string path;    // links followed, for the log's words
  std::string key;     // FolderAndNameKey of path: one file, one key
  std::string folder;  // the folder path lies in ("." for a bare name), for the log's words
  // The folder, opened once when the path was resolved, and the file's name
  // in it: every step of the run reaches the file through these.
  FolderHandle dir;
  std::string name;
  std::string real;                 // dir's path with every link followed, for a link judgement's words
  std::vector<MetLink> links;       // met on the way
  bool exists = false;
  bool in_place = false;
  struct stat info {};
  int Dir() const { return dir ? dir->fd : -1; }
};

// Takes what the walk of `path` found: the target's folder, opened, and
// its name, path and links.
void TakeResolvedOutput(const std::string& path, ResolvedOutput&& resolved, OutputTarget& target);

// Checks, from the folder the target was resolved to, that the commit
// will be able to give the file its new text: a plain file or none, names
// within the folder's limits, reached through no link of another user's
// that leads where that user may not write, a file this user may write, and
// a folder that takes a temporary (or a file written in place). Refuses
// with `error` an errno value, kNotPlainFileError or kForeignLinkError;
// `folder_blocks` is then set when the folder, not the file, stands in the
// way.
bool CheckResolvedTarget(OutputTarget& target, int& error, bool& folder_blocks);

// The first link met on the way to `target` that another user made and
// whose maker the kernel would not let do there what the run will, judged
// on the folders the walk holds (model/commit/link_maker.h); null when
// there is none. `refusal` gets the line that says so: "the link L was
// made by NAME (uid N), who may not write F".
const MetLink* ForeignLinkInTheWay(const OutputTarget& target, std::string& refusal);

// The mode a temporary is made with. A new file's is 0666, which the kernel
// narrows as for any new file: by the folder's default ACL where it has one
// (a colleague's rwx stays in the new file's ACL mask), else by the umask.
// A replaced file's temporary is the user's alone until it has that file's
// bits.
mode_t TemporaryCreateMode(const OutputTarget& target);

// Gives a temporary what the file it replaces has: owner, group and
// permission bits; where the owner cannot be kept, the group still is. A
// new file's temporary keeps what it was made with.
void TakeTargetsAttributes(int fd, const OutputTarget& target);
