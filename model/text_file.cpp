#include "model/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/c_format.h"
#include "model/commit/commit.h"
#include "model/path_key.h"
#include "model/command_files.h"
#include "model/plain_file.h"
#include "model/run_limit.h"

bool ReadFileBytes(const std::string& given, std::string& bytes) {
  bytes.clear();
  // A file the run has written reads as the run wrote it. Only plain files:
  // a pipe would block the open until a writer comes, and a device such as
  // /dev/zero never ends.
  bool temporary = false;
  const int fd = OpenOutputText(given, temporary);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  // Before the buffer: the file's own bytes widen the run's limit. The
  // run's own text is no file the board was read from: under no name, it
  // keeps no later command from writing that output.
  NoteFileRead(info.st_dev, info.st_ino, FileDataBytes(fd, static_cast<uint64_t>(info.st_size)),
               temporary ? std::string() : given);
  // One buffer of the file's size, filled in place: a board of hundreds of
  // megabytes is neither copied nor grown by doubling. A file that grows
  // while it is read is read to its end all the same. pread leaves the
  // offset that a temporary shares with its writer alone.
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  ssize_t got = 0;
  char beyond[65536];
  for (;;) {
    const bool in_place = filled < bytes.size();
    got = in_place ? pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled))
                   : pread(fd, beyond, sizeof beyond, static_cast<off_t>(filled));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (!in_place) bytes.append(beyond, static_cast<size_t>(got));
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  ::close(fd);
  if (got < 0) return false;
  NoteFileBytes(info.st_dev, info.st_ino, bytes.data(), bytes.size());
  return true;
}

uint64_t FileDataBytes(int fd, uint64_t size) {
  const off_t offset = lseek(fd, 0, SEEK_CUR);
  // The common case, a file without holes, in one call: its first hole is
  // its end.
  off_t hole = lseek(fd, 0, SEEK_HOLE);
  uint64_t data = 0;
  if (hole >= 0 && static_cast<uint64_t>(hole) < size) {
    data = static_cast<uint64_t>(hole);
    // Each range costs two calls; a range is at least a block on disk.
    for (off_t at = hole;;) {
      const off_t begin = lseek(fd, at, SEEK_DATA);
      if (begin < 0) break;  // ENXIO: no data past `at`
      hole = lseek(fd, begin, SEEK_HOLE);
      if (hole < 0) break;
      data += static_cast<uint64_t>(hole - begin);
      at = hole;
    }
  } else {
    // No holes, or a file system that cannot tell: the whole size.
    data = size;
  }
  lseek(fd, offset, SEEK_SET);
  return std::min(data, size);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool IsFolderName(const std::string& path) {
  if (path.empty()) return false;
  if (path.back() == '/' || path.back() == '\\') return true;
  std::string upper = path;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper == "C:\\MY DOCUMENTS") return true;
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string OpenFailureReason(const std::string& path, int error) {
  if (path.empty()) return "no file name";
  if (error == kNotPlainFileError) return "not a plain file";
  if (error == kFileReadError) return "the board was read from it";
  if (error == kFolderRefusesFileError) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return "the folder " + (folder.empty() ? std::string(".") : folder.string()) +
           " lets this user make no file";
  }
  if (error == kForeignLinkError) return ForeignLinkReason(path);
  if (error == kFolderLockedError || error == kFolderWaitStoppedError || error == kStateFolderNotOwnError) {
    return FolderLockReason(error, FolderOf(path));
  }
  if (IsFolderName(path)) return "it is a folder";
  if (error == ENOENT) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) return "no such folder";
  }
  std::string text = error ? std::strerror(error) : "unknown error";
  // "Permission denied" reads as part of the sentence.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && !(text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z'))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

std::string ReadFailureReason(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) return OpenFailureReason(path, errno);
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "not a plain file";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return OpenFailureReason(path, errno);
  std::fclose(file);
  return "read error";
}

std::string CannotReadFileLine(const std::string& path) {
  return "cannot open file " + path + " (" + ReadFailureReason(path) + ")";
}

namespace {

// Errors of a folder, not of the file named with them.
bool IsFolderFault(int error) {
  return error == kFolderLockedError || error == kFolderWaitStoppedError || error == kStateFolderNotOwnError;
}

}  // namespace

std::string CannotWriteFileLine(const std::string& path, int error) {
  if (IsFolderFault(error)) return OpenFailureReason(path, error);
  return "cannot write file " + path + " (" + OpenFailureReason(path, error ? error : EIO) + ")";
}

std::string CannotOpenFileLine(const std::string& path, const std::string& reason, const std::string& suffix) {
  return "cannot open file " + path + suffix + " (" + reason + "); nothing was written";
}

std::string_view WriterHint(int error, std::string_view hint) {
  return error == kForeignLinkError ? std::string_view() : hint;
}

std::string OpenFailureLine(const std::string& path, int error, const std::string& suffix) {
  if (IsFolderFault(error)) return OpenFailureReason(path, error) + "; nothing was written";
  return CannotOpenFileLine(path, OpenFailureReason(path, error), std::string(WriterHint(error, suffix)));
}

bool OutputFile::Open(const std::string& path, Mode mode) {
  Close();
  mode_ = mode;
  failed_ = false;
  open_error_ = 0;
  write_error_ = 0;
  path_ = path;
  buffer_.clear();
  if (IsFolderName(path)) {
    open_error_ = EISDIR;
    return false;
  }
  // The new text goes to a temporary beside the file and takes the file's
  // name only when it is whole and its run has not stopped: a run stopped
  // half-way (a throw, a full disk) leaves the earlier file as it was,
  // never a short file or the new text followed by the tail of the old.
  const int fd = OpenOutputTemporary(path, open_error_, temporary_);
  if (fd < 0) return false;
  if (!(file_ = fdopen(fd, "wb"))) {
    open_error_ = errno;
    ::close(fd);
    ReleaseTemporary(false);
    return false;
  }
  NoteCommandFile(path);
  return true;
}

bool OutputFile::ReleaseTemporary(bool whole) {
  int error = 0;
  const bool named = CloseOutputTemporary(temporary_, whole, write_error_, error);
  if (!named && !write_error_) write_error_ = error;
  temporary_ = -1;
  return named;
}

void OutputFile::Write(std::string_view text) {
  if (!file_) return;
  if (mode_ == Binary) {
    WriteBytes(text.data(), text.size());
    return;
  }
  size_t start = 0;
  for (size_t i; (i = text.find('\n', start)) != std::string_view::npos; start = i + 1) {
    buffer_.append(text.substr(start, i - start));
    buffer_.append("\r\n", 2);
  }
  buffer_.append(text.substr(start));
  if (buffer_.size() >= kBlockSize) Flush();
}

void OutputFile::WriteLine(std::string_view text) {
  if (!file_) return;
  if (mode_ == Binary || text.find('\n') != std::string_view::npos) {
    Write(text);
    Write("\n");
    return;
  }
  buffer_.append(text);
  buffer_.append("\r\n", 2);
  if (buffer_.size() >= kBlockSize) Flush();
}

void OutputFile::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatV(format, args);
  va_end(args);
  Write(text);
}

void OutputFile::Put(uint8_t byte) { WriteBytes(&byte, 1); }

void OutputFile::WriteBytes(const void* data, size_t size) {
  if (!file_ || size == 0) return;
  buffer_.append(static_cast<const char*>(data), size);
  if (buffer_.size() >= kBlockSize) Flush();
}

void OutputFile::Flush() {
  if (!file_ || buffer_.empty()) return;
  int injected = 0;
  if (OutputStepFails(OutputStep::Write, injected)) {
    errno = injected;
    NoteWriteFailure();
  } else if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
    NoteWriteFailure();
  }
  const size_t written = buffer_.size();
  buffer_.clear();
  NoteBytesWritten(written);
}

void OutputFile::NoteWriteFailure() {
  if (!failed_) write_error_ = errno ? errno : EIO;
  failed_ = true;
}

bool OutputFile::Close() {
  if (!file_) return !failed_;
  Flush();
  if (std::fflush(file_) != 0) NoteWriteFailure();
  if (std::fclose(file_) != 0) NoteWriteFailure();
  file_ = nullptr;
  if (!ReleaseTemporary(!failed_)) failed_ = true;
  buffer_.clear();
  buffer_.shrink_to_fit();
  return !failed_;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
}

std::string_view TextModeView(std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  const size_t end = bytes.find('\x1a');
  if (end == std::string_view::npos) return bytes;
  NoteTextEnd(bytes.data() + end, bytes.data() + bytes.size());
  return bytes.substr(0, end);
}

namespace {
// The first CR or LF at or after `from` (`size` when none): the one search
// every line costs, so it looks at 16 bytes at a time where it can.
size_t FindLineBreakByte(const char* data, size_t from, size_t size) {
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n'), carriage = _mm_set1_epi8('\r');
  for (; from + 16 <= size; from += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, feed), _mm_cmpeq_epi8(block, carriage));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(hits));
    if (mask != 0) return from + static_cast<size_t>(std::countr_zero(mask));
  }
#endif
  while (from < size && data[from] != '\n' && data[from] != '\r') ++from;
  return from;
}

// Past the CRs from `at` on.
size_t PastCarriageReturns(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == '\r') ++at;
  return at;
}
}  // namespace

LineEnd FindLineEnd(std::string_view text, size_t from) {
  const size_t size = text.size();
  const size_t at = FindLineBreakByte(text.data(), from, size);
  if (at == size) return {size, size};
  if (text[at] == '\n') return {at, at + 1};
  if (at + 1 < size && text[at + 1] == '\n') return {at, at + 2};  // CR LF, the most common
  // A line that begins with a CR right after a CR that ended the line
  // before: both are of a run that no LF follows, already looked at. Not
  // looking again keeps a file of a million CRs from a million looks each.
  if (at == from && from > 0 && text[from - 1] == '\r') return {at, at + 1};
  const size_t past = PastCarriageReturns(text, at);
  if (past < size && text[past] == '\n') return {at, past + 1};
  return {at, at + 1};
}

int CountLineEnds(std::string_view text, size_t from, size_t to) {
  if (from >= to) return 0;
  // Most files end their lines with LF alone, and every LF ends a line: the
  // whole-file count of a large board is one look for a CR, then one for
  // each LF.
  const std::string_view upto = text.substr(0, to);
  if (upto.find('\r', from) == std::string_view::npos) {
    int feeds = 0;
    for (size_t at = from; (at = upto.find('\n', at)) != std::string_view::npos; ++at) ++feeds;
    return feeds;
  }
  int count = 0;
  size_t at = FindLineBreakByte(text.data(), from, to);
  while (at < to) {
    if (text[at] == '\n') {
      ++count;
      ++at;
    } else {
      // The CRs of a run count only when no LF follows it; the run may go
      // on past `to`.
      const size_t past = PastCarriageReturns(text, at);
      const size_t stop = std::min(past, to);
      if (past == text.size() || text[past] != '\n') count += static_cast<int>(stop - at);
      at = stop;
    }
    at = FindLineBreakByte(text.data(), at, to);
  }
  return count;
}

LineReader::LineReader(std::string_view bytes) : data_(TextModeView(bytes)) {}

bool LineReader::Next(std::string& line) {
  if (pos_ >= data_.size()) return false;
  const LineEnd end = FindLineEnd(data_, pos_);
  line.assign(data_.data() + pos_, end.text_end - pos_);
  pos_ = end.next;
  ++line_number_;
  return true;
}
