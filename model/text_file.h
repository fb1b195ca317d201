// Files as the program always wrote and read them. Text files end their
// lines with CR LF on every platform; binary files are exactly the bytes.
// Readers take bytes, accept CR LF and LF alike and stop at Ctrl-Z, the end
// of a text file on the platform the program comes from.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/run_limit.h"

// Reads a whole plain file into bytes; false when it cannot be opened or
// read, and for folders, pipes and devices. A file the running command
// has written reads as the command wrote it.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// The bytes of the plain file open as `fd` that hold data: `size`, less
// its holes (lseek's SEEK_DATA and SEEK_HOLE), which a sparse file may
// stretch to a terabyte at no cost on disk. Not its blocks on disk: a
// compressing file system gives fewer than the bytes read. Leaves `fd`'s
// offset where it was: a writer may share it.
uint64_t FileDataBytes(int fd, uint64_t size);

// True when both names lead to one existing file (same device and inode).
bool IsSameFile(const std::string& a, const std::string& b);

// Whether a name stands for a folder rather than a file: the designer's
// placeholder "C:\My Documents" (a folder where the program comes from, a
// stray relative file name here), a name that ends in a folder separator,
// or an existing folder. Output files refuse such names.
bool IsFolderName(const std::string& path);

// Why path cannot be opened for writing, in words for the log: "it is a
// folder", "no such folder", "not a plain file", "the board was read from
// it", or the system's own text for `error` (an errno value) such as
// "permission denied".
std::string OpenFailureReason(const std::string& path, int error);
// The log line of a file whose text could not be written whole: "cannot
// write file " + path and why (`error`, an errno value); where its folder
// or the state folder is at fault, the line names that folder alone.
std::string CannotWriteFileLine(const std::string& path, int error);
// Why path cannot be read: as OpenFailureReason, or "not a plain file".
std::string ReadFailureReason(const std::string& path);
// The log line of a file that cannot be read: "cannot open file " + path
// and why.
std::string CannotReadFileLine(const std::string& path);
// The log line of an output or side file that cannot be opened: "cannot
// open file " + path + suffix, then why and that nothing was written to it.
std::string CannotOpenFileLine(const std::string& path, const std::string& reason, const std::string& suffix = "");
// A writer's hint after a file's name in its line (" is it open in
// Excel?"), where `error` may be what it asks about; none where another
// user's link refused the file: the line is then in the judgement's words.
std::string_view WriterHint(int error, std::string_view hint);
// As CannotOpenFileLine with OpenFailureReason, but where the file's folder
// or the state folder is at fault, not the file (another run's lock, a
// stopped wait, a state folder not this user's own), the line names that
// folder alone: "the state folder F belongs to ...; nothing was written".
std::string OpenFailureLine(const std::string& path, int error, const std::string& suffix = "");

// An output file. In text mode every "\n" written becomes CR LF.
// Open starts the new text under a temporary name beside the file and
// refuses what is not a plain file (a pipe, a device); the file takes the
// text when its run ends, or on Close outside a run
// (model/commit/commit.h). Close reports whether everything reached
// the disk.
class OutputFile {
 public:
  enum Mode { Text, Binary };
  OutputFile() = default;
  // A file closed on the way out of a scope must not stop the run there.
  ~OutputFile() {
    RunLimitQuiet quiet;
    Close();
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Open(const std::string& path, Mode mode = Text);
  bool IsOpen() const { return file_ != nullptr; }
  // The errno of the last failed Open (EISDIR for a folder name).
  int OpenError() const { return open_error_; }
  // The errno of the first write that failed since Open.
  int WriteError() const { return write_error_; }
  // The name the file was opened under.
  const std::string& Path() const { return path_; }
  void Write(std::string_view text);
  // The text and a line end, as Write(text) and Write("\n") give them.
  void WriteLine(std::string_view text);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Put(uint8_t byte);
  void WriteBytes(const void* data, size_t size);
  bool Close();

 private:
  // Traces of large boards are millions of short lines: they are gathered
  // here and handed to the file in blocks of 64 KB (four times that made
  // the system's copy into the file cache several times slower).
  void Flush();
  // A write, flush or close failed: the first errno says why.
  void NoteWriteFailure();
  // Hands the closed temporary back: false when the file does not take
  // the text.
  bool ReleaseTemporary(bool whole);
  static constexpr size_t kBlockSize = 1 << 16;

  std::FILE* file_ = nullptr;
  Mode mode_ = Text;
  bool failed_ = false;
  int open_error_ = 0;
  int write_error_ = 0;
  int temporary_ = -1;
  std::string path_;
  std::string buffer_;
};

// Where lines end. A line ends at a line feed, with any carriage returns
// right before it (CR LF; CR CR LF is what a CR LF file saved again in text
// mode gives), or at a carriage return that no line feed follows (old
// Macintosh files, and a CR an editor left alone); of a run of such CRs,
// each ends a line, so a blank line of a CR-only file stays a line. A line
// never holds a CR: a CR-only file reads as the same file with CR LF, and a
// lone CR cannot join two records into one.
struct LineEnd {
  size_t text_end;  // where the line's text stops: its first CR or LF, or the end
  size_t next;      // where the next line begins: past the line end
  // False for a last line that runs to the end of the bytes.
  bool Ended() const { return next > text_end; }
};
// The end of the line that begins at `from` (at most text.size()), or, as
// well, the end of one whose text runs on at least to `from`. `from` must
// not fall inside a line end, past its first byte: "a\r\r\r\n" from
// position 2 gives a line end of one CR where the line's end is the whole
// run with its LF. No caller looks from there; each CR of a run that no LF
// follows is a line end of its own, and may be looked from.
LineEnd FindLineEnd(std::string_view text, size_t from);
// The number of line ends that end in [from, to): at an LF, or at a CR that
// no LF follows. Split the text anywhere, and the counts of the pieces add
// up to the count of the whole.
int CountLineEnds(std::string_view text, size_t from, size_t to);
// Whether the text's last line has its line end (false for an empty text).
inline bool EndsWithLineEnd(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// Line by line over bytes, as a text-mode read gives them, with the line
// ends above; Ctrl-Z ends the text. A last line without its line end is
// still a line. A byte-order mark is no part of line 1.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes);
  bool Next(std::string& line);
  int LineNumber() const { return line_number_; }  // lines read so far
  bool AtEnd() const { return pos_ >= data_.size(); }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  int line_number_ = 0;
};

// The bytes after a UTF-8 byte-order mark at the very start: some editors
// and exporters write one, and no format takes it for its own first bytes.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// The text of a text file: after a UTF-8 byte-order mark, and cut at
// Ctrl-Z (code 26), as a text-mode read would. A reader that walks this
// much of a file's bytes reads no more of it: the rest leaves the run's B.
std::string_view TextModeView(std::string_view bytes);
