#include "model/commit/live_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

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

bool AnyMark(int dir) {
  DIR* entries = ListFolder(dir);
  if (!entries) return false;
  bool found = false;
  while (const dirent* entry = readdir(entries))
    if ((found = std::string_view(entry->d_name).starts_with(kStem))) break;
  closedir(entries);
  return found;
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
  // The folder's canonical path is sought only where any mark lies: most
  // commits meet none.
  if (dir.get() < 0 || !AnyMark(dir.get())) return 0;
  const std::string prefix = StatePrefix(folder);
  return prefix.empty() ? 0 : OtherUsersFile(dir.get(), kStem + prefix);
}
