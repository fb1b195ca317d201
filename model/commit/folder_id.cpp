/*
 * Reads a folder's device and inode by stat, links followed; false on failure.
 */
#include "model/commit/folder_id.h"

#include <sys/stat.h>

bool GetFolderId(const std::string& folder, FolderId& id) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}
