// The file an output replaces and how its new text will reach it: by a
// rename of a temporary over it, or, where a rename would give the file
// another owner, group, ACL or extended attributes or is refused (a sticky
// shared folder, a folder this user may not write while the file is
// writable), by a copy into the file itself at the commit.
#pragma once

#include <sys/stat.h>

#include <string>

struct OutputTarget {
  std::string path;    // links followed
  std::string key;     // AbsoluteNormalPath of path: one file, one key
  std::string folder;  // the folder path lies in ("." for a bare name)
  bool exists = false;
  bool in_place = false;
  struct stat info {};
};

// Follows `path` to its file and checks that the commit will be able to
// give it its new text: a plain file or none, names within the folder's
// limits, a file this user may write, and a folder that takes a temporary
// (or a file written in place). Refuses with `error` an errno value or
// kNotPlainFileError; `folder_blocks` is then set when the folder, not the
// file, stands in the way.
bool CheckOutputTarget(const std::string& path, OutputTarget& target, int& error, bool& folder_blocks);

// The file a name leads to: a symbolic link is followed to its file, which
// the temporary replaces, so the link keeps leading to the new text. A
// dangling link leads to the file it names, which the run then makes.
bool FollowOutputLinks(const std::string& path, std::string& target, int& error);

// Gives a temporary what the file it replaces has: owner, group and
// permission bits; where the owner cannot be kept, the group still is.
void TakeTargetsAttributes(int fd, const OutputTarget& target);
