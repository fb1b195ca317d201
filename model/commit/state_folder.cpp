#include "model/commit/state_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "model/commit/commit.h"
#include "model/commit/file_text.h"
#include "model/commit/temporary_names.h"

namespace {

bool FolderTakesFiles(const std::string& folder) {
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The state folder and the folder that holds it, from the environment.
struct StateNames {
  std::string holder;
  std::string folder;
};

bool GetStateNames(StateNames& names) {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
    names.holder = state;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    names.holder = std::string(home) + "/.local/state";
  } else {
    return false;
  }
  while (names.holder.size() > 1 && names.holder.back() == '/') names.holder.pop_back();
  names.folder = (names.holder == "/" ? "" : names.holder) + "/quorvantel";
  return true;
}

// Makes `path` and the folders above it that are missing, 0700 each
// whatever the umask.
bool MakeFolders(const std::string& path, int& error) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) == 0) {
      chmod(part.c_str(), 0700);
    } else if (errno != EEXIST) {
      error = errno;
      return false;
    }
    if (slash == std::string::npos) break;
  }
  return true;
}

// What keeps the folder `role` names from holding this user's state, in
// words; empty when nothing does.
std::string StateFault(const std::string& role, const struct stat& info) {
  if (!S_ISDIR(info.st_mode)) return role + " is no folder but a link or a file of " + OwnerName(info.st_uid);
  if (info.st_uid != geteuid()) return role + " belongs to " + OwnerName(info.st_uid) + ", not to this user";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return role + " may be written by users other than its owner " + OwnerName(info.st_uid);
  return {};
}

// A state folder on a way this user may not take (a HOME of another
// user's, kept by sudo): false, and `refusal` names it, so that the line
// blames the state folder, never an output that needs it.
bool Unreachable(const StateNames& names, const std::string& at, std::string& refusal) {
  refusal = "the state folder " + names.folder + " cannot be made or used: " + at + " cannot be reached by this user (" +
            std::strerror(errno) + ")";
  return false;
}

// Whether the state folder may be used: it and its holder this user's own
// alone, or not made yet. `refusal` says why not where the folders stand
// in the way; else errno does.
bool StateFolderFit(const StateNames& names, std::string& refusal) {
  struct stat holder {}, folder {};
  // The holder is taken where $XDG_STATE_HOME leads; the state folder
  // itself must be a folder, not a link. A holder not made yet is made in
  // the nearest folder above it, which must then be this user's.
  if (stat(names.holder.c_str(), &holder) != 0) {
    if (errno != ENOENT) return Unreachable(names, names.holder, refusal);
    std::string above = names.holder;
    struct stat info {};
    do {
      above = above.substr(0, std::max<size_t>(above.rfind('/'), 1));
    } while (above.size() > 1 && stat(above.c_str(), &info) != 0 && errno == ENOENT);
    if (stat(above.c_str(), &info) != 0 || info.st_uid == geteuid()) return true;
    refusal = "the folder " + above + ", where the state folder " + names.folder + " would be made, belongs to " +
              OwnerName(info.st_uid) + ", not to this user";
    return false;
  }
  refusal = StateFault("the folder " + names.holder + ", which holds the state folder " + names.folder + ",", holder);
  if (!refusal.empty()) return false;
  if (lstat(names.folder.c_str(), &folder) != 0) return errno == ENOENT || Unreachable(names, names.folder, refusal);
  refusal = StateFault("the state folder " + names.folder, folder);
  return refusal.empty();
}

}  // namespace

std::string StateFolder(bool make, int& error) {
  StateNames names;
  if (!GetStateNames(names)) {
    error = ENOENT;
    return {};
  }
  // Judged before anything is made, so that the line for a folder of
  // another user's names that folder and its owner; judged again once made,
  // as the folder made may not be the one judged.
  for (const bool made : {false, true}) {
    if (made && !make) break;
    if (made && !MakeFolders(names.folder, error)) return {};
    std::string refusal;
    errno = 0;
    if (!StateFolderFit(names, refusal)) {
      error = !refusal.empty() ? kStateFolderNotOwnError : errno ? errno : EACCES;
      return {};
    }
  }
  return names.folder;
}

std::string StateFolderRefusal(const std::string& otherwise) {
  StateNames names;
  std::string refusal;
  if (GetStateNames(names)) StateFolderFit(names, refusal);
  return refusal.empty() ? otherwise : refusal;
}

bool StatePlace(const std::string& folder, bool make, KeepingPlace& place, int& error) {
  char* canonical = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (!canonical) {
    error = errno;
    place = {{}, {}, false};
    return !make;
  }
  const std::string prefix = NameTag(canonical) + "-";
  std::free(canonical);
  place = {StateFolder(make, error), prefix, false};
  return !place.folder.empty() || !make;
}

KeepingPlace BesidePlace(const std::string& folder) { return {folder == "/" ? "" : folder, "", true}; }

bool FindKeepingPlace(const std::string& folder, KeepingPlace& place, int& error) {
  if (!FolderTakesFiles(folder)) return StatePlace(folder, true, place, error);
  place = BesidePlace(folder);
  return true;
}
