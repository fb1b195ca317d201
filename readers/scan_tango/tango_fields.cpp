#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_tango/tango_read.h"

namespace tango {

std::string TangoFields::Word() {
  std::string word = SplitFirstWord(rest_);
  if (word.empty()) complete_ = false;
  return word;
}

std::string TangoFields::Quoted() {
  if (TrimLeftText(rest_).empty()) complete_ = false;
  return TakeTangoQuoted(rest_);
}

int TangoFields::Int() {
  const long value = CStrtol(Word().c_str(), nullptr, 10);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

float TangoFields::Mm() {
  const std::string word = Word();
  // "nan", "-INF", "nanmm" where a length stands: what the word names, so
  // that its part or outline is left out rather than placed at 0.
  double non_finite = 0;
  if (ReadNonFiniteWord(word, non_finite)) return static_cast<float>(non_finite);
  const long value = CStrtol(word.c_str(), nullptr, 10);
  return static_cast<float>(MilsToMm(static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX))));
}

void ReportUnexpectedLine(const char* record, const TangoRead& read, OutputFile& trace, const std::string& line) {
  const std::string message = Format("Error in %s Line %i Unexpected input ", record, read.LineNumber) + line;
  LogBoardText(message);
  TraceLine(trace, message);
}

}  // namespace tango
