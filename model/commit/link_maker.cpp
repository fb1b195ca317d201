#include "model/commit/link_maker.h"

#include <endian.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "model/commit/descriptor.h"
#include "model/commit/faults.h"
#include "model/commit/folder_at.h"

namespace {

// A link's maker as the kernel would see a process of that user: its uid
// and, where the user database knows it, its groups.
struct Maker {
  uid_t uid = 0;
  bool known = false;
  std::vector<gid_t> groups;  // primary and supplementary
};

Maker MakerOf(uid_t uid) {
  Maker maker{uid, false, {}};
  char buffer[4096];
  struct passwd entry {}, *found = nullptr;
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found) return maker;
  std::vector<gid_t> groups(32);
  for (;;) {
    int count = static_cast<int>(groups.size());
    if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<size_t>(count));
      break;
    }
    // Too few places: `count` says how many it needs (or is no larger
    // where the library does not say, and then the list is cut).
    if (count <= static_cast<int>(groups.size())) break;
    groups.resize(static_cast<size_t>(count));
  }
  maker.known = true;
  maker.groups = std::move(groups);
  return maker;
}

// One entry of a file's access ACL, as the system.posix_acl_access
// attribute holds it (little-endian), in the kernel's order of tags.
struct AclEntry {
  uint16_t tag;
  uint16_t perm;
  uint32_t id;
};
constexpr uint16_t kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10,
                   kAclOther = 0x20;

// A file or folder the judgement looks at: open O_PATH, with its stat, and
// the folder and name it was opened by (for a folder climbed to, no folder:
// "." in itself), for opening it again where /proc names no descriptor.
struct Looked {
  Descriptor fd;
  struct stat info {};
  int dir = -1;
  std::string name = ".";
  std::string path;  // with every link followed: for the words, and its ACL where it cannot be opened again
};

// Opens `name` in `dir` to be looked at, not following a link; false
// with errno set.
bool LookAt(int dir, const std::string& name, const std::string& path, Looked& object) {
  object.fd.Reset(openat(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  object.dir = dir;
  object.name = name;
  object.path = path;
  return object.fd.get() >= 0 && fstat(object.fd.get(), &object.info) == 0;
}

bool SameObject(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

constexpr const char* kAccessAcl = "system.posix_acl_access";

// The attribute's bytes as `get` (a getxattr of some kind) gives them,
// asked again with the room it says it needs; 0 where there is none.
template <typename Get>
ssize_t AclBytes(Get get, std::vector<char>& bytes) {
  bytes.resize(4 + 8 * 32);
  ssize_t size = get(bytes.data(), bytes.size());
  if (size < 0 && errno == ERANGE) {
    size = get(nullptr, 0);
    if (size > 0) {
      bytes.resize(static_cast<size_t>(size));
      size = get(bytes.data(), bytes.size());
    }
  }
  return size < 0 && (errno == ENODATA || errno == ENOTSUP) ? 0 : size;
}

// The object's access ACL (`entries` empty where it has none beyond its
// mode), read by its descriptor's /proc name; where /proc names none, from
// the object opened again for reading, else (an open that fails for any
// reason: a file or folder this run may not read, a socket, a share where
// root is squashed) by its path, which asks only search on the folders
// above, then checked to be the object looked at. Only by path can the
// object or a folder above, swapped away and back meanwhile, pass unseen.
// An errno value where it cannot be read.
int AccessAcl(const Looked& object, std::vector<AclEntry>& entries) {
  std::vector<char> bytes;
  ssize_t size = -1;
  const std::string named = "/proc/self/fd/" + std::to_string(object.fd.get());
  struct stat seen {};
  if (!ActsWithoutProc() && stat(named.c_str(), &seen) == 0 && SameObject(seen, object.info)) {
    size = AclBytes([&named](char* to, size_t room) { return getxattr(named.c_str(), kAccessAcl, to, room); }, bytes);
  } else {
    const Descriptor readable(openat(object.dir < 0 ? object.fd.get() : object.dir, object.name.c_str(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int fd = readable.get();
    const char* path = object.path.c_str();
    if (int stop = 0; fd < 0) OutputStepFails(OutputStep::AclByPath, stop);
    size = AclBytes([fd, path](char* to, size_t room) {
      return fd >= 0 ? fgetxattr(fd, kAccessAcl, to, room) : lgetxattr(path, kAccessAcl, to, room);
    }, bytes);
    if (size >= 0 && ((fd >= 0 ? fstat(fd, &seen) : lstat(path, &seen)) != 0 || !SameObject(seen, object.info)))
      return ESTALE;
  }
  if (size < 0) return errno;
  uint32_t version = 0;
  if (size < 4) return 0;
  std::memcpy(&version, bytes.data(), 4);
  if (le32toh(version) != 2) return 0;
  for (ssize_t at = 4; at + 8 <= size; at += 8) {
    AclEntry entry{};
    std::memcpy(&entry.tag, bytes.data() + at, 2);
    std::memcpy(&entry.perm, bytes.data() + at + 2, 2);
    std::memcpy(&entry.id, bytes.data() + at + 4, 4);
    entries.push_back({le16toh(entry.tag), le16toh(entry.perm), le32toh(entry.id)});
  }
  return 0;
}

enum class Answer { kYes, kNo, kGroupsUnknown, kUnseen };

bool Grants(unsigned perm, unsigned wanted) { return (perm & wanted) == wanted; }

// The entry at `at` decides, through the mask where the ACL has one.
bool MaskedGrants(const std::vector<AclEntry>& acl, size_t at, unsigned wanted) {
  for (size_t next = at + 1; next < acl.size(); ++next)
    if (acl[next].tag == kAclMask) return Grants(acl[at].perm & acl[next].perm, wanted);
  return Grants(acl[at].perm, wanted);
}

// The ACL's answer for a user who is not the file's owner, entry by entry
// as the kernel walks it; none where the file has no ACL.
template <typename IsMember>
std::optional<bool> AclGrants(const std::vector<AclEntry>& acl, uid_t uid, gid_t file_group, unsigned wanted,
                              IsMember is_member) {
  if (acl.empty()) return std::nullopt;
  bool in_a_group = false;
  for (size_t at = 0; at < acl.size(); ++at) {
    const AclEntry& entry = acl[at];
    switch (entry.tag) {
      case kAclUser:
        if (entry.id == uid) return MaskedGrants(acl, at, wanted);
        break;
      case kAclGroupObj:
      case kAclGroup:
        if (is_member(entry.tag == kAclGroupObj ? file_group : entry.id)) {
          in_a_group = true;
          if (Grants(entry.perm, wanted)) return MaskedGrants(acl, at, wanted);
        }
        break;
      case kAclOther:
        return !in_a_group && Grants(entry.perm, wanted);
      case kAclUserObj:
      case kAclMask:
      default:
        break;
    }
  }
  return false;  // no entry for the others: the kernel calls the ACL broken
}

// Whether `maker` has every one of the `wanted` rights (rwx as 4, 2, 1) on
// `object`, as the kernel's check of a process of that user would answer;
// kUnseen, with `unseen` an errno value, where its ACL cannot be read.
Answer Permits(const Maker& maker, const Looked& object, unsigned wanted, int& unseen) {
  const struct stat& info = object.info;
  if (maker.uid == info.st_uid) return Grants(info.st_mode >> 6 & 7, wanted) ? Answer::kYes : Answer::kNo;
  bool asked = false;
  const auto is_member = [&maker, &asked](gid_t group) {
    asked = true;
    return std::find(maker.groups.begin(), maker.groups.end(), group) != maker.groups.end();
  };
  const unsigned mode = info.st_mode & 0777;
  std::optional<bool> granted;
  // With its mask's rights all clear (the mode's group bits), the kernel
  // leaves an ACL's entries aside and goes by the mode alone.
  if (mode & S_IRWXG) {
    std::vector<AclEntry> acl;
    if ((unseen = AccessAcl(object, acl)) != 0) return Answer::kUnseen;
    granted = AclGrants(acl, maker.uid, info.st_gid, wanted, is_member);
  }
  if (!granted) {
    // The group's bits count only where they differ from the others'.
    const bool by_group = (wanted & (mode ^ mode >> 3) & 7) && is_member(info.st_gid);
    granted = Grants(by_group ? mode >> 3 & 7 : mode & 7, wanted);
  }
  if (asked && !maker.known) return Answer::kGroupsUnknown;
  return *granted ? Answer::kYes : Answer::kNo;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

MakerVerdict Unseen(const std::string& path, int error) {
  return {false, "and " + path + " on its way cannot be looked at (" +
                     (error == ESTALE ? std::string("it was moved") : std::strerror(error)) + ")"};
}

MakerVerdict Refused(Answer answer, const std::string& act, const std::string& path, int unseen) {
  if (answer == Answer::kUnseen) return Unseen(path, unseen);
  if (answer == Answer::kGroupsUnknown) return {false, "whose groups this system does not know"};
  return {false, "who may not " + act};
}

// Search on every folder from the root to `folder` (at `real`), itself
// included, each taken by going up from `folder` and checked to be the
// one its path names in the folder above it, so that the folders judged
// are the ones the run holds. The refusal of the folder nearest the root
// is the one said, as a walk down from the root meets it first.
MakerVerdict MaySearchTo(const Maker& maker, int folder, const std::string& real) {
  struct stat root {};
  if (stat("/", &root) != 0) return Unseen("/", errno);
  Looked level;
  level.path = real;
  level.fd.Reset(fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (level.fd.get() < 0 || fstat(level.fd.get(), &level.info) != 0) return Unseen(real, errno);
  MakerVerdict verdict;
  for (;;) {
    int unseen = 0;
    const Answer answer = Permits(maker, level, 1, unseen);
    if (answer != Answer::kYes) verdict = Refused(answer, "search " + level.path, level.path, unseen);
    if (level.path == "/") return SameObject(level.info, root) ? verdict : Unseen(real, ESTALE);
    Descriptor above(openat(level.fd.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat above_info {}, named {};
    if (above.get() < 0 || fstat(above.get(), &above_info) != 0) return Unseen(ParentOf(level.path), errno);
    // The folder its path names in the folder above must be this one.
    if (fstatat(above.get(), NameOf(level.path).c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
      return Unseen(level.path, errno);
    if (!SameObject(named, level.info)) return Unseen(level.path, ESTALE);
    level.fd.Reset(above.Release());
    level.info = above_info;
    level.path = ParentOf(level.path);
  }
}

}  // namespace

MakerVerdict JudgeLinkMaker(uid_t uid, MakerAct act, int folder, const std::string& real, const std::string& name) {
  if (uid == 0) return {};  // root may search and write anywhere, and take any name from a sticky folder
  const Maker maker = MakerOf(uid);
  const MakerVerdict search = MaySearchTo(maker, folder, real);
  if (!search.may) return search;
  const std::string file = Joined(real, name);
  Looked object;
  int unseen = 0;
  if (act == MakerAct::kWrite) {
    if (!LookAt(folder, name, file, object)) return Unseen(file, errno);
    const Answer answer = Permits(maker, object, 2, unseen);
    return answer == Answer::kYes ? MakerVerdict{} : Refused(answer, "write " + file, file, unseen);
  }
  const std::string words = act == MakerAct::kCreate ? "make files in " + real : "replace " + file;
  if (!LookAt(folder, ".", real, object)) return Unseen(real, errno);
  const Answer answer = Permits(maker, object, 3, unseen);
  if (answer != Answer::kYes) return Refused(answer, words, real, unseen);
  if (act == MakerAct::kCreate || !(object.info.st_mode & S_ISVTX) || uid == object.info.st_uid) return {};
  // A sticky folder: only the file's owner may take its name from it.
  struct stat replaced {};
  if (fstatat(folder, name.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) != 0) return Unseen(file, errno);
  if (replaced.st_uid == uid) return {};
  return {false, "who may not " + words + " in the sticky folder " + real};
}

MakerVerdict JudgeLinkLead(const MetLink& link, int folder, const std::string& real, const std::string& name,
                           bool exists) {
  if (!link.folder)
    return exists ? JudgeLinkMaker(link.owner, MakerAct::kWrite, folder, real, name)
                  : JudgeLinkMaker(link.owner, MakerAct::kCreate, folder, real);
  const MakerVerdict led = JudgeLinkMaker(link.owner, MakerAct::kCreate, link.folder->fd, link.folder->path);
  if (!led.may) return led;
  return exists ? JudgeLinkMaker(link.owner, MakerAct::kReplace, folder, real, name)
                : JudgeLinkMaker(link.owner, MakerAct::kCreate, folder, real);
}
