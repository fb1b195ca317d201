// Dimensions, alignment targets and copper zones carry no component data:
// their lines are consumed, and a dimension's feature lines leave a track
// on the placeholder layer "DIRO".
#include <array>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/saturating_cast.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"
#include "readers/scan_kicad/kicad_words.h"

namespace {

constexpr std::array<std::string_view, 7> kFeatureWords = {"(feature1", "(feature2", "(crossbar", "(arrow1a",
                                                             "(arrow1b", "(arrow2a", "(arrow2b"};

bool IsFeatureWord(std::string_view word) {
  for (std::string_view w : kFeatureWords)
    if (word == w) return true;
  return false;
}

float NextLength(KicadWords& words) { return LengthToMmKicad(words.Word(), kicad::LengthUnit); }
// Feature points are kept in whole millimetres; a damaged file's point far
// beyond the int range clamps instead of overflowing.
float NextWholeLength(KicadWords& words) { return static_cast<float>(SaturatedCast<int>(NextLength(words))); }

}  // namespace

// A feature line gives its two points either as "(start" and "(end" or,
// as KiCad writes it, as the two "(xy" pairs of a "(pts" group. A line that
// gives no points stores nothing: a track made of whatever an earlier line
// left would be a line that is not on the board.
void ReadKicadMireLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool has_points = false;
  if (IsFeatureWord(word)) {
    int pairs = 0;
    while (!words.Empty()) {
      std::string_view element = words.Word();
      if (element == "(start") {
        x1 = NextWholeLength(words);
        y1 = NextWholeLength(words);
        has_points = true;
      } else if (element == "(end") {
        x2 = NextWholeLength(words);
        y2 = NextWholeLength(words);
        has_points = true;
      } else if (element == "(pts") {
      } else if (element == "(xy") {
        float x = NextWholeLength(words), y = NextWholeLength(words);
        if (pairs == 0) x1 = x, y1 = y;
        else x2 = x, y2 = y;
        ++pairs;
        has_points = true;
      } else if (!IsClosingWord(element)) {
        break;
      }
    }
    kicad::CurrentLayer = "DIRO";
  }
  TraceLine(trace, "");
  if (!has_points || kicad::CurrentLayer != "DIRO") return;
  AddKicadTrack(x1, y1, x2, y2, 1.0f, kicad::CurrentLayer);
  LogLine(Format("Mire Tracks: %6.2f, %6.2f, %6.2f, %6.2f", x1, y1, x2, y2));
}

void ReadKicadSexprDimensionLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "(dimension") kicad::DimensionDepth = kicad::LineDepth;
  if (word == "(dimension" || word == "(gr_text" || word == ")" || word.empty()) return;
  if (word == "(effects") {
    if (words.Word() == "(font") TraceLine(trace, "");
    return;
  }
  if (IsFeatureWord(word)) {
    if (words.Word() == "(pts") TraceLine(trace, "");
    return;
  }
  // Groups of the dimension format of KiCad 6 on.
  for (std::string_view newer : {"(pts", "(xy", "(height", "(format", "(style", "(orientation", "(leader_length",
                                 "(layer", "(uuid", "(tstamp", "(type", "(locked"})
    if (word == newer) return;
  // KiCad 8 on spreads the dimension's groups ("(format", "(style") over
  // lines: what stands inside them is the group's, not the dimension's.
  if (kicad::LineDepth > kicad::DimensionDepth + 1) return;
  LogBoardText(
      Format("Error in $DIMENSION Line %i Unexpected attribute %s", kicad::LineNumber, std::string(line).c_str()));
}

// Zones are read and dropped.
void ReadKicadSexprZoneLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "(fill" || word == "(pts" || word == "(xy") CountIgnoredLine(trace, line);
}
