// The body of a legacy "$MODULE" block (position, reference, value and the
// drawn outline), board texts and alignment targets.
#include <cmath>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_legacy_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"

namespace {

// First words of module lines that are copied to the trace as written. Of these, only "At" is read
// any further.
constexpr std::string_view kTracedModuleWords[] = {
    "Cd", "Kw", "Sc", "AR", "At", "Op", "Na", "Of", "Ro", "DP", "Dl", ".SolderMask", ".SolderPasteRatio",
    ".LocalClearance", ".ZoneConnection", ".SolderPaste", ".ThermalWidth", ".ThermalGap"};

bool IsTracedModuleWord(std::string_view word) {
  for (std::string_view traced : kTracedModuleWords)
    if (word == traced) return true;
  return false;
}

// Overlay layers by KiCad layer number: 21 and 15 on top, 20 and 0 below.
bool OverlayLayer(int layer, SharedText& name, bool& is_top) {
  // For any layer other than these four it returns false and writes neither name nor is_top, so
  // callers see whatever those held before. For example, layer 21 gives "TOPOVERLAY" with is_top
  // true, and layer 0 gives "BOTTOMOVERLAY" with is_top false.
  if (layer == 15 || layer == 21) {
    name = "TOPOVERLAY";
    is_top = true;
    return true;
  }
  if (layer == 0 || layer == 20) {
    name = "BOTTOMOVERLAY";
    is_top = false;
    return true;
  }
  return false;
}

// Prints the four numbers with three decimals each in a field of six, then appends the unread rest
// of the line verbatim, so the trailing width and layer stay visible in the trace.
std::string TraceNumbers(const char* head, float a, float b, float c, float d, std::string_view rest) {
  return Format("%s %6.3f %6.3f %6.3f %6.3f", head, a, b, c, d) + std::string(rest);
}

// Stores the module's position, orientation and layer in the shared registers. The "DA", "DC" and
// "DS" handlers rotate by CurrentOrientation and offset by CurrentPosX/Y, so this "Po" must come
// before them in the block. The trace shows the values cut to whole numbers.
void ReadModulePosition(OutputFile& trace, std::string_view line, KicadWords& words) {
  using namespace kicad;
  float x = NextLegacyLength(words);
  float y = NextLegacyLength(words);
  // Tenths of a degree; 2255 is 225.5 degrees.
  float orientation = TextToFloat(words.Word()) / 10.0f;
  int layer = NextLegacyInt(words);
  TraceLine(trace, line);
  TraceLine(trace, Format("Po %i %i %i %i ", WholeNumber(x), WholeNumber(y), WholeNumber(orientation), layer));
  CurrentPosX = x;
  CurrentPosY = y;
  CurrentOrientation = orientation;
  // CurrentLayer holds the layer number as text at this point; reading a "DA" line later
  // overwrites this shared register with an overlay name or "DIRO".
  CurrentLayer = std::to_string(layer);
  // The module's side is its own layer: copper back (0) or front (15).
  CurrentModuleLayer = layer == 0 ? "BOT" : "TOP";
}

// "T0" (reference) and "T1" (value): nine numbers and letters, the italic
// letter of newer files, then the text. A quoted text is taken whole,
// blanks and all.
void ReadModuleText(std::string_view keyword, KicadWords& words) {
  // Skips the nine fields that precede the text; none of them is kept.
  for (int i = 0; i < 9; ++i) words.Word();
  std::string_view rest = words.Rest();
  while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= 32) rest.remove_prefix(1);
  // The letter is "N" or "I" (italic); older files glue the text to it
  // ("N"C1"").
  if (rest.size() >= 2 && (rest[0] == 'N' || rest[0] == 'I') && (rest[1] == ' ' || rest[1] == '"'))
    rest.remove_prefix(1);
  // The text is read from a fresh word stream over what is left, so a quoted text containing
  // blanks comes back whole without its quotes. For example, "N"C1"" becomes "C1" after the letter
  // is dropped, and the text read is C1.
  KicadWords text_words(rest);
  std::string text = NextLegacyText(text_words, UnquotedWord::kQuotesDropped);
  // "T2" lines also arrive here, but they set neither register.
  if (keyword == "T0") kicad::CurrentDesignator = text;
  else if (keyword == "T1") kicad::CurrentComment = text;
}

// The centre and start point are relative to the module. Both are rotated by the module's
// orientation and then moved to its position. The radius is the distance from centre to start; for
// example, centre (0,0) and start (3,4) give 5. KicadArcAngles turns the start direction and the
// sweep into the start and end angles.
void ReadModuleArc(OutputFile& trace, KicadWords& words) {
  using namespace kicad;
  float cx = NextLegacyLength(words), cy = NextLegacyLength(words);
  float sx = NextLegacyLength(words), sy = NextLegacyLength(words);
  float sweep = TextToFloat(words.Word()) / 10.0f;
  float width = NextLegacyLength(words);
  int layer = NextLegacyInt(words);
  bool is_top = true;
  // This writes the shared CurrentLayer register, not just the arc's own field: an overlay layer
  // gets its overlay name, and every other layer becomes "DIRO".
  if (!OverlayLayer(layer, CurrentLayer, is_top)) CurrentLayer = "DIRO";
  RotateFootprintOffset(cx, cy, CurrentOrientation);
  RotateFootprintOffset(sx, sy, CurrentOrientation);
  // The start direction is measured after the rotation, so the arc's angles turn with the module.
  float a = SegmentAngle(cx, cy, sx, sy);
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = CurrentComponentNumber;
  arc.Layer = CurrentLayer;
  arc.X = cx + CurrentPosX;
  arc.Y = cy + CurrentPosY;
  arc.Radius = std::sqrt((cx - sx) * (cx - sx) + (cy - sy) * (cy - sy));
  KicadArcAngles(a, sweep, arc.StartAngle, arc.EndAngle);
  arc.Width = width;
  arc.is_top = true;
  TraceLine(trace, TraceNumbers("DA", cx, cy, sx, sy, words.Rest()));
}

// A circle is stored as an arc from 0 to 359.999 degrees, and its radius is the distance to the
// given point on the rim. On a layer that is not an overlay, arc.Layer and arc.is_top keep the new
// element's initial values.
void ReadModuleCircle(OutputFile& trace, KicadWords& words) {
  using namespace kicad;
  float cx = NextLegacyLength(words), cy = NextLegacyLength(words);
  float px = NextLegacyLength(words), py = NextLegacyLength(words);
  float width = NextLegacyLength(words);
  int layer = NextLegacyInt(words);
  RotateFootprintOffset(cx, cy, CurrentOrientation);
  RotateFootprintOffset(px, py, CurrentOrientation);
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = CurrentComponentNumber;
  arc.X = cx + CurrentPosX;
  arc.Y = cy + CurrentPosY;
  arc.Radius = std::sqrt((cx - px) * (cx - px) + (cy - py) * (cy - py));
  arc.StartAngle = 0;
  arc.EndAngle = 359.999f;
  arc.Width = width;
  OverlayLayer(layer, arc.Layer, arc.is_top);
  TraceLine(trace, TraceNumbers("DC", cx, cy, px, py, words.Rest()));
}

// A straight outline line, rotated and moved into board coordinates like the arcs, is stored as a
// track; its layer is taken from OverlayLayer.
void ReadModuleSegment(OutputFile& trace, KicadWords& words) {
  using namespace kicad;
  float x1 = NextLegacyLength(words), y1 = NextLegacyLength(words);
  float x2 = NextLegacyLength(words), y2 = NextLegacyLength(words);
  float width = NextLegacyLength(words);
  int layer = NextLegacyInt(words);
  RotateFootprintOffset(x1, y1, CurrentOrientation);
  RotateFootprintOffset(x2, y2, CurrentOrientation);
  T_Track& track = TrackList.emplace_back();
  track.ComponentIndex = 1;
  track.X1 = x1 + CurrentPosX;
  track.Y1 = y1 + CurrentPosY;
  track.X2 = x2 + CurrentPosX;
  track.Y2 = y2 + CurrentPosY;
  track.Width = width;
  OverlayLayer(layer, track.Layer, track.is_top);
  TraceLine(trace, TraceNumbers("DS", x1, y1, x2, y2, words.Rest()));
}

// Sends the same message both to the board text log and to the trace.
void ReportUnexpected(OutputFile& trace, const char* section, std::string_view line) {
  std::string message = Format("Error in %s Line %i Unexpected input %s", section, kicad::LineNumber,
                               std::string(line).c_str());
  LogBoardText(message);
  TraceLine(trace, message);
}

}  // namespace

void ReadKicadModuleLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "Po") {
    ReadModulePosition(trace, line, words);
  } else if (word == "Li") {
    // Keeps the rest of the line, unparsed, as the pattern name.
    kicad::CurrentPattern = std::string(words.Rest());
  } else if (IsTracedModuleWord(word)) {
    // "At SMD", "At VIRTUAL" or both: the module's attributes.
    if (word == "At")
      for (std::string_view flag = words.Word(); !flag.empty(); flag = words.Word())
        if (flag == "SMD") kicad::ModuleMarkedSmd = true;
    TraceLine(trace, line);
  } else if (word == "T0" || word == "T1" || word == "T2") {
    ReadModuleText(word, words);
  } else if (word == "DA") {
    ReadModuleArc(trace, words);
  } else if (word == "DC") {
    ReadModuleCircle(trace, words);
  } else if (word == "DS") {
    ReadModuleSegment(trace, words);
  } else {
    ReportUnexpected(trace, "$MODULE", line);
  }
}

// Board texts are only traced, and nothing is stored. On a "Po" line, five lengths are cut to
// whole numbers and the sixth value, in tenths of a degree, becomes whole degrees; for example 900
// gives 90.
void ReadKicadTextLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "Te") {
    TraceLine(trace, "Te " + std::string(words.Word()));
  } else if (word == "Po") {
    int v[6];
    for (int i = 0; i < 5; ++i) v[i] = WholeNumber(NextLegacyLength(words));
    v[5] = WholeNumber(TextToFloat(words.Word()) / 10.0f);
    TraceLine(trace, Format("Po %i %i %i %i %i %i", v[0], v[1], v[2], v[3], v[4], v[5]));
  } else if (word == "nl") {
    TraceLine(trace, line);
  } else if (word == "De") {
    TraceLine(trace, "De" + std::string(words.Rest()));
  } else {
    ReportUnexpected(trace, "$TEXTPCB", line);
  }
}

// Every line of a target gives one outline corner, at its third and fourth
// value in whole millimetres.
void ReadKicadTargetLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  // Skips the line's first word, whatever it is; the seven values follow it.
  words.Word();
  int v[7];
  for (int i = 0; i < 6; ++i) v[i] = WholeNumber(NextLegacyLength(words));
  v[6] = NextLegacyInt(words);
  TraceLine(trace, Format("Po %i %i %i %i %i %i %i", v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
  CornerList.push_back(T_Corner{static_cast<float>(v[2]), static_cast<float>(v[3])});
}
