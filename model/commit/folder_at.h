// A folder reached through a descriptor of its own, as the commit and its
// put-back reach every file: opened once, each name in it then taken
// relative to it, so a folder swapped for a link midway leads nowhere else.
#pragma once

#include <dirent.h>

#include <string>

#include "model/commit/descriptor.h"

// The folder at `path` ("" is the root), for *at calls only; -1 with errno.
int OpenFolder(const std::string& path);

// The same, following no link on the way (ELOOP where one stands there): a
// canonical path a run kept leads through a link only where a folder on
// it was swapped for one since. A kernel without openat2 follows them.
int OpenFolderWithoutLinks(const std::string& path);

// The folder `dir` is open on (O_PATH will do), opened to be listed; null
// where it cannot be. The caller closes it with closedir.
DIR* ListFolder(int dir);

// The path of `name` in `folder` ("" or "/" is the root).
std::string Joined(const std::string& folder, const std::string& name);

// Renames `from` in the folder `dir` to the first of `base`, `base-2`, …
// `base-100` that nothing has: its path after, or empty where none could
// be had (errno says why).
std::string RenameToFreeName(int dir, const std::string& dir_path, const std::string& from, const std::string& base);
