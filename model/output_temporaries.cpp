#include "model/output_temporaries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "model/path_key.h"
#include "model/run_limit.h"
#include "model/text_file.h"

namespace {

// The file a temporary replaces, as it stands when the temporary is made.
struct Target {
  std::string path;  // links followed
  std::string key;   // AbsoluteNormalPath of path: one file, one key
  bool exists = false;
  struct stat info {};
};

struct Temporary {
  std::string given;  // the name the writer opened
  Target target;
  std::string name;  // the temporary's own path
  bool in_run = false;
  bool whole = true;
};

struct Temporaries {
  std::map<int, Temporary> waiting;  // by number, in the order they were made
  int next = 0;
  int run_depth = 0;
};

Temporaries& State() {
  static Temporaries state;
  return state;
}

// The file a name leads to: a symbolic link is followed to its file, which
// the temporary replaces, so the link keeps leading to the new text. A
// dangling link leads to the file it names, which the run then makes.
bool FollowLinks(const std::string& path, std::string& target, int& error) {
  constexpr int kMostLinks = 40;  // as the system's own limit
  target = path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (links == kMostLinks) {
      error = ELOOP;
      return false;
    }
    std::error_code failed;
    const std::filesystem::path to = std::filesystem::read_symlink(target, failed);
    if (failed) {
      error = failed.value();
      return false;
    }
    target = to.is_absolute() ? to.string() : (std::filesystem::path(target).parent_path() / to).string();
  }
}

// Refuses what an open for writing refuses: something that is not a plain
// file, and an existing file that cannot be opened for writing; and a file
// the board was read from.
bool CheckTarget(const std::string& path, Target& target, int& error) {
  error = path.empty() ? ENOENT : 0;  // as open("") says
  if (error) return false;
  if (!FollowLinks(path, target.path, error)) return false;
  target.exists = stat(target.path.c_str(), &target.info) == 0;
  if (target.exists) {
    if (!S_ISREG(target.info.st_mode)) {
      error = kNotPlainFileError;
      return false;
    }
    if (RefusesOutputOverFileRead(target.info.st_dev, target.info.st_ino)) {
      error = kFileReadError;
      return false;
    }
    const int fd = OpenPlainFile(target.path, O_WRONLY, error);
    if (fd < 0) return false;
    ::close(fd);
  }
  target.key = AbsoluteNormalPath(target.path);
  return true;
}

// The bits an ordinary create gives a new file.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Gives the temporary what the file it replaces has: owner, group and
// permission bits (the owner only where the system lets us).
void TakeTargetsAttributes(int fd, const Target& target) {
  if (!target.exists) {
    fchmod(fd, NewFileMode());
    return;
  }
  if ((target.info.st_uid != geteuid() || target.info.st_gid != getegid()) &&
      fchown(fd, target.info.st_uid, target.info.st_gid) != 0) {
    // Not ours to give away: the new text is ours, as a new file would be.
  }
  fchmod(fd, target.info.st_mode & 07777);
}

// A new hidden file beside the target: "." and the target's name and six
// random characters, made only if no file has that name.
int MakeTemporary(const Target& target, std::string& name, int& error) {
  const size_t slash = target.path.rfind('/');
  const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  constexpr size_t kLongestNamePart = 200;  // the whole name stays within the system's 255 bytes
  name.assign(target.path, 0, name_start);
  name += '.';
  name.append(target.path, name_start, kLongestNamePart);
  name += ".XXXXXX";
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  TakeTargetsAttributes(fd, target);
  return fd;
}

// The run's temporary of a name, or -1.
int WaitingFor(const std::string& key) {
  for (const auto& [number, temporary] : State().waiting)
    if (temporary.in_run && temporary.target.key == key) return number;
  return -1;
}

// Empties the run's temporary of a name opened again, made anew if
// something removed it meanwhile.
int ReopenTemporary(Temporary& temporary, int& error) {
  const int fd = ::open(temporary.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  TakeTargetsAttributes(fd, temporary.target);
  temporary.whole = true;
  return fd;
}

}  // namespace

int OpenOutputTemporary(const std::string& path, int& error, int& temporary) {
  temporary = -1;
  Target target;
  if (!CheckTarget(path, target, error)) return -1;
  Temporaries& state = State();
  if (state.run_depth > 0) {
    if (const int waiting = WaitingFor(target.key); waiting >= 0) {
      const int fd = ReopenTemporary(state.waiting[waiting], error);
      if (fd >= 0) temporary = waiting;
      return fd;
    }
  }
  std::string name;
  const int fd = MakeTemporary(target, name, error);
  if (fd < 0) return -1;
  temporary = state.next++;
  state.waiting[temporary] = Temporary{path, std::move(target), std::move(name), state.run_depth > 0, true};
  return fd;
}

bool CloseOutputTemporary(int temporary, bool whole, int& error) {
  error = 0;
  Temporaries& state = State();
  const auto found = state.waiting.find(temporary);
  if (found == state.waiting.end()) return whole;  // its run already ended
  Temporary& entry = found->second;
  if (entry.in_run) {
    entry.whole = whole;
    return true;
  }
  bool named = false;
  if (whole) {
    named = std::rename(entry.name.c_str(), entry.target.path.c_str()) == 0;
    if (!named) error = errno;
  }
  if (!named) ::unlink(entry.name.c_str());
  state.waiting.erase(found);
  return named;
}

bool CanOpenOutput(const std::string& path, int& error) {
  Target target;
  if (!CheckTarget(path, target, error)) return false;
  if (State().run_depth > 0 && WaitingFor(target.key) >= 0) return true;
  std::string name;
  const int fd = MakeTemporary(target, name, error);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(name.c_str());
  return true;
}

std::string OutputTextName(const std::string& path) {
  Temporaries& state = State();
  if (state.waiting.empty()) return path;
  std::string target;
  int error = 0;
  if (!FollowLinks(path, target, error)) return path;
  const std::string key = AbsoluteNormalPath(target);
  // The newest temporary of that name, of a run or of a file still open.
  for (auto it = state.waiting.rbegin(); it != state.waiting.rend(); ++it)
    if (it->second.target.key == key) return it->second.name;
  return path;
}

OutputRun::OutputRun() { ++State().run_depth; }

OutputRun::~OutputRun() {
  if (--State().run_depth == 0) DiscardRunOutputs();
}

std::vector<UncommittedOutput> OutputRun::Commit() {
  std::vector<UncommittedOutput> failed;
  Temporaries& state = State();
  if (state.run_depth != 1) return failed;
  for (auto it = state.waiting.begin(); it != state.waiting.end();) {
    const Temporary& entry = it->second;
    if (!entry.in_run) {
      ++it;
      continue;
    }
    if (!entry.whole) {
      ::unlink(entry.name.c_str());
    } else if (std::rename(entry.name.c_str(), entry.target.path.c_str()) != 0) {
      failed.push_back({entry.given, errno});
      ::unlink(entry.name.c_str());
    }
    it = state.waiting.erase(it);
  }
  return failed;
}

void DiscardRunOutputs() {
  Temporaries& state = State();
  for (auto it = state.waiting.begin(); it != state.waiting.end();) {
    if (!it->second.in_run) {
      ++it;
      continue;
    }
    ::unlink(it->second.name.c_str());
    it = state.waiting.erase(it);
  }
}

size_t WaitingOutputCount() {
  const auto& waiting = State().waiting;
  return static_cast<size_t>(
      std::count_if(waiting.begin(), waiting.end(), [](const auto& entry) { return entry.second.in_run; }));
}
