#include "model/run_limit.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "model/run_counts.h"

// Here, in the core, so that a program linked with the core's archive alone
// still links (and simply counts nothing).
constinit thread_local RunCounts t_run_counts;

namespace {

constexpr uint64_t kLimitFloor = 256ull << 20;
constexpr uint64_t kLimitPerByteRead = 128;

struct RunState {
  int depth = 0;        // nested RunScopes
  int quiet = 0;        // nested RunLimitQuiets
  bool stopped = false;  // the run's one stop was thrown
  bool write_due = false;  // the bytes written passed L where nothing may throw
  uint64_t inherited = 0;
  uint64_t read = 0;
  uint64_t written = 0;
  uint64_t log_bytes = 0;
  bool log_full = false;
  uint64_t last_board_read = 0;
  bool board_run = false;
  bool refused_file_read = false;  // an output named a file read
  uint64_t floor_bytes = kLimitFloor;
  uint64_t per_byte = kLimitPerByteRead;
};
// Constant-initialised: read at every log line and written block, it must
// not go through a thread-local initialisation check each time.
constinit thread_local RunState state;
// The files the run read, by device and inode, with the name each was read
// by and the bytes it adds to B. A hierarchy can read thousands, each
// looked up once when it is read. Apart from `state`, whose initialisation
// a map's constructor would make dynamic.
using FileKey = std::pair<dev_t, ino_t>;
struct FileRead {
  std::string path;
  uint64_t bytes;
};
thread_local std::map<FileKey, FileRead> files_read;
// The files the last PROCESS read: its board's design files.
thread_local std::map<FileKey, FileRead> last_board_files;

// A file the last board was read from, still under the name it was read
// by: a file made since on an inode that one freed is another file.
bool IsLastBoardFile(dev_t device, ino_t inode) {
  const auto found = last_board_files.find({device, inode});
  struct stat info {};
  return found != last_board_files.end() && stat(found->second.path.c_str(), &info) == 0 &&
         info.st_dev == device && info.st_ino == inode;
}
// Where the run holds a file's bytes, by the address just past them: a
// text reader that stops at a Ctrl-Z says so with the bytes it was given,
// and these tell whose bytes they are.
struct HeldFileBytes {
  const char* begin;
  FileKey file;
};
thread_local std::map<const char*, HeldFileBytes> file_bytes;

uint64_t BytesRead() { return state.inherited + state.read; }

uint64_t Limit() {
  const uint64_t read = BytesRead();
  const uint64_t scaled = read > UINT64_MAX / std::max<uint64_t>(state.per_byte, 1) ? UINT64_MAX : read * state.per_byte;
  return std::max(state.floor_bytes, scaled);
}

int64_t LimitAsCount() { return static_cast<int64_t>(std::min<uint64_t>(Limit(), INT64_MAX / 4)); }

// Where operator new next looks in: past floor + L, or at once when a stop
// is due, never when the run cannot stop.
void SetThreshold() {
  RunCounts& counts = t_run_counts;
  if (state.depth == 0 || state.stopped) counts.threshold = INT64_MAX;
  else if (state.write_due) counts.threshold = INT64_MIN;
  else counts.threshold = counts.floor + LimitAsCount();
}

bool MayStopHere() { return state.depth > 0 && !state.stopped && state.quiet == 0 && std::uncaught_exceptions() == 0; }

[[noreturn]] void Stop(RunLimitStop::Kind kind) {
  state.stopped = true;
  SetThreshold();
  throw RunLimitStop(kind, Limit(), BytesRead());
}

RunLimitStop::Kind DueKind() { return state.write_due ? RunLimitStop::Write : RunLimitStop::Hold; }

}  // namespace

RunLimitStop::RunLimitStop(Kind kind, uint64_t limit, uint64_t bytes_read) : kind_(kind) {
  std::snprintf(text_, sizeof text_, "the run would %s more than %llu MB for %llu bytes read",
                kind == Hold ? "hold" : "write", static_cast<unsigned long long>(limit >> 20),
                static_cast<unsigned long long>(bytes_read));
}

void RunHeldPastThreshold(size_t size) {
  if (!MayStopHere()) return;
  // The threshold may be stale by a free below the floor: look again.
  if (!state.write_due && t_run_counts.held + static_cast<int64_t>(std::min<size_t>(size, INT64_MAX / 4)) <=
                              t_run_counts.floor + LimitAsCount())
    return;
  Stop(DueKind());
}

bool RunWouldStop(size_t size) {
  if (!MayStopHere()) return false;
  return state.write_due ||
         t_run_counts.held + static_cast<int64_t>(std::min<size_t>(size, INT64_MAX / 4)) > t_run_counts.floor + LimitAsCount();
}

void RunFreedBelowFloor() {
  t_run_counts.floor = t_run_counts.held;
  SetThreshold();
}

RunScope::RunScope(uint64_t inherited_bytes) : outermost_(state.depth == 0) {
  if (!outermost_) {
    ++state.depth;
    return;
  }
  state.depth = 1;
  state.stopped = false;
  state.write_due = false;
  state.inherited = inherited_bytes;
  state.read = 0;
  state.written = 0;
  state.log_bytes = 0;
  state.log_full = false;
  state.board_run = false;
  state.refused_file_read = false;
  files_read.clear();
  file_bytes.clear();
  t_run_counts.floor = t_run_counts.held;
  SetThreshold();
}

RunScope::~RunScope() {
  --state.depth;
  if (!outermost_) return;
  if (state.board_run) {
    state.last_board_read = state.read;
    last_board_files = std::move(files_read);
    files_read.clear();
  }
  t_run_counts.floor = INT64_MIN;
  SetThreshold();
}

RunLimitQuiet::RunLimitQuiet() { ++state.quiet; }
RunLimitQuiet::~RunLimitQuiet() { --state.quiet; }

void RunLimitStartBoard() {
  if (state.depth == 0) return;
  state.board_run = true;
  state.inherited = 0;
  last_board_files.clear();
  t_run_counts.floor = t_run_counts.held;
  SetThreshold();
}

void NoteFileRead(dev_t device, ino_t inode, uint64_t size, const std::string& path) {
  if (state.depth == 0) return;
  if (!files_read.try_emplace(FileKey(device, inode), FileRead{path, size}).second) return;
  state.read += size;
  SetThreshold();
}

bool RefusesOutputOverFileRead(dev_t device, ino_t inode) {
  if (!(state.depth > 0 && files_read.contains({device, inode})) && !IsLastBoardFile(device, inode)) return false;
  state.refused_file_read = true;
  return true;
}

bool RunRefusedOutputOverFileRead() { return state.refused_file_read; }

void NoteOutputRefusedOverFileRead() {
  if (state.depth > 0) state.refused_file_read = true;
}

void NoteFileBytes(dev_t device, ino_t inode, const char* begin, size_t size) {
  if (state.depth == 0 || size == 0) return;
  const char* end = begin + size;
  // Bytes held before at these addresses are gone: their memory is these.
  for (auto it = file_bytes.upper_bound(begin); it != file_bytes.end() && it->second.begin < end;)
    it = file_bytes.erase(it);
  file_bytes.insert_or_assign(end, HeldFileBytes{begin, FileKey(device, inode)});
}

void ForgetFileBytes(const char* begin, size_t size) {
  const auto it = file_bytes.find(begin + size);
  if (it != file_bytes.end() && it->second.begin == begin) file_bytes.erase(it);
}

void NoteTextEnd(const char* text_end, const char* bytes_end) {
  if (state.depth == 0) return;
  const auto held = file_bytes.find(bytes_end);
  if (held == file_bytes.end() || text_end < held->second.begin) return;
  const auto file = files_read.find(held->second.file);
  if (file == files_read.end()) return;
  const uint64_t walked = static_cast<uint64_t>(text_end - held->second.begin);
  if (walked >= file->second.bytes) return;
  state.read -= file->second.bytes - walked;
  file->second.bytes = walked;
  SetThreshold();
}

void NoteBytesWritten(uint64_t bytes) {
  if (state.depth == 0 || state.stopped) return;
  state.written += bytes;
  if (state.written <= Limit()) return;
  state.write_due = true;
  if (MayStopHere()) Stop(RunLimitStop::Write);
  SetThreshold();
}

void CheckRunRoom(uint64_t bytes) {
  if (!MayStopHere()) return;
  if (state.write_due) Stop(RunLimitStop::Write);
  if (t_run_counts.held + static_cast<int64_t>(std::min<uint64_t>(bytes, INT64_MAX / 4)) >
      t_run_counts.floor + LimitAsCount())
    Stop(RunLimitStop::Hold);
}

LogAdmission AdmitLogLine(uint64_t bytes) {
  if (state.depth == 0) return LogAdmission::Shown;
  if (state.log_full) return LogAdmission::LeftOut;
  if (state.log_bytes + bytes > kRunLogLimit) {
    state.log_full = true;
    return LogAdmission::FirstLeftOut;
  }
  state.log_bytes += bytes;
  return LogAdmission::Shown;
}

uint64_t RunBytesRead() { return BytesRead(); }
uint64_t RunLimitBytes() { return Limit(); }
int64_t RunHeldBytes() { return t_run_counts.held - t_run_counts.floor; }
uint64_t RunBytesWritten() { return state.written; }
uint64_t LastBoardBytesRead() { return state.last_board_read; }
int64_t ThreadHeldBytes() { return t_run_counts.held; }

void SetRunLimitForTesting(uint64_t floor, uint64_t per_byte) {
  state.floor_bytes = floor;
  state.per_byte = per_byte;
  SetThreshold();
}

void RestoreRunLimit() { SetRunLimitForTesting(kLimitFloor, kLimitPerByteRead); }
