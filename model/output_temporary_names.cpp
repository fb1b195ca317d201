/*
 * Builds the hidden names a run keeps beside the files it replaces, and removes those an ended
 * process of this host left. Each name holds the prefix, a fixed-length tag hashed from the host
 * name, the process id and a per-process counter, so the sweep can read the pid back from any name
 * with this host's tag.
 */
#include "model/output_temporary_names.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kPrefix[] = ".qvtmp-";

// The host's name as 16 hex digits: a fixed length, whatever the name.
const std::string& HostTag() {
  static const std::string tag = [] {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char* c = host; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(text);
  }();
  return tag;
}

// Signal 0 only probes; just ESRCH counts as ended, so a process this user may not signal (EPERM)
// is taken as alive.
bool ProcessHasEnded(long pid) { return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string KeptFileName(const std::string& folder, KeptFileKind kind) {
  static unsigned long next = 0;
  char name[96];
  // The counter keeps one process's names apart: successive calls give ...-0.old, then ...-1.new.
  std::snprintf(name, sizeof name, "%s%s-%ld-%lu.%s", kPrefix, HostTag().c_str(), static_cast<long>(getpid()), next++,
                kind == KeptFileKind::Temporary ? "new" : "old");
  // For the root folder the folder part is dropped, so the path starts with one slash.
  return (folder == "/" ? "" : folder) + "/" + name;
}

void SweepEndedProcessesFiles(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const std::string mine = kPrefix + HostTag() + "-";
  while (const dirent* entry = readdir(dir)) {
    if (std::strncmp(entry->d_name, mine.c_str(), mine.size()) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name + mine.size(), &end, 10);
    // The pid must end at '-', as KeptFileName writes it; this process's own files are never
    // swept.
    if (end && *end == '-' && pid != getpid() && ProcessHasEnded(pid))
      unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}
