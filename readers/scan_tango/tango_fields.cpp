#include <algorithm>
#include <cmath>
#include <limits>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/saturating_cast.h"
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

namespace {

// A decimal whole number, held at the ends of the int range.
int WholeNumber(const std::string& word) {
  const long value = CStrtol(word.c_str(), nullptr, 10);
  return static_cast<int>(
      std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int TangoFields::Int() { return WholeNumber(Word()); }

float TangoFields::Mm() {
  const std::string word = Word();
  // "nan", "-INF", "nanmm" where a length stands: what the word names, so
  // that its part or outline is left out rather than placed at 0.
  double non_finite = 0;
  if (ReadNonFiniteWord(word, non_finite)) return static_cast<float>(non_finite);
  return static_cast<float>(MilsToMm(WholeNumber(word)));
}

// The float that Mm() gives, cut toward zero: 5,000 mils is 127 mm, where
// the product in long double lies just below 127 and would cut to 126.
// "nan" or "inf" there reads 0, as any word that is no number does where an
// integer stands: no integer holds it, and cutting it to one is undefined.
int TangoFields::WholeMm() {
  const float mm = Mm();
  return std::isfinite(mm) ? SaturatedCast<int>(mm) : 0;
}

void ReportUnexpectedLine(const char* record, const TangoRead& read, OutputFile& trace, const std::string& line) {
  const std::string message = Format("Error in %s Line %i Unexpected input ", record, read.LineNumber) + line;
  LogBoardText(message);
  TraceLine(trace, message);
}

}  // namespace tango
