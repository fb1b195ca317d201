#include "readers/scan_cadstar/cadstar_text.h"

#include <cmath>
#include <cstddef>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/board_readers.h"

namespace cadstar {

namespace {
bool IsSeparator(char c) { return c == '(' || c == ')' || c == ' ' || c == '\t'; }
}  // namespace

std::vector<std::string> RecordWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (char c : text) {
    if (quoted) {
      word += c;
      if (c == '"') quoted = false;
    } else if (c == '"') {
      word += c;
      quoted = true;
      in_word = true;
    } else if (IsSeparator(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

namespace {
const std::string kNoWord;
}  // namespace

const std::string& WordCursor::Next() { return next_ < words_.size() ? words_[next_++] : kNoWord; }
const std::string& WordCursor::Peek() const { return next_ < words_.size() ? words_[next_] : kNoWord; }

std::string Unquoted(const std::string& word) { return RemoveQuotes(word); }

std::string DesignatorText(const std::string& word) {
  std::string designator = Unquoted(word);
  if (TrimText(designator).empty()) designator.clear();
  return designator;
}

void LogComponentWithoutDesignator(int line_number, const std::string& id) {
  LogBoardText(Format("Error in COMPONENT Line %i COMP %s has no designator; it is not placed", line_number,
                      id.c_str()));
}

bool GatherRecord(LineReader& lines, std::string& record) {
  int balance = BracketBalance(record);
  std::string line;
  while (balance > 0) {
    if (!lines.Next(line)) return false;
    if (line.size() > kLongLine) WarnLongLine(lines.LineNumber(), line.size());
    balance += BracketBalance(line);
    record += ' ';
    record += line;
  }
  return true;
}

std::string WholeRecord(LineReader& lines, const std::string& line, const char* what, bool& cut_off) {
  std::string record = line;
  if (!GatherRecord(lines, record)) {
    LogLine(Format("Error in %s Line %i the record is not closed before the end of the file", what,
                   lines.LineNumber()));
    cut_off = true;
  }
  return record;
}

float LengthMm(const std::string& word) {
  return ScaledLength(TextToFloat(word), 1e-5);
}

float ThousandthsToDegrees(const std::string& word) { return DegreesInTurn(TextToDouble(word) / 1000.0); }

namespace {

bool NextPoint(WordCursor& words, Point& point) {
  if (words.Peek() != "PT" && words.Peek() != "pt") return false;
  words.Next();
  point.x = LengthMm(words.Next());
  point.y = LengthMm(words.Next());
  return true;
}

OutlineStep::Turn TurnOf(const std::string& word) {
  if (word == "CWARC" || word == "CWSEMI") return OutlineStep::Turn::kClockwise;
  if (word == "ACWARC" || word == "ACWSEMI") return OutlineStep::Turn::kAnticlockwise;
  return OutlineStep::Turn::kStraight;
}

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

double DirectionFrom(const Point& centre, const Point& point) {
  return std::atan2(static_cast<double>(point.y) - centre.y, static_cast<double>(point.x) - centre.x) *
         kDegreesPerRadian;
}

// The arc of `step` from `from`, as a KEEPOUT arc with the points where it
// reaches furthest out added to `bulges`. False, and nothing added, where
// the arc has no size or a number that is no number: the step is then
// drawn straight.
bool AppendOutlineArc(const Point& from, const OutlineStep& step, std::vector<T_Corner>& bulges) {
  const Point& centre = step.centre;
  const float radius =
      static_cast<float>(std::hypot(static_cast<double>(from.x) - centre.x, static_cast<double>(from.y) - centre.y));
  const double begin = DirectionFrom(centre, from), finish = DirectionFrom(centre, step.end);
  if (!(radius > 0) || !IsFiniteSingle(radius) || !std::isfinite(begin) || !std::isfinite(finish)) return false;
  // The turn from one end to the other the arc's word names; both ends at
  // one place are a whole circle.
  const bool clockwise = step.turn == OutlineStep::Turn::kClockwise;
  double sweep = std::fmod((clockwise ? begin - finish : finish - begin) + 720.0, 360.0);
  if (sweep == 0) sweep = 360;
  if (clockwise) sweep = -sweep;
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = 1;
  arc.Layer = "KEEPOUT";
  arc.is_top = false;
  arc.X = centre.x, arc.Y = centre.y;
  arc.Radius = radius;
  // Arcs run counter-clockwise from their start angle to their end angle.
  arc.StartAngle = DegreesInTurn(clockwise ? finish : begin);
  arc.EndAngle = DegreesInTurn(clockwise ? begin : finish);
  for (const T_Corner& point : ArcQuarterPoints(centre.x, centre.y, radius, begin, sweep)) bulges.push_back(point);
  return true;
}

}  // namespace

std::vector<OutlineStep> OutlineSteps(WordCursor& words) {
  std::vector<OutlineStep> steps;
  while (!words.AtEnd()) {
    OutlineStep step;
    if (NextPoint(words, step.end)) {
      steps.push_back(step);
      continue;
    }
    const std::string& word = words.Next();
    step.turn = TurnOf(word);
    if (step.turn == OutlineStep::Turn::kStraight) continue;
    // A centre without its end is no outline point either.
    if (word == "CWARC" || word == "ACWARC") {
      if (!NextPoint(words, step.centre) || !NextPoint(words, step.end)) continue;
    } else {
      if (!NextPoint(words, step.end)) continue;
      if (steps.empty()) {
        step.turn = OutlineStep::Turn::kStraight;
      } else {
        const Point& from = steps.back().end;
        step.centre.x = static_cast<float>((static_cast<double>(from.x) + step.end.x) * 0.5);
        step.centre.y = static_cast<float>((static_cast<double>(from.y) + step.end.y) * 0.5);
      }
    }
    steps.push_back(step);
  }
  return steps;
}

void AppendOutline(OutlineExtent& extent, const std::vector<OutlineStep>& steps) {
  if (steps.size() < 2) return;
  std::vector<T_Corner> bulges;
  for (size_t i = 1; i < steps.size(); ++i) {
    const Point& from = steps[i - 1].end;
    const OutlineStep& step = steps[i];
    const Point& to = step.end;
    LogLine(Format("KEEPOUT LAYER: %5.2f %5.2f %5.2f %5.2f)", from.x, from.y, to.x, to.y));
    const size_t bulges_before = bulges.size();
    if (step.turn == OutlineStep::Turn::kStraight || !AppendOutlineArc(from, step, bulges)) {
      T_Track track;
      track.ComponentIndex = 1;
      track.Layer = "KEEPOUT";
      track.X1 = from.x, track.Y1 = from.y, track.X2 = to.x, track.Y2 = to.y;
      TrackList.push_back(track);
    }
    CornerList.push_back(T_Corner{to.x, to.y});
    CornerList.insert(CornerList.end(), bulges.begin() + static_cast<std::ptrdiff_t>(bulges_before), bulges.end());
  }
  // Each point once: an outline point that is no number is counted as one
  // point, not once for each segment it ends.
  for (const OutlineStep& step : steps) extent.Add(step.end.x, step.end.y);
  for (const T_Corner& bulge : bulges) extent.Add(bulge.X, bulge.Y);
}

namespace {

// A long value or footprint name is shown whole in the trace by the first
// part that has it, and cut short by every later one: copied into
// thousands of parts, it would otherwise be written out once for each.
class ShownOnce {
 public:
  const std::string& Shown(const std::string& text) {
    if (text.size() <= kRepeatedTextWhole) return text;
    if (text != last_) {
      last_ = text;
      if (whole_.insert(last_).second) return text;
    }
    cut_ = RepeatedText(text);
    return cut_;
  }

 private:
  std::string cut_;
  // Views of the parts' own texts, which outlive the walk.
  KeyedTextSet<std::string_view> whole_;
  std::string_view last_;
};

}  // namespace

void FinishCadstarBoard(const OutlineExtent& extent, OutputFile& trace) {
  for (auto c = ComponentList.begin(); c != ComponentList.end();) {
    if (c->Designator.find("Dummy") == std::string::npos) {
      ++c;
      continue;
    }
    LogBoardText("Component erased: " + c->Designator);
    c = ComponentList.erase(c);
  }
  MoveBoardToOutlineExtent(extent, OutlineCorners::kStay);
  ShownOnce patterns, values;
  for (const T_Component& c : ComponentList)
    TraceLine(trace, Format("COMPONENT %s %s %s %5.2f %5.2f %5.2f %s", c.Designator.c_str(),
                            patterns.Shown(c.Pattern).c_str(), values.Shown(c.Comment).c_str(), c.MidX, c.MidY,
                            c.Rotation, c.Layer.c_str()));
}

void WarnLongLine(int line_number, size_t length) {
  LogLine(Format("Warning: line %i holds %zu characters; it is read whole", line_number, length));
}

}  // namespace cadstar
