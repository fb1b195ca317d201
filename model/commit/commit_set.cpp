/*
 * Keeps the file in this user's state folder that ties a commit across several folders into one
 * end. ChooseCommitSet picks a random nonzero number and the folders' canonical paths;
 * WriteCommitSet creates the file exclusively and syncs it and its folder; EndCommitSet renames it
 * to its ended name and syncs the folder; FindCommitSet later reads the ended name before the live
 * one to learn how the set stood. The text is a head line, then for each folder "device inode
 * length:path". ParseSet also takes the second head, which carries no device or inode.
 */
#include "model/commit/commit_set.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>

#include "model/commit/file_text.h"
#include "model/commit/folder_at.h"
#include "model/commit/state_folder.h"
#include "model/commit/record.h"
#include "model/file_sync.h"
#include "model/path_key.h"
#include "model/whole_file.h"

namespace {

// Each folder's line begins with its device and inode; the program's
// earlier versions wrote the first head, and no numbers before the path.
constexpr char kHead[] = "quorvantel commit set 2\n", kHeadWithoutIds[] = "quorvantel commit set 1\n";

// The number is written as 16 zero-padded lowercase hex digits, so each number has one name of
// fixed length: 255 gives "set-00000000000000ff".
std::string SetPath(const std::string& state, uint64_t number) {
  char hex[17];
  snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(number));
  return state + "/set-" + hex;
}

// The path is length-prefixed, so no byte in it can end the line early: device 2049, inode 12 and
// folder "/home/a" give "2049 12 7:/home/a\n".
std::string SetText(const CommitSet& set) {
  std::string text = kHead;
  for (const auto& [folder, id] : set.folders)
    text += std::to_string(id.device) + " " + std::to_string(id.inode) + " " + std::to_string(folder.size()) + ":" +
            folder + "\n";
  return text;
}

bool ParseSet(const std::string& text, CommitSet& set) {
  const bool ids = text.starts_with(kHead);
  if (!ids && !text.starts_with(kHeadWithoutIds)) return false;
  const char* const end = text.data() + text.size();
  // Both heads are the same length, so the entries of either head begin at one offset.
  for (const char* at = text.data() + sizeof kHead - 1; at < end;) {
    uint64_t device = 0, inode = 0, size = 0;
    // Parses one decimal number, which must be followed directly by `after`, and moves past that
    // separator.
    const auto number = [&at, end](uint64_t& value, char after) {
      const auto [stop, error] = std::from_chars(at, end, value);
      if (error != std::errc() || stop == end || *stop != after) return false;
      at = stop + 1;
      return true;
    };
    // Any bad entry rejects the whole text: the path must fit before the end, be followed by a
    // newline, and be a non-empty absolute path.
    if ((ids && (!number(device, ' ') || !number(inode, ' '))) || !number(size, ':') ||
        size >= static_cast<size_t>(end - at) || at[size] != '\n' || size == 0 || *at != '/')
      return false;
    // Under the head without ids, the device and inode stay zero.
    set.folders.push_back({std::string(at, size), {static_cast<dev_t>(device), static_cast<ino_t>(inode)}});
    at += size + 1;
  }
  // A head with no folders counts as damage.
  return !set.folders.empty();
}

// Reads the set's file at `path`, this user's own plain file only, as a
// record is read: Unseen where it cannot be looked at; Absent, none or damage.
Look ReadSet(const std::string& path, CommitSet& set) {
  const Descriptor dir(OpenFolder(FolderOf(path)));
  // A missing state folder reads as no set; any other failure to open it reads as unseen.
  if (dir.get() < 0) return errno == ENOENT ? Look::Absent : Look::Unseen;
  std::string text;
  struct stat info {};
  const RecordFound found = ReadOwnRecord(dir.get(), path.substr(path.rfind('/') + 1), text, info);
  if (found == RecordFound::Unreadable) return Look::Unseen;
  return found == RecordFound::Whole && ParseSet(text, set) ? Look::There : Look::Absent;
}

}  // namespace

CommitSet ChooseCommitSet(const std::vector<std::pair<std::string, FolderId>>& folders) {
  CommitSet set;
  int error = 0;
  // An empty path leaves number 0, which callers take as no set.
  const std::string state = StateFolder(true, error);
  if (state.empty()) return set;
  if (getrandom(&set.number, sizeof set.number, 0) != static_cast<ssize_t>(sizeof set.number))
    set.number = static_cast<uint64_t>(time(nullptr)) * 2654435761u ^ static_cast<uint64_t>(getpid());
  // Zero is reserved for "no set", so a drawn zero becomes 1.
  if (set.number == 0) set.number = 1;
  set.path = SetPath(state, set.number);
  for (const auto& [folder, id] : folders) {
    // An empty folder path stands for the root. A folder that cannot be resolved drops the whole
    // set, so the commit goes on without one.
    char* canonical = realpath(folder.empty() ? "/" : folder.c_str(), nullptr);
    if (!canonical) return {};
    set.folders.push_back({canonical, id});
    std::free(canonical);
  }
  return set;
}

bool WriteCommitSet(const CommitSet& set, int& error) {
  const std::string text = SetText(set);
  // O_EXCL makes a number that is already in use fail rather than overwrite another set's file.
  const int fd = ::open(set.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool written = fd >= 0 && WriteAt(fd, text.data(), text.size(), 0) && SyncDescriptor(fd) &&
                 SyncFolder(FolderOf(set.path), fd);
  // A failed step that left errno at zero is reported as EIO.
  if (!written) error = errno ? errno : EIO;
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  // Only a file this call created is removed: when O_EXCL failed, fd is -1 and the existing file
  // stays.
  if (!written && fd >= 0) unlink(set.path.c_str());
  return written;
}

bool EndCommitSet(const CommitSet& set) {
  const std::string ended = EndedRecordPath(set.path);
  if (rename(set.path.c_str(), ended.c_str()) != 0) return false;
  // If the folder sync fails, the rename is undone, so the set still reads as live and is not
  // taken as ended.
  if (SyncFolder(FolderOf(set.path))) return true;
  rename(ended.c_str(), set.path.c_str());
  return false;
}

void RemoveCommitSet(const CommitSet& set) {
  unlink(set.path.c_str());
  // Both names are tried, so a set is removed whether it is live or ended.
  unlink(EndedRecordPath(set.path).c_str());
}

SetState FindCommitSet(uint64_t number, CommitSet& set) {
  int error = 0;
  const std::string state = StateFolder(false, error);
  // The folders start empty; ReadSet fills them from whichever name it finds.
  set = {number, state.empty() ? std::string() : SetPath(state, number), {}};
  if (state.empty()) return error == ENOENT ? SetState::Gone : SetState::Unseen;
  // Unseen on the ended name stops the search, because the set may have ended.
  const Look ended = ReadSet(EndedRecordPath(set.path), set);
  if (ended != Look::Absent) return ended == Look::There ? SetState::Ended : SetState::Unseen;
  const Look live = ReadSet(set.path, set);
  return live == Look::There ? SetState::Live : live == Look::Unseen ? SetState::Unseen : SetState::Gone;
}

FolderId IdOf(int folder) {
  struct stat info {};
  return folder >= 0 && fstat(folder, &info) == 0 ? FolderId{info.st_dev, info.st_ino} : FolderId{};
}
