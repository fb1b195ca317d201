// One limit on what a run holds and writes, for every reader and writer.
//
// A run is one command of the window (PROCESS, a table load or apply, a
// grid save, "write again", the viewer). B is every byte it reads from disk,
// each file once; L = max(256 MB, 128 x B). The run may hold at most L bytes
// of heap beyond what it held when it began, and write at most L bytes in
// all (outputs, side files, the dump and the log). Real files stay far below
// it; a file of a few kilobytes that would make gigabytes (a value copied
// into every part, a hierarchy that doubles) stops with one line instead of
// taking the machine's memory or disk.
//
// The heap is counted by the replaced global operator new and delete
// (run_allocation.cpp), so every reader and writer, including those written
// later, is covered without any code of its own. The count is per thread:
// a run is the window's thread. A block freed on another thread stays
// counted on the thread that made it (and the freeing thread's count goes
// down by as much).
//
// No code catches std::bad_alloc (nor catch (...)) and goes on: only the
// window command that began the run catches its stop, and ends the run.
// A run stops once; after that it has no limit left, so code that caught
// the stop and carried on would run unbounded.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

// Thrown once per run when it would pass L: a kind of std::bad_alloc, so
// that whatever already copes with a failed allocation copes with it. The
// text is held in the object: making it allocates nothing.
class RunLimitStop : public std::bad_alloc {
 public:
  enum Kind { Hold, Write };
  RunLimitStop(Kind kind, uint64_t limit, uint64_t bytes_read);
  const char* what() const noexcept override { return text_; }
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
  char text_[112];
};

// A run, from the window command's start to its end. Runs nest: only the
// outermost begins and ends one. `inherited_bytes` is what a command that
// reads no file works on: the last PROCESS's B and the grid cells it may
// read; the files the run reads are added to it.
class RunScope {
 public:
  explicit RunScope(uint64_t inherited_bytes);
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  bool outermost_;
};

// Where the window's own code runs (the listeners a control notifies, the
// message box and the file dialog) and while a run writes its closing lines:
// nothing throws in there, since the window does not survive a failed
// allocation. A stop due meanwhile comes at the next allocation outside.
class RunLimitQuiet {
 public:
  RunLimitQuiet();
  ~RunLimitQuiet();
  RunLimitQuiet(const RunLimitQuiet&) = delete;
  RunLimitQuiet& operator=(const RunLimitQuiet&) = delete;
};

// PROCESS has emptied what the board before held: the run's count starts
// here, and its B is its own files only (a PROCESS inherits no bytes).
void RunLimitStartBoard();

// A file the run read from disk, under `path`: counted once per run however
// often it is read (device and inode). `size` is the bytes its reader can
// walk: a hole in a sparse file is none (FileDataBytes in text_file.h).
void NoteFileRead(dev_t device, ino_t inode, uint64_t size, const std::string& path);
// Whether an output may not replace the file (device and inode): the run
// read it, or the last board was read from it. A board's design files stay
// refused for the commands that write its outputs again, until the next
// PROCESS. A refusal is noted for the run.
bool RefusesOutputOverFileRead(dev_t device, ino_t inode);
// Whether the run refused an output so: a PROCESS that did writes nothing.
bool RunRefusedOutputOverFileRead();
// A writer refused, by its own check, an output named like the input.
void NoteOutputRefusedOverFileRead();
// The run holds the file's bytes at [begin, begin + size), for NoteTextEnd
// to know them; ForgetFileBytes when they go before the run ends.
void NoteFileBytes(dev_t device, ino_t inode, const char* begin, size_t size);
void ForgetFileBytes(const char* begin, size_t size);
// A text reader stops at a Ctrl-Z at `text_end` in bytes that end at
// `bytes_end`: when those are a file's, the bytes past the Ctrl-Z leave B.
// A reader that meets the Ctrl-Z only as it walks lowers B late, but the
// bytes before it were walked, as a plain file of that size would be.
void NoteTextEnd(const char* text_end, const char* bytes_end);
// Bytes that reached a file. Past L the run stops here.
void NoteBytesWritten(uint64_t bytes);
// The run is about to hold `bytes` more (a log line, a queued sheet): past
// L it stops here, at a clean point, rather than deep inside a copy.
void CheckRunRoom(uint64_t bytes);

// Whether the log may take a line of `bytes` more: a run adds at most
// kRunLogLimit bytes of log. The first refusal returns FirstLeftOut, so that
// one line can say that the rest is left out.
enum class LogAdmission { Shown, FirstLeftOut, LeftOut };
inline constexpr uint64_t kRunLogLimit = 16ull << 20;
LogAdmission AdmitLogLine(uint64_t bytes);

// The figures of the current run (or of the last one, after it ended).
uint64_t RunBytesRead();
uint64_t RunLimitBytes();
int64_t RunHeldBytes();     // beyond the run's start
uint64_t RunBytesWritten();
// The B a later command that reads no file takes: the last PROCESS's.
uint64_t LastBoardBytesRead();

// The live heap bytes this thread holds, as the replaced operator new
// counts them.
int64_t ThreadHeldBytes();

// Tests lower the limit instead of allocating 256 MB: L becomes
// max(floor, per_byte x B). RestoreRunLimit puts back the program's own.
void SetRunLimitForTesting(uint64_t floor, uint64_t per_byte);
void RestoreRunLimit();
