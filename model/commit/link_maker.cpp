#include "model/commit/link_maker.h"

#include <endian.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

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

// The file's access ACL; empty where it has none beyond its mode.
std::vector<AclEntry> AccessAcl(const std::string& path) {
  std::vector<AclEntry> entries;
  std::vector<char> bytes(4 + 8 * 32);
  ssize_t size = getxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
  if (size < 0 && errno == ERANGE) {
    size = getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0);
    if (size > 0) {
      bytes.resize(static_cast<size_t>(size));
      size = getxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
    }
  }
  uint32_t version = 0;
  if (size < 4) return entries;
  std::memcpy(&version, bytes.data(), 4);
  if (le32toh(version) != 2) return entries;
  for (ssize_t at = 4; at + 8 <= size; at += 8) {
    AclEntry entry{};
    std::memcpy(&entry.tag, bytes.data() + at, 2);
    std::memcpy(&entry.perm, bytes.data() + at + 2, 2);
    std::memcpy(&entry.id, bytes.data() + at + 4, 4);
    entries.push_back({le16toh(entry.tag), le16toh(entry.perm), le32toh(entry.id)});
  }
  return entries;
}

enum class Answer { kYes, kNo, kGroupsUnknown };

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
// the file `path` of `info`, as the kernel's check of a process of that
// user would answer.
Answer Permits(const Maker& maker, const std::string& path, const struct stat& info, unsigned wanted) {
  if (maker.uid == 0) return Answer::kYes;  // root overrides what the bits say, for writes and searches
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
  if (mode & S_IRWXG) granted = AclGrants(AccessAcl(path), maker.uid, info.st_gid, wanted, is_member);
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

MakerVerdict Refused(Answer answer, const std::string& act) {
  if (answer == Answer::kGroupsUnknown) return {false, "whose groups this system does not know"};
  return {false, "who may not " + act};
}

// Search on every folder from the root to `folder`, itself included;
// `real` gets its path with every link followed.
MakerVerdict MaySearchTo(const Maker& maker, const std::string& folder, std::string& real) {
  char* resolved = realpath(folder.c_str(), nullptr);
  if (!resolved) return {};
  real = resolved;
  std::free(resolved);
  // "/" first, then each folder below it.
  std::string way = "/";
  for (size_t from = 1;;) {
    struct stat info {};
    if (stat(way.c_str(), &info) != 0) return {};
    const Answer answer = Permits(maker, way, info, 1);
    if (answer != Answer::kYes) return Refused(answer, "search " + way);
    if (from >= real.size()) break;
    const size_t end = std::min(real.find('/', from), real.size());
    way = real.substr(0, end);
    from = end + 1;
  }
  return {};
}

}  // namespace

MakerVerdict JudgeLinkMaker(uid_t uid, MakerAct act, const std::string& path) {
  const Maker maker = MakerOf(uid);
  const std::string folder = act == MakerAct::kCreate ? path : FolderOf(path);
  std::string real;
  const MakerVerdict search = MaySearchTo(maker, folder, real);
  if (!search.may || real.empty()) return search;
  // The file named in the words as the kernel finds it, every link followed.
  const std::string file = act == MakerAct::kCreate ? real : (real == "/" ? "" : real) + "/" + NameOf(path);
  struct stat info {};
  if (act == MakerAct::kWrite) {
    if (stat(path.c_str(), &info) != 0) return {};
    const Answer answer = Permits(maker, path, info, 2);
    return answer == Answer::kYes ? MakerVerdict{} : Refused(answer, "write " + file);
  }
  const std::string words = act == MakerAct::kCreate ? "make files in " + file : "replace " + file;
  if (stat(real.c_str(), &info) != 0) return {};
  const Answer answer = Permits(maker, real, info, 3);
  if (answer != Answer::kYes) return Refused(answer, words);
  if (act == MakerAct::kCreate || !(info.st_mode & S_ISVTX) || uid == 0 || uid == info.st_uid) return {};
  // A sticky folder: only the file's owner may take its name from it.
  struct stat replaced {};
  if (stat(path.c_str(), &replaced) != 0 || replaced.st_uid == uid) return {};
  return {false, "who may not " + words + " in the sticky folder " + real};
}

MakerVerdict JudgeLinkLead(const FollowedLink& link, const std::string& target) {
  struct stat info {};
  const bool exists = stat(target.c_str(), &info) == 0;
  if (link.folder.empty())
    return exists ? JudgeLinkMaker(link.owner, MakerAct::kWrite, target)
                  : JudgeLinkMaker(link.owner, MakerAct::kCreate, FolderOf(target));
  const MakerVerdict folder = JudgeLinkMaker(link.owner, MakerAct::kCreate, link.folder);
  if (!folder.may) return folder;
  return exists ? JudgeLinkMaker(link.owner, MakerAct::kReplace, target)
                : JudgeLinkMaker(link.owner, MakerAct::kCreate, FolderOf(target));
}
