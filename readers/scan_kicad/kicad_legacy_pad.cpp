// Pads of a legacy module and the board's drawing segments (outline and
// top overlay).
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_legacy_handlers.h"
#include "readers/scan_kicad/kicad_outline.h"
#include "readers/scan_kicad/kicad_registers.h"

namespace {

// Masks for bit 15, front copper, and bit 0, back copper, of a pad's hexadecimal layer mask.
constexpr unsigned long kFrontCopper = 1ul << 15, kBackCopper = 1ul;

// The pad's copper sides from its layer mask: bit 15 is the front copper,
// bit 0 the back. A mask on neither side keeps the layer read before.
void SetPadLayerFromMask(std::string_view mask_text) {
  // Parses the mask as hexadecimal. Text that is not hexadecimal gives 0, which sets neither side,
  // so the earlier layer stays. For example, "00008001" and "00E0FFFF" have both bits set and give
  // "MUL".
  unsigned long mask = std::strtoul(std::string(mask_text).c_str(), nullptr, 16);
  bool front = (mask & kFrontCopper) != 0, back = (mask & kBackCopper) != 0;
  if (front && back) kicad::CurrentLayer = "MUL";
  else if (front) kicad::CurrentLayer = "TOP";
  else if (back) kicad::CurrentLayer = "BOTTOM";
}

// Reads the pad's name, shape, size and rotation from an "Sh" line into the shared registers. The
// "Po" line needs the size and rotation stored here, so "Sh" must come before it. The two delta
// values are only traced.
void ReadPadShape(OutputFile& trace, KicadWords& words) {
  using namespace kicad;
  CurrentPadName = NextLegacyText(words, UnquotedWord::kQuotesDropped);
  CurrentPadShape = std::string(words.Word());
  CurrentPadSizeX = NextLegacyLength(words);
  CurrentPadSizeY = NextLegacyLength(words);
  int delta_x = NextLegacyInt(words);
  int delta_y = NextLegacyInt(words);
  // Tenths of a degree, the fraction kept.
  CurrentPadRotation = CurrentPadOrientation = TextToFloat(words.Word()) / 10.0f;
  TraceLine(trace, Format("Sh %s %s %i %i %i %i %i", CurrentPadName.c_str(), CurrentPadShape.c_str(),
                          WholeNumber(CurrentPadSizeX), WholeNumber(CurrentPadSizeY), delta_x, delta_y,
                          WholeNumber(CurrentPadOrientation)));
}

// Takes three words in order: the attribute, a second word that is only traced, and the
// hexadecimal layer mask.
void ReadPadAttribute(OutputFile& trace, KicadWords& words) {
  std::string attribute(words.Word());
  std::string second(words.Word());
  std::string mask(words.Word());
  TraceLine(trace, Format("At %s %s %s", attribute.c_str(), second.c_str(), mask.c_str()));
  SetPadLayerFromMask(mask);
  kicad::CurrentPadAttribute = attribute;
  // The module's own pads make it through-hole: a drilled pad, or one on
  // every copper layer.
  if (IsDrilledPadAttribute(attribute) || mask == "00E0FFFF") kicad::ModuleHasPlatedHole = true;
  else if (attribute == "SMD") kicad::ModuleHasSmdPad = true;
}

void ReadPadPosition(OutputFile& trace, KicadWords& words) {
  using namespace kicad;
  CurrentPadX = NextLegacyLength(words);
  CurrentPadY = NextLegacyLength(words);
  // The size is written unturned; a pad turned by a quarter turn lies the
  // other way round on the board. Other angles keep the size as written.
  float turn = std::fmod(std::fmod(CurrentPadOrientation, 360.0f) + 360.0f, 360.0f);
  if (turn == 90.0f || turn == 270.0f) std::swap(CurrentPadSizeX, CurrentPadSizeY);
  TraceLine(trace, Format("Po %i %i", WholeNumber(CurrentPadX), WholeNumber(CurrentPadY)));
}

// Pad lines that are copied to the trace without being read.
bool IsTracedPadWord(std::string_view word) {
  return word == "Le" || word == ".SolderMask" || word == ".SolderPasteRatio" || word == ".LocalClearance" ||
         word == ".ZoneConnection" || word == ".SolderPaste" || word == ".ThermalWidth" || word == ".ThermalGap" ||
         word == "Ne";
}

void ReportDrawSegmentLine(std::string_view line) {
  LogBoardText(
      Format("Error in $DRAWSEGMENT Line %i Unexpected input %s", kicad::LineNumber, std::string(line).c_str()));
}

// Shapes of a drawing segment.
enum { kSegment = 0, kRect = 1, kArc = 2, kCircle = 3 };

// Layers 27 and 28 feed the board outline and layer 15 the top overlay; any other layer returns
// without storing or logging anything. On the outline, shapes other than arc and circle are stored
// as two corners plus a straight track. The "Keepout Tracks" line is written only for segments
// that were stored.
void StoreDrawSegment(int layer, float sweep) {
  using namespace kicad;
  bool outline = layer == 27 || layer == 28;
  if (!outline && layer != 15) return;
  if (outline && SegmentShape == kArc) {
    AddKicadOutlineArc(SegmentX1, SegmentY1, SegmentX2, SegmentY2, sweep, SegmentWidth);
  } else if (outline && SegmentShape == kCircle) {
    AddKicadOutlineCircle(SegmentX1, SegmentY1, SegmentX2, SegmentY2, SegmentWidth);
  } else if (outline) {
    AddKicadOutlineCorner(SegmentX1, SegmentY1);
    AddKicadOutlineCorner(SegmentX2, SegmentY2);
    AddKicadOutlineTrack(SegmentX1, SegmentY1, SegmentX2, SegmentY2, SegmentWidth);
  } else {
    AddKicadTrack(SegmentX1, SegmentY1, SegmentX2, SegmentY2, SegmentWidth, "TOPOVERLAY");
  }
  LogLine(Format("Keepout Tracks: %6.2f, %6.2f, %6.2f, %6.2f", SegmentX1, SegmentY1, SegmentX2, SegmentY2));
}

// The "De" line completes a segment whose points, width and shape were set by the "Po" line before
// it. A "De" without an earlier "Po" therefore stores the previous segment's values, or the zero
// start values.
void ReadDrawSegmentDescription(OutputFile& trace, std::string_view line, KicadWords& words) {
  using namespace kicad;
  int layer = NextLegacyInt(words);
  int type = NextLegacyInt(words);
  // The third value is an arc's sweep in tenths of a degree.
  std::string_view angle = words.Word();
  float sweep = TextToFloat(angle) / 10.0f;
  // The same third word is also converted as a length; that value is used only in the trace line.
  float value1 = LengthToMmKicad(angle, LengthUnit);
  float value2 = NextLegacyLength(words), value3 = NextLegacyLength(words);
  TraceLine(trace, Format("De %i %i %i %i %i ", layer, type, WholeNumber(value1), WholeNumber(value2),
                          WholeNumber(value3)));
  TraceLine(trace, "$EndDRAWSEGMENT");
  // The segment is stored before its shape is checked, so an unknown shape code on layer 27 or 28
  // is still stored as a straight line before the error is reported.
  StoreDrawSegment(layer, sweep);
  int x1 = WholeNumber(SegmentX1), y1 = WholeNumber(SegmentY1), x2 = WholeNumber(SegmentX2),
      y2 = WholeNumber(SegmentY2), width = WholeNumber(SegmentWidth);
  switch (SegmentShape) {
    case kSegment: TraceLine(trace, "$DRAWSEGMENT"); break;
    case kRect:
    case kCircle: TraceLine(trace, Format("DC %i %i %i %i %i %i", x1, y1, x2, y2, width, layer)); break;
    case kArc: TraceLine(trace, Format("Po 0 %i %i %i %i %i %i ", x1, y1, x2, y2, width, layer)); break;
    default:
      ReportDrawSegmentLine(line);
      TraceLine(trace, Format("Error in $DRAWSEGMENT %i Unexpected shape \"%s\"", LineNumber, std::string(line).c_str()));
  }
}

}  // namespace

void ReadKicadPadLine(OutputFile& trace, std::string_view line) {
  using namespace kicad;
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "Sh") {
    ReadPadShape(trace, words);
  } else if (word == "Dr") {
    // The drill is taken as a length in the reader's unit and stored in the shared CurrentDrill
    // register; the line itself is traced as written.
    CurrentDrill = NextLegacyLength(words);
    TraceLine(trace, line);
  } else if (IsTracedPadWord(word)) {
    TraceLine(trace, line);
  } else if (word == "At") {
    ReadPadAttribute(trace, words);
  } else if (word == "Po") {
    ReadPadPosition(trace, words);
  } else {
    std::string message = Format("Error in $PAD Line %i Unexpected input %s", LineNumber, std::string(line).c_str());
    LogBoardText(message);
    TraceLine(trace, message);
  }
}

void ReadKicadDrawSegmentLine(OutputFile& trace, std::string_view line) {
  using namespace kicad;
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "Po") {
    // The shape code comes first and selects how the "De" line stores the segment: 0 line, 1 rect,
    // 2 arc, 3 circle. Each "Po" overwrites all segment registers.
    SegmentShape = NextLegacyInt(words);
    SegmentX1 = NextLegacyLength(words);
    SegmentY1 = NextLegacyLength(words);
    SegmentX2 = NextLegacyLength(words);
    SegmentY2 = NextLegacyLength(words);
    SegmentWidth = NextLegacyLength(words);
    TraceLine(trace, Format("Po %i %i %i %i %i %i", SegmentShape, WholeNumber(SegmentX1), WholeNumber(SegmentY1),
                            WholeNumber(SegmentX2), WholeNumber(SegmentY2), WholeNumber(SegmentWidth)));
  } else if (word == "De") {
    ReadDrawSegmentDescription(trace, line, words);
  } else {
    ReportDrawSegmentLine(line);
  }
}
