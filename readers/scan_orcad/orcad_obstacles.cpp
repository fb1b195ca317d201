// Obstacles and nets. An obstacle is a numbered list of points: obstacle 1
// is the board outline; an obstacle whose N value is its own number is the
// outline of the symbol of that number, which moves with its component.
// Every other obstacle (keep-outs, copper areas, texts) is read and
// dropped, as are nets. Arcs are not read: an outline is straight segments.
#include <optional>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_orcad/orcad_min_read.h"
#include "readers/scan_orcad/orcad_record_text.h"

namespace orcad {
namespace {

struct Point {
  float x = 0, y = 0;
};

struct Obstacle {
  int number = 0;
  std::optional<int> n_value;
};

// The words before the point list. Returns the first word of the list, or
// nothing when the record has none.
std::optional<std::string> SkipToPoints(OrcadMinRead& read, RecordWords& words, Obstacle& obstacle) {
  while (!words.AtEnd()) {
    const std::string word = words.Word();
    if (word == "N") {
      // Only the first N counts; a later one only uses up its word.
      const std::string value = words.Name();
      if (!obstacle.n_value) obstacle.n_value = TextToInt(value);
      continue;
    }
    if (SkipCommonAttribute(word, words) || Contains(word, "Mirrored")) continue;
    // These stand alone: a value after R is a word of its own and, matching
    // nothing, starts the point list.
    if (IsOneOf(word, {"R", "Detail", "KeepIn", "SolidFill", "Poured", "Generated", "DrillChart", "Created"})) continue;
    if (word == "Comp") {
      read.CurrentLibraryRef = Format("%d", TextToInt(words.Word()));
      continue;
    }
    if (IsOneOf(word, {"Grid", "L", "Sym", "W"})) {
      words.Word();  // the layer after L and the width after W are not used
      continue;
    }
    return word;
  }
  return std::nullopt;
}

void AppendSegment(OrcadMinRead& read, const Obstacle& obstacle, Point from, Point to) {
  const std::string coordinates = Format("%5.2f %5.2f %5.2f %5.2f)", from.x, from.y, to.x, to.y);
  if (obstacle.number == 1) {
    LogLine("KEEPOUT LAYER: " + coordinates);
    T_Track& track = TrackList.emplace_back();
    track.ComponentIndex = 1;
    track.SymbolNumber = kOutlineSymbolNumber;
    track.Layer = "KEEPOUT";
    track.LibraryRef = read.CurrentLibraryRef;
    track.X1 = from.x, track.Y1 = from.y, track.X2 = to.x, track.Y2 = to.y;
    CornerList.push_back(T_Corner{to.x, to.y});
  }
  if (obstacle.n_value == obstacle.number) {
    LogLine("TOPOVERLAY: " + coordinates);
    T_Track& track = TrackList.emplace_back();
    track.ComponentIndex = obstacle.number;
    track.SymbolNumber = obstacle.number;
    track.Layer = "TOPOVERLAY";
    track.LibraryRef = read.CurrentLibraryRef;
    track.X1 = from.x, track.Y1 = from.y, track.X2 = to.x, track.Y2 = to.y;
    read.OverlayTracks.push_back(&track);
  }
}

}  // namespace

void ReadOrcadObstacle(OrcadMinRead& read, LineReader& lines, const std::string& line) {
  const std::string_view first = FirstWordOf(line);
  if (first != "(Obs" && first != "Obs") return;
  RecordWords words(BlankBrackets(GatherRecord(lines, line, "obstacle"), true));
  words.Word();  // "Obs"
  Obstacle obstacle;
  obstacle.number = TextToInt(words.Word());
  const std::optional<std::string> first_point = SkipToPoints(read, words, obstacle);
  if (!first_point) return;
  Point current{OrcadMm(*first_point), OrcadMm(words.Word())};
  while (!words.AtEnd()) {
    const Point previous = current;
    current.x = OrcadMm(words.Word());
    current.y = OrcadMm(words.Word());
    AppendSegment(read, obstacle, previous, current);
  }
}

void SkipOrcadNet(LineReader& lines, const std::string& line) {
  const std::string_view first = FirstWordOf(line);
  if (first == "(Net" || first == "Net" || first == "(C(Net" || first == "C(Net") GatherRecord(lines, line, "net");
}

}  // namespace orcad
