#include "model/commit/target.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/file_text.h"
#include "model/commit/link_maker.h"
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
  return count > 0 && std::find(groups, groups + count, group) != groups + count;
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

// The words of the last refusal of each output path for a link of another
// user's, kept from the judgement that refused it, so the log says what
// was found then and not what a second look at a changed link would find.
std::map<std::string, std::string>& LinkRefusals() {
  static std::map<std::string, std::string> refusals;
  return refusals;
}

}  // namespace

const MetLink* ForeignLinkInTheWay(const OutputTarget& target, std::string& refusal) {
  const uid_t self = geteuid();
  for (const MetLink& link : target.links) {
    if (link.owner == self) continue;
    const MakerVerdict verdict = JudgeLinkLead(link, target.Dir(), target.real, target.name, target.exists);
    if (verdict.may) continue;
    refusal = "the link " + link.path + " was made by " + OwnerName(link.owner) + ", " + verdict.refusal;
    return &link;
  }
  return nullptr;
}

std::string ForeignLinkReason(const std::string& path) {
  const auto found = LinkRefusals().find(path);
  return found != LinkRefusals().end() ? found->second : "it leads through a link of another user's";
}

void TakeResolvedOutput(const std::string& path, ResolvedOutput&& resolved, OutputTarget& target) {
  target.given = path;
  target.path = std::move(resolved.path);
  target.folder = FolderOf(target.path);
  target.dir = std::move(resolved.folder);
  target.name = std::move(resolved.name);
  target.real = std::move(resolved.real);
  target.links = std::move(resolved.links);
  // Starts with a digit, as FolderAndNameKey's: one file, one key.
  target.key = std::to_string(target.dir->id.device) + ":" + std::to_string(target.dir->id.inode) + "/" + target.name;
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
  if (std::string refusal; ForeignLinkInTheWay(target, refusal)) {
    LinkRefusals()[target.given] = std::move(refusal);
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

mode_t TemporaryCreateMode(const OutputTarget& target) { return target.exists ? 0600 : 0666; }

void TakeTargetsAttributes(int fd, const OutputTarget& target) {
  // A chmod here would put the umask back over the default ACL's mask.
  if (!target.exists) return;
  // Where neither is ours to give, the new text is ours, as a new file would be.
  if ((target.info.st_uid != geteuid() || target.info.st_gid != getegid()) &&
      fchown(fd, target.info.st_uid, target.info.st_gid) != 0)
    fchown(fd, static_cast<uid_t>(-1), target.info.st_gid);
  fchmod(fd, target.info.st_mode & 07777);
}
