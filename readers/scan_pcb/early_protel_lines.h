// The lines of an early Protel (Protel 2.x, Autotrax) board: keyword lines,
// text lines taken whole, and number lines read as the format's records
// give them. The end of the file inside a record ends the read, logged once
// for the whole read; a number line that does not scan is logged with its
// line number so that its record can be skipped.
#pragma once

#include <string>
#include <string_view>

#include "model/text_file.h"

// Keywords stand anywhere in their line.
inline bool HasKeyword(const std::string& line, const char* keyword) {
  return line.find(keyword) != std::string::npos;
}

class EarlyProtelLines {
 public:
  // `end_reported` outlives the passes of one read, so that a file read
  // three times says only once that it ends early.
  // A pass that reads again what an earlier pass read and logged passes
  // `log_bad_numbers` false.
  EarlyProtelLines(std::string_view bytes, bool& end_reported, bool log_bad_numbers = true)
      : lines_(bytes), end_reported_(end_reported), log_bad_numbers_(log_bad_numbers) {}

  // The next line whole (without its line end). False at the end of the
  // file, which is then reported as ending early.
  bool Next(std::string& line);
  // Passes over `count` lines; false at the end of the file.
  bool Skip(long long count);

  enum class Scan { Read, Bad, End };
  // Reads one number per letter of `kinds` ('i' a decimal integer, 'f' a
  // decimal number) into `out`, from the next line on; numbers may run
  // over line ends, and what follows the last one on its line is passed
  // over. A word that is no such number gives Bad, logged with its line
  // and `record`; the end of the file gives End.
  Scan Numbers(std::string_view kinds, double* out, const char* record);

  int LineNumber() const { return lines_.LineNumber(); }

 private:
  LineReader lines_;
  bool& end_reported_;
  bool log_bad_numbers_;
  std::string line_;
};
