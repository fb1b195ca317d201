#include "scratch_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// Whether users other than the owner may search every folder on the way
// to `folder`.
bool OthersMaySearch(const fs::path& folder) {
  std::error_code error;
  const fs::path real = fs::canonical(folder, error);
  if (error) return false;
  for (fs::path way = real;; way = way.parent_path()) {
    struct stat info {};
    if (stat(way.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
    if (way == way.root_path()) return true;
  }
}

// The base this program made, removed when the program that made it ends
// (a forked child that calls exit leaves it to the program).
struct MadeBase {
  fs::path path;
  pid_t maker = 0;
  ~MadeBase() {
    if (!path.empty() && getpid() == maker) rmdir(path.c_str());
  }
};

fs::path ChooseScratchBase(MadeBase& made) {
  const fs::path temporary = fs::temp_directory_path();
  if (OthersMaySearch(temporary)) return temporary;
  for (const char* shared : {"/tmp", "/var/tmp", "/dev/shm"}) {
    if (!OthersMaySearch(shared)) continue;
    std::string pattern = std::string(shared) + "/quorvantel_tests_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) continue;
    if (chmod(pattern.c_str(), 0711) != 0) {
      rmdir(pattern.c_str());
      continue;
    }
    made.path = pattern;
    made.maker = getpid();
    return made.path;
  }
  // Nowhere others may reach: the tests that act as another user fail
  // saying which folder that user could not reach.
  return temporary;
}

FolderIdentity IdentityOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

// Opens for reading the folder `held` holds open by path (O_PATH), first
// giving its owner the right to read and search it where the open is
// refused (a test may leave a folder it made 0000 or 0311); -1 when it
// cannot. The rights go to the folder held, whatever its name holds now.
int ReadHeldFolder(int held) {
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  int fd = openat(held, ".", flags);
  struct stat info {};
  if (fd < 0 && errno == EACCES && fstat(held, &info) == 0 &&
      chmod(("/proc/self/fd/" + std::to_string(held)).c_str(), (info.st_mode & 07777) | S_IRWXU) == 0)
    fd = openat(held, ".", flags);
  return fd;
}

// Opens the folder `name` in `at` following no link, as ReadHeldFolder.
int OpenOwnFolder(int at, const char* name) {
  const int held = openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (held < 0) return -1;
  const int fd = ReadHeldFolder(held);
  close(held);
  return fd;
}

// Removes all the folder open as `fd` holds, following no link. A test may
// leave a folder that takes no new file (mode 0555): root empties it all
// the same, a plain user once its owner may write it again.
void EmptyFolder(int fd) {
  struct stat own {};
  if (fstat(fd, &own) == 0 && (own.st_mode & S_IRWXU) != S_IRWXU) fchmod(fd, (own.st_mode & 07777) | S_IRWXU);
  DIR* folder = fdopendir(dup(fd));
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    struct stat info {};
    if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(info.st_mode)) {
      unlinkat(fd, name, 0);
      continue;
    }
    const int below = OpenOwnFolder(fd, name);
    if (below < 0) continue;
    EmptyFolder(below);
    close(below);
    unlinkat(fd, name, AT_REMOVEDIR);
  }
  closedir(folder);
}

// The folder at `path` open, when it is the folder `made`; -1 otherwise,
// with what stands there in `what` ("" when nothing does). What the name
// holds is known before anything is changed: another's folder there, even
// one its owner may not read, keeps its rights.
int OpenMadeFolder(const fs::path& path, FolderIdentity made, std::string& what) {
  const int held = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  if (held < 0 || fstat(held, &info) != 0) {
    what = errno == ENOENT ? "" : std::string("it cannot be looked at (") + std::strerror(errno) + ")";
    if (held >= 0) close(held);
    return -1;
  }
  int fd = -1;
  if (S_ISLNK(info.st_mode))
    what = "a link stands at its name";
  else if (!S_ISDIR(info.st_mode))
    what = "a file stands at its name";
  else if (IdentityOf(info) != made)
    what = "another folder stands at its name";
  else if ((fd = ReadHeldFolder(held)) < 0)
    what = "it cannot be opened";
  close(held);
  return fd;
}

}  // namespace

const fs::path& ScratchBase() {
  static MadeBase made;
  static const fs::path base = ChooseScratchBase(made);
  return base;
}

FolderIdentity MakeScratchFolder(fs::path& path, std::string& why_not) {
  const fs::path wanted = path;
  for (int number = 2; mkdir(path.c_str(), 0700) != 0; ++number) {
    if (errno != EEXIST || number > 100) {
      why_not = "the scratch folder " + path.string() + " cannot be made (" + std::strerror(errno) + ")";
      return {};
    }
    path = wanted.string() + "_" + std::to_string(number);
  }
  // Its mode is set, not left to the umask: under a umask of 077 the users
  // a test run as root acts as could not reach what the test lays there.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  const bool ready = fd >= 0 && fchmod(fd, kScratchFolderMode) == 0 && fstat(fd, &info) == 0;
  const int error = errno;
  if (fd >= 0) close(fd);
  if (!ready) {
    why_not = "the scratch folder " + path.string() + " cannot be given its mode (" + std::strerror(error) + ")";
    return {};
  }
  return IdentityOf(info);
}

std::string RemoveScratchFolder(const fs::path& path, FolderIdentity made) {
  std::string what;
  const int fd = OpenMadeFolder(path, made, what);
  if (fd < 0) return what.empty() ? "" : "the scratch folder " + path.string() + " stays: " + what;
  EmptyFolder(fd);
  close(fd);
  struct stat info {};
  // Still the folder this test made: it was not moved while it was emptied.
  if (lstat(path.c_str(), &info) == 0 && IdentityOf(info) == made && rmdir(path.c_str()) != 0)
    return "the scratch folder " + path.string() + " could not be removed (" + std::strerror(errno) + ")";
  if (lstat(path.c_str(), &info) == 0)
    return "the scratch folder " + path.string() + " stays: another folder stands at its name";
  return "";
}

void EmptyScratchFolder(const fs::path& path, FolderIdentity made) {
  std::string what;
  const int fd = OpenMadeFolder(path, made, what);
  if (fd < 0) return;
  EmptyFolder(fd);
  close(fd);
}
