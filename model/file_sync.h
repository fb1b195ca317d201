// Putting what was written on the disk itself: a file's bytes, and a
// folder's names (a rename, a link or a removal lasts a power cut only once
// its folder is synced too).
#pragma once

#include <string>

// fsync, tried again when a signal cuts it short.
bool SyncDescriptor(int fd);

// Syncs the names of the folder `folder` ("." for the working one): an
// fsync of the folder itself. A folder this user may not open for reading
// (0300: write and search only) is synced through `in_folder`, a
// descriptor of a file in it (or anywhere on its filesystem) opened for
// reading or writing, with syncfs, which puts every name and byte of that
// filesystem on the disk. False, with errno set, when neither can be done
// (EACCES: no descriptor was given; EXDEV: it is on another filesystem) or
// the sync fails (EIO); never true for a folder that was not synced.
bool SyncFolder(const std::string& folder, int in_folder = -1);

// The same for the folder `dir` is open on (O_PATH will do), reached
// through that descriptor alone.
bool SyncFolderAt(int dir, int in_folder = -1);
