#include "readers/scan_cadstar/cadstar_text.h"

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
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
    StripCarriageReturns(line);
    if (line.size() > kLongLine) WarnLongLine(lines.LineNumber(), line.size());
    balance += BracketBalance(line);
    record += ' ';
    record += line;
  }
  return true;
}

std::vector<Point> PointList(WordCursor& words) {
  std::vector<Point> points;
  while (!words.AtEnd()) {
    const std::string& word = words.Next();
    if (word != "PT" && word != "pt") continue;
    Point point;
    point.x = LengthMm(words.Next());
    point.y = LengthMm(words.Next());
    points.push_back(point);
  }
  return points;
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

void AppendOutline(OutlineExtent& extent, const std::vector<Point>& points) {
  if (points.size() < 2) return;
  for (size_t i = 1; i < points.size(); ++i) {
    const Point& from = points[i - 1];
    const Point& to = points[i];
    LogLine(Format("KEEPOUT LAYER: %5.2f %5.2f %5.2f %5.2f)", from.x, from.y, to.x, to.y));
    T_Track track;
    track.ComponentIndex = 1;
    track.Layer = "KEEPOUT";
    track.X1 = from.x, track.Y1 = from.y, track.X2 = to.x, track.Y2 = to.y;
    TrackList.push_back(track);
    CornerList.push_back(T_Corner{to.x, to.y});
  }
  // Each point once: an outline point that is no number is counted as one
  // point, not once for each segment it ends.
  for (const Point& point : points) extent.Add(point.x, point.y);
}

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
  for (const T_Component& c : ComponentList)
    TraceLine(trace, Format("COMPONENT %s %s %s %5.2f %5.2f %5.2f %s", c.Designator.c_str(), c.Pattern.c_str(),
                            c.Comment.c_str(), c.MidX, c.MidY, c.Rotation, c.Layer.c_str()));
}

void WarnLongLine(int line_number, size_t length) {
  LogLine(Format("Warning: line %i holds %zu characters; it is read whole", line_number, length));
}

}  // namespace cadstar
