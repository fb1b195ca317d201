// Tracks, vias and zone outlines of a legacy board. Copper gives nothing to
// the lists; segments on the edge layers (27, 28) are the board outline.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_legacy_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"

namespace {

bool IsEdgeLayer(int layer) { return layer == 27 || layer == 28; }

void ReportLine(OutputFile& trace, const char* format, std::string_view line) {
  std::string message = Format(format, kicad::LineNumber, std::string(line).c_str());
  LogBoardText(message);
  TraceLine(trace, message);
}

// Reads "Po shape x1 y1 x2 y2 width [drill]"; the lengths are converted by the current
// kicad::LengthUnit, and the line is traced twice: as read and re-formatted.
void ReadTrackPosition(OutputFile& trace, std::string_view line, KicadWords& words) {
  using namespace kicad;
  int shape = NextLegacyInt(words);
  float x1 = NextLegacyLength(words), y1 = NextLegacyLength(words);
  float x2 = NextLegacyLength(words), y2 = NextLegacyLength(words);
  float width = NextLegacyLength(words);
  std::string drill(words.Word());
  TraceLine(trace, line);
  std::string formatted = Format("Po %i %6.3f %6.3f %6.3f %6.3f %6.3f", shape, x1, y1, x2, y2, width);
  // The drill word is optional: nothing is appended when the line ends after the width.
  if (!drill.empty()) formatted += " " + drill;
  TraceLine(trace, formatted);
  SegmentX1 = x1;
  SegmentY1 = y1;
  SegmentX2 = x2;
  SegmentY2 = y2;
  SegmentWidth = width;
  SegmentShape = shape;
  // Shapes 0 and 3 pass silently, 1 and 2 only warn, and any other value is reported as an error;
  // all of them still fill the registers.
  if (shape == 1 || shape == 2) {
    TraceLine(trace, Format(" %s %i , %i %s", "Warning at XY (", WholeNumber(x1), WholeNumber(y1),
                            ") blind or buried vias not allowed in Quorvantel"));
  } else if (shape != 0 && shape != 3) {
    ReportLine(trace, "Error in $TRACK Line %i Unexpected attribute %s", line);
  }
}

// Reads "De layer type net timestamp status" and traces it; only type 0 on layer 27 or 28 adds to
// the lists.
void ReadTrackDescription(OutputFile& trace, KicadWords& words) {
  using namespace kicad;
  int layer = NextLegacyInt(words);
  int type = NextLegacyInt(words);
  int net = NextLegacyInt(words);
  std::string time_stamp(words.Word());
  int status = NextLegacyInt(words);
  TraceLine(trace, Format("De %i %i %i %s %i ", layer, type, net, time_stamp.c_str(), status));
  if (type != 0 || !IsEdgeLayer(layer)) return;
  // Both ends go to CornerList and the same segment becomes a "DIMENSION" track of component 1,
  // with the width from the "Po" line.
  CornerList.push_back(T_Corner{SegmentX1, SegmentY1});
  CornerList.push_back(T_Corner{SegmentX2, SegmentY2});
  T_Track& track = TrackList.emplace_back();
  track.ComponentIndex = 1;
  track.Layer = "DIMENSION";
  track.Width = SegmentWidth;
  track.X1 = SegmentX1;
  track.Y1 = SegmentY1;
  track.X2 = SegmentX2;
  track.Y2 = SegmentY2;
  LogLine(Format("Keepout Tracks: %6.2f, %6.2f, %6.2f, %6.2f", SegmentX1, SegmentY1, SegmentX2, SegmentY2));
}

}  // namespace

// Each "Po" line stores the segment in the kicad Segment registers, and the following "De" line
// reads them back, so a "De" line that comes without a "Po" before it uses the previous segment,
// or the zeros the read starts with; any other first word is reported with its line number.
void ReadKicadTrackLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "Po") ReadTrackPosition(trace, line, words);
  else if (word == "De") ReadTrackDescription(trace, words);
  else ReportLine(trace, "Error in $TRACK Line %i Unexpected input %s", line);
}

// Zone lines have the same "Po"/"De" form as track lines, so an edge-layer zone segment also joins
// the outline.
void ReadKicadZoneLine(OutputFile& trace, std::string_view line) { ReadKicadTrackLine(trace, line); }

// Legacy zone outlines are traced as "DS" lines, corner to corner. The
// s-expression reader hands its "(zone_outline" lines here as well; those
// are passed over.
void ReadKicadZoneOutlineLine(OutputFile& trace, std::string_view line) {
  using namespace kicad;
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "ZInfo" || word == "ZAux" || word == "ZClearance" || word == "ZOptions" || word == "ZSmoothing" ||
      word == "$endCZONE_OUTLINE" || word == "ZKeepout" || word == "ZPriority") {
    return;
  } else if (word == "ZLayer") {
    // A new layer drops any half-read corner chain, so its first corner starts a fresh one instead
    // of joining the last corner of the previous layer.
    PolysCornerOpen = ZoneCornerOpen = false;
    CurrentZoneLayer = NextLegacyInt(words);
  } else if (word == "ZMinThickness") {
    // The thickness becomes the fifth number of every "DS" line traced after it.
    CurrentZoneMinThickness = NextLegacyInt(words);
  } else if (word == "ZCorner") {
    ReadKicadZoneCornerLine(trace, words.Rest());
  } else if (word.empty() || word.front() == '(' || word.front() == ')') {
    CountIgnoredLine(trace, line);
  } else {
    ReportLine(trace, "Error in $CZONE_OUTLINE Line %i Unexpected input %s", line);
  }
}

// The first corner of a chain is only remembered; each later one traces "DS" from the last corner
// to it. Corners (0,0,0), (10,0,0), (10,10,1) give "DS 0 0 10 0 t l", then "DS 10 0 10 10 t l",
// then the line with the first corner, and the chain ends.
void ReadKicadZoneCornerLine(OutputFile& trace, std::string_view words_after_keyword) {
  using namespace kicad;
  KicadWords words(words_after_keyword);
  int x = WholeNumber(NextLegacyLength(words));
  int y = WholeNumber(NextLegacyLength(words));
  int end_flag = NextLegacyInt(words);
  if (!ZoneCornerOpen) {
    ZoneCornerFirstX = ZoneCornerLastX = x;
    ZoneCornerFirstY = ZoneCornerLastY = y;
    ZoneCornerOpen = true;
    return;
  }
  TraceLine(trace, Format("DS %i %i %i %i %i %i", ZoneCornerLastX, ZoneCornerLastY, x, y, CurrentZoneMinThickness,
                          CurrentZoneLayer));
  ZoneCornerLastX = x;
  ZoneCornerLastY = y;
  if (end_flag == 1) {
    TraceLine(trace, Format("DS %i %i %i %i", ZoneCornerFirstX, ZoneCornerFirstY, CurrentZoneMinThickness,
                            CurrentZoneLayer));
    ZoneCornerOpen = false;
  }
}

// These coordinates are read as plain numbers, not through the length unit; end flag 1 ends the
// chain without a line back to its first corner.
void ReadKicadPolysCornerLine(OutputFile& trace, std::string_view line) {
  using namespace kicad;
  KicadWords words(line);
  int x = WholeNumber(TextToFloat(words.Word()));
  int y = WholeNumber(TextToFloat(words.Word()));
  int end_flag = NextLegacyInt(words);
  if (!PolysCornerOpen) {
    PolysCornerLastX = x;
    PolysCornerLastY = y;
    PolysCornerOpen = true;
    return;
  }
  TraceLine(trace, Format("DS %i %i %i %i %i %i", PolysCornerLastX, PolysCornerLastY, x, y, CurrentZoneMinThickness,
                          CurrentZoneLayer));
  PolysCornerLastX = x;
  PolysCornerLastY = y;
  if (end_flag == 1) PolysCornerOpen = false;
}

// Four raw integers, start x and y then end x and y, each traced as one "DS" line with the zone's
// thickness and layer.
void ReadKicadFillSegmentLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  int v[4];
  for (int& value : v) value = NextLegacyInt(words);
  TraceLine(trace, Format("DS %i %i %i %i %i %i", v[0], v[1], v[2], v[3], kicad::CurrentZoneMinThickness,
                          kicad::CurrentZoneLayer));
}
