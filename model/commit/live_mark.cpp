#include "model/commit/live_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "model/commit/descriptor.h"
#include "model/commit/file_text.h"
#include "model/commit/folder_at.h"
#include "model/commit/state_folder.h"
#include "model/file_sync.h"

namespace {

std::string& MarkFolder() {
  static std::string folder = "/var/tmp";
  return folder;
}

constexpr const char* kStem = ".qvlive-";

std::string MarkName(const std::string& prefix) { return kStem + prefix + std::to_string(geteuid()); }

// The names of every mark in `dir`, whoever's and for whatever folder.
std::vector<std::string> MarkNames(int dir) {
  std::vector<std::string> names;
  DIR* entries = ListFolder(dir);
  if (!entries) return names;
  while (const dirent* entry = readdir(entries))
    if (std::string_view(entry->d_name).starts_with(kStem)) names.emplace_back(entry->d_name);
  closedir(entries);
  return names;
}

}  // namespace

void SetLiveMarkFolder(const std::string& folder) { MarkFolder() = folder; }

bool MakeLiveMark(const std::string& prefix) {
  if (prefix.empty()) return false;
  const Descriptor dir(::open(MarkFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return false;
  const std::string name = MarkName(prefix);
  const Descriptor mark(openat(dir.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (mark.get() < 0) return errno == EEXIST && IsOwnPlainFile(dir.get(), name);
  // Synced as the record is, so that a power cut that keeps the record
  // keeps its mark.
  return SyncFolderAt(dir.get(), mark.get());
}

void RemoveLiveMark(const std::string& prefix) {
  if (prefix.empty()) return;
  const Descriptor dir(OpenFolder(MarkFolder()));
  const std::string name = MarkName(prefix);
  if (dir.get() >= 0 && IsOwnPlainFile(dir.get(), name)) unlinkat(dir.get(), name.c_str(), 0);
}

uint64_t OtherUsersLiveMark(const std::string& folder) {
  const Descriptor dir(OpenFolder(MarkFolder()));
  if (dir.get() < 0) return 0;
  // One listing; the folder's canonical path is sought only where a mark
  // lies: most commits meet none.
  const std::vector<std::string> marks = MarkNames(dir.get());
  if (marks.empty()) return 0;
  const std::string prefix = StatePrefix(folder);
  if (prefix.empty()) return 0;
  const std::string stem = kStem + prefix;
  for (const std::string& name : marks)
    if (const uint64_t uid = OtherUsersUid(dir.get(), name, stem)) return uid;
  return 0;
}
