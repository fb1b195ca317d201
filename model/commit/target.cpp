#include "model/commit/target.h"

#include <endian.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/file_text.h"
#include "model/path_key.h"
#include "model/plain_file.h"
#include "model/run_limit.h"

namespace {

// A name longer than the folder takes is refused by the system at the
// commit, after every other file was written: it is refused here instead.
bool NameFitsFolder(const std::string& path, int dir, const std::string& name) {
  const long most = fpathconf(dir, _PC_NAME_MAX);
  return path.size() < PATH_MAX && (most <= 0 || name.size() <= static_cast<size_t>(most));
}

// Extended attributes other than the security label every file of the
// system carries: an ACL or a user's own attributes, which a new file
// would not have.
bool HasOwnAttributes(int fd) {
  char names[1024];
  const ssize_t size = flistxattr(fd, names, sizeof names);
  if (size < 0) return errno == ERANGE;
  for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::char_traits<char>::length(names + at)) + 1)
    if (std::string_view(names + at) != "security.selinux") return true;
  return false;
}

bool IsGroupMember(gid_t group) {
  if (group == getegid()) return true;
  gid_t groups[NGROUPS_MAX];
  const int count = getgroups(NGROUPS_MAX, groups);
  for (int i = 0; i < count; ++i)
    if (groups[i] == group) return true;
  return false;
}

// Whether the file, once replaced by a rename, would be another's than it
// is: root keeps any owner, anyone else only their own files in a group
// they belong to.
bool RenameChangesOwner(const OutputTarget& target) {
  if (geteuid() == 0) return false;
  return target.info.st_uid != geteuid() || !IsGroupMember(target.info.st_gid);
}

// Whether this user may remove the file from its folder: write and search
// on the folder, and in a sticky folder only the file's or the folder's
// owner (or root).
bool FolderLetsReplace(const OutputTarget& target) {
  if (faccessat(target.Dir(), ".", W_OK | X_OK, AT_EACCESS) != 0) return false;
  if (!target.exists || geteuid() == 0) return true;
  struct stat folder {};
  if (fstat(target.Dir(), &folder) != 0) return false;
  return !(folder.st_mode & S_ISVTX) || target.info.st_uid == geteuid() || folder.st_uid == geteuid();
}

// ---- Links another user made.

// The groups `uid` is in, as the user database says; none where it knows
// no such user.
std::vector<gid_t> GroupsOf(uid_t uid) {
  char buffer[4096];
  struct passwd entry {}, *found = nullptr;
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found) return {};
  std::vector<gid_t> groups(32);
  for (;;) {
    int count = static_cast<int>(groups.size());
    const bool all = getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0;
    if (all || count <= static_cast<int>(groups.size())) {
      groups.resize(all ? static_cast<size_t>(count) : groups.size());
      return groups;
    }
    groups.resize(static_cast<size_t>(count));
  }
}

// One entry of a file's access ACL, as the system.posix_acl_access
// attribute holds it (little-endian).
struct AclEntry {
  uint16_t tag;
  uint16_t perm;
  uint32_t id;
};
constexpr uint16_t kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10;

// The file's access ACL; empty where it has none beyond its mode.
std::vector<AclEntry> AccessAcl(const std::string& path) {
  char bytes[4 + 8 * 64];
  const ssize_t size = lgetxattr(path.c_str(), "system.posix_acl_access", bytes, sizeof bytes);
  std::vector<AclEntry> entries;
  uint32_t version = 0;
  if (size < 4) return entries;
  std::memcpy(&version, bytes, 4);
  if (le32toh(version) != 2) return entries;
  for (ssize_t at = 4; at + 8 <= size; at += 8) {
    AclEntry entry{};
    std::memcpy(&entry.tag, bytes + at, 2);
    std::memcpy(&entry.perm, bytes + at + 2, 2);
    std::memcpy(&entry.id, bytes + at + 4, 4);
    entries.push_back({le16toh(entry.tag), le16toh(entry.perm), le32toh(entry.id)});
  }
  return entries;
}

// Whether `uid` has every one of the `wanted` rights (rwx as 4, 2, 1) on the
// file `path` of `info`, as the kernel would judge for that user: by its
// owner, group and other bits, or its ACL where it has one. Root has them.
bool UserHasRights(uid_t uid, const std::string& path, const struct stat& info, unsigned wanted) {
  const auto grants = [wanted](unsigned perm) { return (perm & wanted) == wanted; };
  if (uid == 0) return true;
  if (uid == info.st_uid) return grants(info.st_mode >> 6 & 7);
  const std::vector<AclEntry> acl = AccessAcl(path);
  const std::vector<gid_t> groups = GroupsOf(uid);
  const auto in_groups = [&groups](gid_t group) { return std::find(groups.begin(), groups.end(), group) != groups.end(); };
  if (acl.empty()) return grants(in_groups(info.st_gid) ? info.st_mode >> 3 & 7 : info.st_mode & 7);
  unsigned mask = 7;
  for (const AclEntry& entry : acl)
    if (entry.tag == kAclMask) mask = entry.perm;
  for (const AclEntry& entry : acl)
    if (entry.tag == kAclUser && entry.id == uid) return grants(entry.perm & mask);
  bool in_a_group = false;
  for (const AclEntry& entry : acl) {
    const bool group = (entry.tag == kAclGroupObj && in_groups(info.st_gid)) || (entry.tag == kAclGroup && in_groups(entry.id));
    if (group && grants(entry.perm & mask)) return true;
    in_a_group = in_a_group || group;
  }
  return !in_a_group && grants(info.st_mode & 7);
}

// Whether a link's owner may write where it leads: a link in place of a
// folder, make files in that folder (write and search); a link in place of
// the file, write the file, or, for a file not there yet, make files in its
// folder.
bool OwnerMayWriteThere(const FollowedLink& link, const std::string& target) {
  const bool folder = !link.folder.empty();
  struct stat info {};
  const bool exists = !folder && stat(target.c_str(), &info) == 0;
  const std::string where = folder ? link.folder : exists ? target : FolderOf(target);
  if (!exists && stat(where.c_str(), &info) != 0) return true;  // the write fails there anyway
  return UserHasRights(link.owner, where, info, exists ? 2 : 3);
}

// The first link on the way to `target` that another user made and that
// leads where that user may not write; null when there is none.
const FollowedLink* ForeignLinkInTheWay(const std::vector<FollowedLink>& links, const std::string& target) {
  const uid_t self = geteuid();
  for (const FollowedLink& link : links)
    if (link.owner != self && !OwnerMayWriteThere(link, target)) return &link;
  return nullptr;
}

}  // namespace

std::string ForeignLinkReason(const std::string& path) {
  std::vector<FollowedLink> links;
  std::string target;
  int error = 0;
  FollowOutputLinks(path, target, error, &links);
  const FollowedLink* link = ForeignLinkInTheWay(links, target);
  if (!link) return "it leads through a link of another user's";
  struct stat info {};
  const std::string where = !link->folder.empty()                   ? "make files in " + link->folder
                            : lstat(target.c_str(), &info) == 0 ? "write " + target
                                                                  : "make files in " + FolderOf(target);
  return "the link " + link->path + " was made by " + OwnerName(link->owner) + ", who may not " + where;
}

bool ResolveOutputTarget(const std::string& path, OutputTarget& target, int& error) {
  ResolvedOutput resolved;
  if (!ResolveOutput(path, resolved, error)) return false;
  target.path = std::move(resolved.path);
  target.folder = FolderOf(target.path);
  target.dir = std::move(resolved.folder);
  target.name = std::move(resolved.name);
  target.links = std::move(resolved.links);
  // Starts with a digit, as FolderAndNameKey's: one file, one key.
  target.key = std::to_string(target.dir->id.device) + ":" + std::to_string(target.dir->id.inode) + "/" + target.name;
  return true;
}

bool CheckResolvedTarget(OutputTarget& target, int& error, bool& folder_blocks) {
  folder_blocks = false;
  error = 0;
  const int dir = target.Dir();
  target.exists = fstatat(dir, target.name.c_str(), &target.info, AT_SYMLINK_NOFOLLOW) == 0;
  if (!target.exists && errno != ENOENT) {
    error = errno;
    return false;
  }
  if (!NameFitsFolder(target.path, dir, target.name)) {
    error = ENAMETOOLONG;
    return false;
  }
  if (target.exists && !S_ISREG(target.info.st_mode)) {
    error = kNotPlainFileError;
    return false;
  }
  if (ForeignLinkInTheWay(target.links, target.path)) {
    error = kForeignLinkError;
    return false;
  }
  bool own_attributes = false;
  if (target.exists) {
    if (RefusesOutputOverFileRead(target.info.st_dev, target.info.st_ino)) {
      error = kFileReadError;
      return false;
    }
    // Written in place or replaced, the file must take this user's text.
    const int fd = openat(dir, target.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      error = errno == ELOOP ? kNotPlainFileError : errno;
      return false;
    }
    own_attributes = HasOwnAttributes(fd);
    ::close(fd);
  }
  // A second link (a machine's share) would keep the earlier text after a
  // rename: every name of the file gets the new text only in place.
  target.in_place = target.exists && (target.info.st_nlink > 1 || RenameChangesOwner(target) || own_attributes ||
                                      !FolderLetsReplace(target));
  if (!target.in_place && faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0) {
    error = errno;  // EROFS: a read-only mount
    folder_blocks = error == EACCES;
    return false;
  }
  return true;
}

bool CheckOutputTarget(const std::string& path, OutputTarget& target, int& error, bool& folder_blocks) {
  folder_blocks = false;
  return ResolveOutputTarget(path, target, error) && CheckResolvedTarget(target, error, folder_blocks);
}

mode_t TemporaryCreateMode(const OutputTarget& target) { return target.exists ? 0600 : 0666; }

void TakeTargetsAttributes(int fd, const OutputTarget& target) {
  // A chmod here would put the umask back over the default ACL's mask.
  if (!target.exists) return;
  if ((target.info.st_uid != geteuid() || target.info.st_gid != getegid()) &&
      fchown(fd, target.info.st_uid, target.info.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), target.info.st_gid) != 0) {
    // Neither is ours to give: the new text is ours, as a new file would be.
  }
  fchmod(fd, target.info.st_mode & 07777);
}
