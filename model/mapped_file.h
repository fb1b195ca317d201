// An input file's bytes without a copy: a read-only private mapping of the
// file, so that a board of hundreds of megabytes is never held whole in
// memory. Pages come in as a reader reaches them; a reader that goes
// through its input once (KiCad) hands back what it has passed with
// ReleaseMappedPages, and reading those bytes again simply reads them again
// from the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { Close(); }
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // As ReadFileBytes: false when the file cannot be opened or read, and for
  // folders, pipes and devices. A file that cannot be mapped is read into
  // memory instead.
  bool Open(const std::string& path);
  void Close();
  std::string_view Bytes() const { return map_ != nullptr ? std::string_view(map_, size_) : std::string_view(copy_); }

 private:
  char* map_ = nullptr;
  size_t size_ = 0;
  std::string copy_;
};

// The bytes in [begin, end) will not be read again soon: the whole pages
// among them leave the resident set. Only pages of a MappedFile's mapping
// are touched; for any other memory this does nothing.
void ReleaseMappedPages(const char* begin, const char* end);
