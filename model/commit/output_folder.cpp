#include "model/commit/output_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <filesystem>
#include <utility>

#include "model/commit/descriptor.h"
#include "model/commit/folder_at.h"
#include "model/path_key.h"

namespace {

// The folders the run holds open, for OpenKnownFolder.
std::vector<const OpenedFolder*>& LiveFolders() {
  static std::vector<const OpenedFolder*> live;
  return live;
}

}  // namespace

OpenedFolder::~OpenedFolder() {
  if (fd >= 0) ::close(fd);
  auto& live = LiveFolders();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int OpenKnownFolder(const FolderId& id, const std::string& path, int flags) {
  for (const OpenedFolder* folder : LiveFolders())
    if (folder->id == id) return openat(folder->fd, ".", flags | O_DIRECTORY | O_CLOEXEC);
  return ::open(path.empty() ? "." : path.c_str(), flags | O_DIRECTORY | O_CLOEXEC);
}

namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit

// One name on the way, with the spelling of the path up to it; or, with
// `ends_link` set, the mark that the text of that link has been resolved.
struct Part {
  std::string name;
  std::string spelled;
  int ends_link = -1;
};

// Puts the names of `text` before the parts still to resolve, each spelled
// after `base`; with `ends_link`, followed by the mark of that link's end.
void PushParts(std::deque<Part>& parts, const std::string& text, const std::string& base, int ends_link) {
  std::vector<Part> split;
  for (size_t from = 0; from <= text.size();) {
    size_t end = text.find('/', from);
    if (end == std::string::npos) end = text.size();
    if (end > from) split.push_back({text.substr(from, end - from), base + text.substr(0, end)});
    from = end + 1;
  }
  if (ends_link >= 0) split.push_back({{}, {}, ends_link});
  parts.insert(parts.begin(), split.begin(), split.end());
}

bool NamedPartsLeft(const std::deque<Part>& parts) {
  return std::any_of(parts.begin(), parts.end(), [](const Part& part) { return part.ends_link < 0; });
}

// The link `name` in `dir`, read once.
bool ReadLinkAt(int dir, const std::string& name, std::string& text, int& error) {
  char buffer[PATH_MAX];
  const ssize_t size = readlinkat(dir, name.c_str(), buffer, sizeof buffer);
  if (size <= 0 || static_cast<size_t>(size) >= sizeof buffer) {
    error = size < 0 ? errno : size == 0 ? ENOENT : ENAMETOOLONG;
    return false;
  }
  text.assign(buffer, static_cast<size_t>(size));
  return true;
}

std::string Parent(const std::string& canonical) {
  const size_t slash = canonical.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : canonical.substr(0, slash);
}

// The open folder `fd` held for the run, named `path`; null with errno set
// (the descriptor closed) where it cannot be looked at.
FolderHandle HoldFolder(int fd, const std::string& path) {
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    errno = error;
    return nullptr;
  }
  auto folder = std::make_shared<OpenedFolder>();
  folder->fd = fd;
  folder->path = path;
  folder->id = {info.st_dev, info.st_ino};
  LiveFolders().push_back(folder.get());
  return folder;
}

}  // namespace

FolderHandle OpenFolderHandle(const std::string& path, bool no_link) {
  const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (no_link ? O_NOFOLLOW : 0);
  return HoldFolder(::open(path.empty() ? "/" : path.c_str(), flags), path);
}

FolderHandle OpenFolderHandleWithoutLinks(const std::string& path) {
  return HoldFolder(OpenFolderWithoutLinks(path), path);
}

namespace {

// A walk under way: the folder it has come to, that folder's path with
// every link followed, and the names still to take.
struct Walk {
  Descriptor dir;
  std::string canonical;
  std::deque<Part> parts;
  int followed = 0;
  std::string name = ".";  // a path that names a folder ("/", "a/..") ends in it
};

// The folder a link's text starts from when it is absolute, or "." for a
// path that is not.
int OpenStart(const std::string& text, int& error) {
  const int fd = ::open(text[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) error = errno;
  return fd;
}

// Takes the walk's names in turn, as the kernel does, into `out`.
bool TakeParts(Walk& walk, ResolvedOutput& out, int& error) {
  Descriptor& dir = walk.dir;
  std::deque<Part>& parts = walk.parts;
  while (dir.get() >= 0 && !parts.empty()) {
    const Part part = std::move(parts.front());
    parts.pop_front();
    if (part.ends_link >= 0) {
      // The folder the link led to, held for its judgement.
      out.links[static_cast<size_t>(part.ends_link)].folder =
          HoldFolder(fcntl(dir.get(), F_DUPFD_CLOEXEC, 0), walk.canonical);
      if (!out.links[static_cast<size_t>(part.ends_link)].folder) {
        error = errno;
        return false;
      }
      continue;
    }
    const bool last = !NamedPartsLeft(parts);
    walk.name = part.name == ".." ? "." : part.name;
    if (part.name == ".") continue;
    struct stat info {};
    if (part.name == "..") {
      dir.Reset(openat(dir.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (dir.get() < 0) error = errno;
      walk.canonical = Parent(walk.canonical);
      continue;
    }
    if (!last) {
      if (const int next = openat(dir.get(), part.name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
          next >= 0) {
        dir.Reset(next);
        walk.canonical = Joined(walk.canonical, part.name);
        continue;
      }
      error = errno;
      // With O_NOFOLLOW a link in place of a folder answers ENOTDIR.
      if (error != ENOTDIR || fstatat(dir.get(), part.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISLNK(info.st_mode))
        return false;
      error = 0;
    } else if (fstatat(dir.get(), part.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) {
      break;  // the file, there or not
    }
    std::string text;
    if (walk.followed++ == kMostLinks) error = ELOOP;
    if (error || !ReadLinkAt(dir.get(), part.name, text, error)) return false;
    const bool absolute = text[0] == '/';
    if (last) {
      // The log names the file the link leads to by the link's text.
      out.links.push_back({out.path, info.st_uid, nullptr});
      const std::filesystem::path to(text);
      out.path = absolute ? text : (std::filesystem::path(out.path).parent_path() / to).string();
      PushParts(parts, text, absolute ? std::string() : out.path.substr(0, out.path.size() - text.size()), -1);
    } else {
      out.links.push_back({part.spelled, info.st_uid, nullptr});
      const std::string base = absolute ? std::string() : part.spelled.substr(0, part.spelled.size() - part.name.size());
      PushParts(parts, text, base, static_cast<int>(out.links.size()) - 1);
    }
    if (absolute) {
      dir.Reset(OpenStart(text, error));
      walk.canonical = "/";
    }
  }
  if (dir.get() < 0) return false;
  out.folder = HoldFolder(dir.Release(), FolderOf(out.path));
  if (!out.folder) {
    error = errno;
    return false;
  }
  out.name = walk.name;
  out.real = walk.canonical;
  return true;
}

}  // namespace

bool ResolveOutput(const std::string& path, ResolvedOutput& out, int& error) {
  out = {};
  error = 0;
  if (path.empty()) {
    error = ENOENT;  // as open("") says
    return false;
  }
  Walk walk{Descriptor(OpenStart(path, error)), path[0] == '/' ? "/" : AbsoluteNormalPath("."), {}};
  PushParts(walk.parts, path, {}, -1);
  out.path = path;
  return TakeParts(walk, out, error);
}

bool ResolveOutputIn(const ResolvedOutput& walked, const std::string& name, const std::string& path,
                     ResolvedOutput& out, int& error) {
  out = {};
  error = 0;
  out.path = path;
  out.links = walked.links;
  struct stat info {};
  if (fstatat(walked.folder->fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) {
    out.folder = walked.folder;
    out.name = name;
    out.real = walked.real;
    return true;
  }
  // A link in place of the file: its text is walked on from the folder.
  Walk walk{Descriptor(fcntl(walked.folder->fd, F_DUPFD_CLOEXEC, 0)), walked.real, {{name, path}}};
  if (walk.dir.get() < 0) {
    error = errno;
    return false;
  }
  return TakeParts(walk, out, error);
}
