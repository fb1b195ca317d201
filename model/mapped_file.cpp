#include "model/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "model/commit/commit.h"
#include "model/run_limit.h"
#include "model/text_file.h"

namespace {

// The live mappings: ReleaseMappedPages must never drop pages of other
// memory, where dropping would zero them.
struct Mapping {
  const char* begin;
  const char* end;
};
std::mutex mappings_mutex;
std::vector<Mapping> mappings;

void Register(const char* begin, size_t size) {
  std::lock_guard<std::mutex> lock(mappings_mutex);
  mappings.push_back({begin, begin + size});
}

void Unregister(const char* begin) {
  std::lock_guard<std::mutex> lock(mappings_mutex);
  std::erase_if(mappings, [begin](const Mapping& m) { return m.begin == begin; });
}

}  // namespace

MappedFile::MappedFile(MappedFile&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)), size_(std::exchange(other.size_, 0)), copy_(std::move(other.copy_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    map_ = std::exchange(other.map_, nullptr);
    size_ = std::exchange(other.size_, 0);
    copy_ = std::move(other.copy_);
  }
  return *this;
}

namespace {
constexpr off_t kSmallestMappedFile = 32 << 20;
}  // namespace

bool MappedFile::Open(const std::string& given) {
  Close();
  // A file the run has written reads as the run wrote it. Only plain files:
  // a pipe would block the open until a writer comes, and a device such as
  // /dev/zero never ends.
  bool temporary = false;
  const int fd = OpenOutputText(given, temporary);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  // A mapped file that another program shortens while it is read ends the
  // process (SIGBUS); a copy in memory cannot. Only boards too large to
  // copy comfortably are mapped.
  if (info.st_size >= kSmallestMappedFile) {
    void* map = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      // As ReadFileBytes notes it: the run's own text under no name.
      NoteFileRead(info.st_dev, info.st_ino, FileDataBytes(fd, static_cast<uint64_t>(info.st_size)),
                   temporary ? std::string() : given);
      map_ = static_cast<char*>(map);
      size_ = static_cast<size_t>(info.st_size);
      NoteFileBytes(info.st_dev, info.st_ino, map_, size_);
      // The reader goes from the front to the back.
      madvise(map, size_, MADV_SEQUENTIAL);
      Register(map_, size_);
      close(fd);
      return true;
    }
  }
  close(fd);
  return ReadFileBytes(given, copy_);
}

void MappedFile::Close() {
  if (map_ != nullptr) {
    Unregister(map_);
    ForgetFileBytes(map_, size_);
    munmap(map_, size_);
    map_ = nullptr;
    size_ = 0;
  }
  ForgetFileBytes(copy_.data(), copy_.size());
  copy_.clear();
  copy_.shrink_to_fit();
}

void ReleaseMappedPages(const char* begin, const char* end) {
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  std::lock_guard<std::mutex> lock(mappings_mutex);
  for (const Mapping& m : mappings) {
    if (begin < m.begin || end > m.end) continue;
    // Whole pages only: the bytes either side of the range stay.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + page - 1) / page * page;
    const uintptr_t last = reinterpret_cast<uintptr_t>(end) / page * page;
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    return;
  }
}
