#include "model/path_split.h"

#include "model/globals.h"

namespace {
bool IsFolderSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

// Paths come from Windows set-ups and from Linux alike, so both "\" and "/"
// separate folders, and a leading letter with a colon is a drive.
int SplitFilePath(const std::string& path, std::string& destination) {
  destination.clear();

  size_t rest = 0;
  if (path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0])) rest = 2;
  PathDrive = path.substr(0, rest);

  size_t name_start = rest;
  for (size_t i = rest; i < path.size(); ++i) {
    if (IsFolderSeparator(path[i])) name_start = i + 1;
  }
  PathDir = path.substr(rest, name_start - rest);

  // The extension starts at the last dot of the name; a dot in a folder
  // name never counts.
  const size_t dot = path.find_last_of('.');
  const size_t name_end = (dot != std::string::npos && dot >= name_start) ? dot : path.size();
  PathName = path.substr(name_start, name_end - name_start);
  PathExt = path.substr(name_end);

  // Each part present replaces the description of the one before.
  if (!PathDrive.empty()) MessageBuffer = "drive: " + PathDrive;
  if (!PathDir.empty()) MessageBuffer = "directory: " + PathDir;
  if (!PathName.empty()) MessageBuffer = "file: " + PathName;
  if (!PathExt.empty()) MessageBuffer = "extension: " + PathExt;

  destination = PathDrive + PathDir + PathName;
  return 0;
}
