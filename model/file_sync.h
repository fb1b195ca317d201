// Putting what was written on the disk itself: a file's bytes, and a
// folder's names (a rename, a link or a removal lasts a power cut only once
// its folder is synced too).
#pragma once

#include <string>

// fsync, tried again when a signal cuts it short.
bool SyncDescriptor(int fd);

// Syncs the folder `folder` ("." for the working one); false when it cannot
// be opened or synced.
bool SyncFolder(const std::string& folder);
