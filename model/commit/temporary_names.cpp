/*
 * Builds and recognises the hidden names a run keeps beside its files, and makes, locks and
 * removes named temporaries under them. KeptFileName joins a fixed prefix, the host tag, the
 * process number, a per-process counter and a kind ending, and IsHiddenName parses that same shape
 * back. MakeNamedTemporary creates such a name exclusively and flocks it, and the sweep removes
 * only files whose lock it can take, so a living run's temporary stays while its descriptor is
 * open.
 */
#include "model/commit/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "model/commit/faults.h"
#include "model/commit/file_text.h"
#include "model/commit/folder_at.h"

namespace {

constexpr char kPrefix[] = ".qvtmp-";
constexpr char kTemporaryEnd[] = ".new";

// The host's name as 16 hex digits: a fixed length, whatever the name.
const std::string& HostTag() {
  static const std::string tag = [] {
    // The buffer is zeroed and gethostname gets one byte less than its size, so the last byte
    // stays NUL even when a long host name is cut short.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return NameTag(host);
  }();
  return tag;
}

const char* KindEnd(KeptFileKind kind) {
  switch (kind) {
    case KeptFileKind::Temporary: return kTemporaryEnd;
    case KeptFileKind::OldFile: return ".old";
    case KeptFileKind::NewText: return ".txt";
  }
  // Reached only for a value outside the three kinds; it gives the name no ending.
  return "";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigits(std::string_view text, size_t count) {
  return text.size() == count &&
         std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); });
}

bool IsDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit); }

// Whether `name` is one KeptFileName gives a temporary.
bool IsTemporaryName(const char* name) {
  // An empty prefix lets IsHiddenName accept all three endings, so this check keeps the .old and
  // .txt files the commit keeps out of the sweep.
  return IsHiddenName(name, "") && std::string_view(name).ends_with(kTemporaryEnd);
}

}  // namespace

bool IsNameInFolder(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool IsHiddenName(const std::string& name, const std::string& prefix) {
  // prefix ".qvtmp-" host(16 hex) "-" pid "-" counter (".new" | ".old" | ".txt")
  if (name.compare(0, prefix.size(), prefix) != 0 || !IsNameInFolder(name)) return false;
  std::string_view rest(name);
  rest.remove_prefix(prefix.size());
  constexpr std::string_view kStart = kPrefix;
  // rest must hold the prefix and a four-byte ending, so the substr at size minus 4 below cannot
  // wrap; ".qvtmp-.new" passes here and then fails on its empty host part.
  if (rest.substr(0, kStart.size()) != kStart || rest.size() < kStart.size() + 4) return false;
  rest.remove_prefix(kStart.size());
  const std::string_view end = rest.substr(rest.size() - 4);
  if (end != ".new" && end != ".old" && end != ".txt") return false;
  rest.remove_suffix(4);
  // The host part lies before the first '-', the process number between the two, and the counter
  // after the second. A third '-' falls into the counter and fails IsDigits:
  // "0123456789abcdef-42-7" passes, "…-42-7-1" does not.
  const size_t first = rest.find('-'), second = first == std::string_view::npos ? first : rest.find('-', first + 1);
  if (second == std::string_view::npos) return false;
  return IsHexDigits(rest.substr(0, first), 16) && IsDigits(rest.substr(first + 1, second - first - 1)) &&
         IsDigits(rest.substr(second + 1));
}

std::string NameTag(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char tag[17];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(hash));
  return tag;
}

std::string KeptFileName(const std::string& folder, KeptFileKind kind, const std::string& prefix) {
  // One counter serves every kind and folder, so two calls in one process give different names.
  static unsigned long next = 0;
  // The longest name (prefix, 16-digit tag, process number, counter digits and ending) fits in 96
  // bytes.
  char name[96];
  std::snprintf(name, sizeof name, "%s%s-%ld-%lu%s", kPrefix, HostTag().c_str(), static_cast<long>(getpid()), next++,
                KindEnd(kind));
  // A folder of "/" gives "/name" rather than "//name"; callers pass "/" and drop the first byte
  // to get a bare name.
  return (folder == "/" ? "" : folder) + "/" + prefix + name;
}

std::string UnusedKeptFileName(int dir, KeptFileKind kind, const std::string& prefix) {
  for (;;) {
    std::string name = KeptFileName("/", kind, prefix).substr(1);
    struct stat info {};
    // A name counts as unused once fstatat cannot see it; without following links, a dangling link
    // under the name still counts as taken.
    if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return name;
  }
}

int MakeNamedTemporary(int dir, std::string& name, mode_t mode) {
  for (;;) {
    name = KeptFileName("/", KeptFileKind::Temporary).substr(1);
    const int fd = openat(dir, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode);
    // Any file or link under the name fails with EEXIST, and the loop tries the counter's next
    // value.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      name.clear();
      return -1;
    }
    int unused = 0;
    OutputStepFails(OutputStep::NamedMade, unused);
    // Where no lock can be had, the sweep of another run cannot take one
    // either, and leaves the file.
    flock(fd, LOCK_EX | LOCK_NB);
    return fd;
  }
}

bool RemoveUnheldFile(int dir, const char* name, uid_t owner) {
  // Looked at first: a pipe or device of that name is never opened.
  const auto owned = [owner](const struct stat& info) { return S_ISREG(info.st_mode) && info.st_uid == owner; };
  struct stat named {}, locked {};
  if (fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !owned(named)) return false;
  const int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // The opened file is checked again, since the name may have changed after the first look. A run
  // holding its temporary makes flock fail, so the file stays. The name is checked a third time,
  // after the lock, before the unlink; close then drops the lock.
  const bool removed = fstat(fd, &locked) == 0 && owned(locked) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && locked.st_dev == named.st_dev &&
                       locked.st_ino == named.st_ino && unlinkat(dir, name, 0) == 0;
  ::close(fd);
  return removed;
}

bool RemoveIfSameFile(int dir, const std::string& name, int fd) {
  return NamesFile(dir, name.c_str(), fd) && unlinkat(dir, name.c_str(), 0) == 0;
}

void SweepLeftTemporaries(int folder) {
  DIR* dir = ListFolder(folder);
  if (!dir) return;
  while (const dirent* entry = readdir(dir))
    if (IsTemporaryName(entry->d_name)) RemoveUnheldFile(dirfd(dir), entry->d_name, geteuid());
  closedir(dir);
}
