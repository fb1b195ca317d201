/*
 * Opens folders as descriptors for *at calls, lists one, builds paths, and moves a file onto the
 * first free name among numbered ones.
 */
#include "model/commit/folder_at.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "model/commit/file_text.h"

int OpenFolder(const std::string& path) { return OpenFolderAgain(-1, path); }

int OpenFolderWithoutLinks(const std::string& path) {
  open_how how{};
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = syscall(SYS_openat2, AT_FDCWD, path.empty() ? "/" : path.c_str(), &how, sizeof how);
  // A kernel without openat2 gives ENOSYS; the fallback follows links.
  if (fd < 0 && errno == ENOSYS) return OpenFolder(path);
  return static_cast<int>(fd);
}

DIR* ListFolder(int dir) {
  const int listed = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listed < 0 ? nullptr : fdopendir(listed);
  // fdopendir owns the descriptor only on success, so it is closed here alone on failure.
  if (!entries && listed >= 0) ::close(listed);
  return entries;
}

std::string Joined(const std::string& folder, const std::string& name) {
  // "/" with "a" gives "/a", not "//a".
  return (folder == "/" ? "" : folder) + "/" + name;
}

std::string RenameToFreeName(int dir, const std::string& dir_path, const std::string& from, const std::string& base) {
  for (int n = 1; n <= 100; ++n) {
    const std::string name = base + (n > 1 ? "-" + std::to_string(n) : "");
    if (RenameAtNoReplace(dir, from, name)) return Joined(dir_path, name);
    // Any error but a taken name ends the search, errno kept.
    if (errno != EEXIST) break;
  }
  return {};
}
