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

#include "model/commit/folder_at.h"
#include "model/commit/state_folder.h"
#include "model/commit/record.h"
#include "model/file_sync.h"
#include "model/path_key.h"
#include "model/whole_file.h"

namespace {

constexpr char kHead[] = "quorvantel commit set 1\n";

std::string SetPath(const std::string& state, uint64_t number) {
  char hex[17];
  snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(number));
  return state + "/set-" + hex;
}

std::string SetText(const CommitSet& set) {
  std::string text = kHead;
  for (const std::string& folder : set.folders) text += std::to_string(folder.size()) + ":" + folder + "\n";
  return text;
}

bool ParseSet(const std::string& text, CommitSet& set) {
  if (text.compare(0, sizeof kHead - 1, kHead) != 0) return false;
  for (size_t at = sizeof kHead - 1; at < text.size();) {
    size_t size = 0;
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + text.size(), size);
    const size_t from = static_cast<size_t>(stop - text.data()) + 1;
    if (error != std::errc() || stop == text.data() + text.size() || *stop != ':' || size >= text.size() - from ||
        text[from + size] != '\n' || size == 0 || text[from] != '/')
      return false;
    set.folders.push_back(text.substr(from, size));
    at = from + size + 1;
  }
  return !set.folders.empty();
}

// Reads the set's file at `path`: this user's own plain file only, as a
// record is read.
bool ReadSet(const std::string& path, CommitSet& set) {
  const Descriptor dir(OpenFolder(FolderOf(path)));
  const std::string name = path.substr(path.rfind('/') + 1);
  std::string text;
  struct stat info {};
  return dir.get() >= 0 && ReadOwnRecord(dir.get(), name, text, info) == RecordFound::Whole && ParseSet(text, set);
}

}  // namespace

CommitSet ChooseCommitSet(const std::vector<std::string>& folders) {
  CommitSet set;
  int error = 0;
  const std::string state = StateFolder(true, error);
  if (state.empty()) return set;
  if (getrandom(&set.number, sizeof set.number, 0) != static_cast<ssize_t>(sizeof set.number))
    set.number = static_cast<uint64_t>(time(nullptr)) * 2654435761u ^ static_cast<uint64_t>(getpid());
  if (set.number == 0) set.number = 1;
  set.path = SetPath(state, set.number);
  for (const std::string& folder : folders) {
    char* canonical = realpath(folder.empty() ? "/" : folder.c_str(), nullptr);
    if (!canonical) return {};
    set.folders.push_back(canonical);
    std::free(canonical);
  }
  return set;
}

bool WriteCommitSet(const CommitSet& set, int& error) {
  const std::string text = SetText(set);
  const int fd = ::open(set.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool written = fd >= 0 && WriteAt(fd, text.data(), text.size(), 0) && SyncDescriptor(fd) &&
                 SyncFolder(FolderOf(set.path), fd);
  if (!written) error = errno ? errno : EIO;
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written && fd >= 0) unlink(set.path.c_str());
  return written;
}

bool EndCommitSet(const CommitSet& set) {
  const std::string ended = EndedRecordPath(set.path);
  if (rename(set.path.c_str(), ended.c_str()) != 0) return false;
  if (SyncFolder(FolderOf(set.path))) return true;
  rename(ended.c_str(), set.path.c_str());
  return false;
}

void RemoveCommitSet(const CommitSet& set) {
  unlink(set.path.c_str());
  unlink(EndedRecordPath(set.path).c_str());
}

SetState FindCommitSet(uint64_t number, CommitSet& set) {
  int error = 0;
  const std::string state = StateFolder(false, error);
  set = {number, state.empty() ? std::string() : SetPath(state, number), {}};
  if (state.empty()) return SetState::Unknown;
  if (ReadSet(EndedRecordPath(set.path), set)) return SetState::Ended;
  return ReadSet(set.path, set) ? SetState::Live : SetState::Unknown;
}
