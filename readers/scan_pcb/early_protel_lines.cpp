/*
 * Reads the lines of an early Protel board through a LineReader and scans its number lines. Every
 * line, including those that Numbers and Skip pull, goes through Next, so the end of the file is
 * reported only once, through the flag that all passes of a read share.
 */
#include "readers/scan_pcb/early_protel_lines.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/form1.h"
#include "model/c_format.h"
#include "readers/read_outcome.h"

namespace {
bool IsFiller(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The whole word as one number of its kind, decimal only: a leading 0 is
// no octal mark, and "0x10", "nan" or "12.5" for an integer are no numbers.
bool ParseNumber(std::string_view word, char kind, double& value) {
  // from_chars takes no plus sign, so a leading one is dropped; "+-5" keeps its plus and fails.
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
  const char* first = word.data();
  const char* last = first + word.size();
  if (kind == 'i') {
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    value = number;
    return error == std::errc() && end == last;
  }
  float number = 0;
  const auto [end, error] = std::from_chars(first, last, number, std::chars_format::general);
  value = number;
  // from_chars in general format accepts "inf" and "nan"; isfinite turns both away.
  return error == std::errc() && end == last && std::isfinite(number);
}
}  // namespace

bool EarlyProtelLines::Next(std::string& line) {
  if (lines_.Next(line)) return true;
  line.clear();
  if (!end_reported_) {
    end_reported_ = true;
    ReportFileEndsEarly(lines_.LineNumber());
  }
  return false;
}

bool EarlyProtelLines::Skip(long long count) {
  for (long long i = 0; i < count; ++i)
    if (!Next(line_)) return false;
  return true;
}

EarlyProtelLines::Scan EarlyProtelLines::Numbers(std::string_view kinds, double* out, const char* record) {
  size_t taken = 0;
  while (taken < kinds.size()) {
    if (!Next(line_)) return Scan::End;
    const std::string_view text = line_;
    size_t at = 0;
    while (taken < kinds.size()) {
      while (at < text.size() && IsFiller(text[at])) ++at;
      // A line used up before every kind is taken makes the outer loop fetch the next line, so a
      // blank line is passed over.
      if (at == text.size()) break;
      size_t end = at;
      while (end < text.size() && !IsFiller(text[end])) ++end;
      if (!ParseNumber(text.substr(at, end - at), kinds[taken], out[taken])) {
        if (log_bad_numbers_)
          LogLine(Format("Line %i: the numbers of the %s record do not scan; the record is skipped", LineNumber(),
                         record));
        return Scan::Bad;
      }
      ++taken;
      at = end;
    }
  }
  // Words after the last number stay unread, since the next call starts on a new line.
  return Scan::Read;
}
