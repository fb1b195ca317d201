// Putting what was written on the disk itself: a file's bytes, and a
// folder's names (a rename, a link or a removal lasts a power cut only once
// its folder is synced too).
#pragma once

#include <string>

// fsync, tried again when a signal cuts it short.
bool SyncDescriptor(int fd);

// Syncs the folder `folder` ("." for the working one). A folder this user
// may search and write but not read (0300) cannot be opened to be synced:
// then the whole filesystem is synced through `file_in_it`, a descriptor of
// a file in that folder, where one is given. False when neither can be
// done or the sync fails.
bool SyncFolder(const std::string& folder, int file_in_it = -1);
