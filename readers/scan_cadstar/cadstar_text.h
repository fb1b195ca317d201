// Reading the bracketed text of CADSTAR archives and CADIF files: words,
// whole records, lengths and angles, and the board outline both formats
// describe as point lists.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.h"
#include "readers/finite_numbers.h"  // OutlineExtent
#include "readers/read_outcome.h"  // BracketBalance

class LineReader;
class OutputFile;

namespace cadstar {

// The words of a record: brackets outside double quotes separate words like
// blanks and tabs do; a quoted text is one word, kept with its quotes and
// whatever it holds ("RES 10K" is one word, "" an empty name).
std::vector<std::string> RecordWords(std::string_view text);

// Takes the words of a record one by one; past the end it gives empty words.
class WordCursor {
 public:
  explicit WordCursor(std::string_view text) : words_(RecordWords(text)) {}
  const std::string& Next();
  bool AtEnd() const { return next_ >= words_.size(); }
  const std::string& Peek() const;

 private:
  std::vector<std::string> words_;
  size_t next_ = 0;
};

inline bool IsOneOf(const std::string& word, std::initializer_list<std::string_view> list) {
  for (std::string_view entry : list)
    if (word == entry) return true;
  return false;
}

// A word without its double quotes.
std::string Unquoted(const std::string& word);
// A component's designator word unquoted; empty when it holds only blanks.
std::string DesignatorText(const std::string& word);
// The line for a component whose designator is empty or blanks only, which
// is not placed (a symbol without a designator once reached the machine
// program as a part named "" or " ").
void LogComponentWithoutDesignator(int line_number, const std::string& id);

// Gathers a record that begins with `record` (a line already read): when
// its brackets are still open, the following lines are appended, each after
// a blank, until they close or the input ends. Lines of any length. Returns
// false when the input ended with the record still open.
bool GatherRecord(LineReader& lines, std::string& record);
// The record that begins with `line`, gathered; a record cut off by the end
// of the input is logged (naming `what`) and marks `cut_off`.
std::string WholeRecord(LineReader& lines, const std::string& line, const char* what, bool& cut_off);

struct Point {
  float x = 0, y = 0;
};

// Lengths are whole counts of 0.00001 mm.
float LengthMm(const std::string& word);
// Angles in thousandths of a degree (CADSTAR ORIENT) or in degrees (CADIF),
// fraction kept, into [0, 360): -90000 thousandths is 270.
float ThousandthsToDegrees(const std::string& word);

// One step along a board outline, from the point the step before ends at
// to `end`: straight, or round an arc's centre one way or the other. CADSTAR
// writes an arc as (CWARC (PT cx cy) (PT ex ey)) or ACWARC, centre first,
// and a half circle as (CWSEMI (PT ex ey)) or ACWSEMI, centred halfway
// between its ends. CADIF outlines are straight steps only.
struct OutlineStep {
  enum class Turn { kStraight, kClockwise, kAnticlockwise };
  Point end;
  Turn turn = Turn::kStraight;
  Point centre;  // of an arc
};
// The steps of what is left of a record: each "PT" or "pt" word with the X
// and Y after it, and each arc or half circle with its points. Other words
// (widths, layers) are passed over.
std::vector<OutlineStep> OutlineSteps(WordCursor& words);

// The steps of the board outline: a KEEPOUT segment in TrackList from each
// point to the next, or a KEEPOUT arc in ArcList where the step turns; the
// end points in CornerList, with the points where an arc reaches furthest
// left, right, up or down; and each of these points once in the extent,
// which starts once per read from the first finite point. An arc's centre
// is none of them. A single point draws nothing and leaves the extent as
// it is.
void AppendOutline(OutlineExtent& extent, const std::vector<OutlineStep>& steps);

// The end of both readers: placeholder components ("Dummy" in the
// designator) erased and logged, outline points that are no number
// reported, the board moved so that the outline's bottom-left corner is
// the origin, the board size set and shown; then one
// row per component in the trace, the same rows for both formats.
void FinishCadstarBoard(const OutlineExtent& extent, OutputFile& trace);

// A line longer than this is still read whole, with a warning.
constexpr size_t kLongLine = 1450;
void WarnLongLine(int line_number, size_t length);

}  // namespace cadstar
