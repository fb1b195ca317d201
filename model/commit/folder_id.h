// A folder as the system knows it, whatever the path that led to it; it
// orders the locks, and names nothing that must outlive a mount.
#pragma once

#include <sys/types.h>

#include <compare>
#include <string>

struct FolderId {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const FolderId&) const = default;
};

bool GetFolderId(const std::string& folder, FolderId& id);
