// The lines of a footprint block: "(module" up to KiCad 5, "(footprint"
// from KiCad 6 on (with quoted names and layers, and from KiCad 8 the
// reference and value as "(property" groups). The handler keeps the
// footprint registers, turns the outline into tracks and arcs, and echoes
// what it does not interpret into the trace.
#include <array>
#include <cmath>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "outputs/output_common.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"
#include "readers/scan_kicad/kicad_words.h"

namespace {

float NextLength(KicadWords& words) { return LengthToMmKicad(words.Word(), kicad::LengthUnit); }
float NextLengthToken(KicadWords& words) { return LengthToMmKicad(words.Token(), kicad::LengthUnit); }

bool InsideFootprintDirectly() { return kicad::LineDepth == kicad::ModuleDepth + 1; }

// "(layer" of the footprint itself: its side.
void SetModuleLayer(std::string_view token) {
  if (kicad::IsFrontCopper(token)) kicad::CurrentLayer = "TOP";
  else if (kicad::IsBackCopper(token)) kicad::CurrentLayer = "BOT";
  else if (token == "C1F") kicad::CurrentLayer = "DIRO";
  else {
    LogBoardText(Format("Error in Layer Line %i Unexpected input %s", kicad::LineNumber, std::string(token).c_str()));
    return;
  }
  kicad::CurrentModuleLayer = kicad::CurrentLayer;
}

void ReadModuleHeader(OutputFile& trace, KicadWords& words) {
  if (kicad::ModuleOpen) FinishKicadModule(trace, kicad::CurrentModuleName);
  kicad::ModuleOpen = true;
  kicad::ModuleDepth = kicad::LineDepth;
  kicad::StartKicadModule();
  std::string name = words.Text();
  StripLibraryPrefix(name);
  kicad::CurrentPattern = name;
  kicad::CurrentModuleName = name;
  while (!words.Empty()) {
    std::string_view word = words.Word();
    if (word == "(width" || word == "(status") {
      NextLength(words);
    } else if (IsClosingWord(word) || word == "placed" || word == "locked" || word.empty()) {
    } else if (word == "(tstamp" || word == "(tedit" || word == "(uuid") {
      words.Word();
    } else if (word == "(layer") {
      SetModuleLayer(words.Token());
    } else if (word == "(net") {
      words.Word();
    } else if (word.starts_with('(')) {
      // "(locked yes)" of KiCad 8 on and groups the header does not need.
      words.SkipGroup(word);
    } else {
      break;
    }
  }
}

void ReadModulePosition(OutputFile& trace, KicadWords& words) {
  std::string_view word = words.Word();
  if (word == "(xyz") {
    TraceLine(trace, words.Rest());
    return;
  }
  float x = LengthToMmKicad(word, kicad::LengthUnit);
  float y = NextLength(words);
  // The last word is the angle; its fraction counts (22.5 stays 22.5).
  float orientation = 0;
  while (!words.Empty()) {
    std::string_view angle = words.Word();
    if (!angle.empty()) orientation = TextToFloat(angle);
  }
  kicad::CurrentOrientation = orientation;
  std::string position = "Po ";
  AppendFixed(position, x, 0, 4);
  position += ' ';
  AppendFixed(position, y, 0, 4);
  position += ' ';
  AppendKicadAngle(position, orientation);
  TraceLine(trace, position);
  kicad::CurrentPosX = x;
  kicad::CurrentPosY = y;
}

// Whether a text (quoted or not) stands next, before any group.
bool TextFollows(KicadWords words) {
  const std::string_view next = words.Word();
  return !next.empty() && next[0] != '(' && next[0] != ')';
}

// The text of "(fp_text KIND ...". KiCad 6 writes a locked text as
// (fp_text reference locked "C1" ...): the word "locked" with a text after
// it is a flag, and so is a "(locked yes)" or "(locked no)" group. Without
// a text after it, "locked" is the text itself (a KiCad 5 user text may
// read so).
std::string TakeModuleText(KicadWords& words) {
  for (;;) {
    KicadWords ahead = words;
    const std::string_view word = ahead.Word();
    if (word == "(locked") {
      ahead.SkipGroup(word);
    } else if (word != "locked" || !TextFollows(ahead)) {
      break;
    }
    words = ahead;
  }
  return words.Text();
}

void ReadModuleText(OutputFile& trace, KicadWords& words) {
  std::string_view kind = words.Word();
  std::string text = TakeModuleText(words);
  if (kind == "value") kicad::CurrentComment = std::move(text);
  else if (kind == "reference") kicad::CurrentDesignator = std::move(text);
  TraceLine(trace, words.Rest());
}

// KiCad 8: (property "Reference" "R1" ...), (property "Value" "10k" ...).
void ReadModuleProperty(KicadWords& words) {
  std::string_view key = words.Token();
  if (key == "Reference") kicad::CurrentDesignator = words.Text();
  else if (key == "Value") kicad::CurrentComment = words.Text();
}

enum class Graphic { Line, Arc, Circle };

struct GraphicScan {
  float sx = 0, sy = 0, ex = 0, ey = 0, mx = 0, my = 0, w = 0, a = 0;
  bool has_mid = false;
  // A line's words after the first group it does not know, for the trace.
  std::string_view unread;
  bool has_unread = false;
};

void SetGraphicLayer(std::string_view token) { kicad::CurrentLayer = KicadGraphicLayer(token); }

// The words of a footprint graphic's groups. A graphic has a dozen of
// them and a large board millions of graphics: the word's length picks
// the few it can be.
enum class GraphicWord { Filler, Start, Center, Mid, End, Width, Angle, Layer, TokenGroup, Net, Status, Other };

GraphicWord ClassifyGraphicWord(std::string_view word) {
  if (word.empty() || IsClosingWord(word)) return GraphicWord::Filler;
  if (word[0] != '(') return GraphicWord::Other;
  switch (word.size()) {
    case 1: return GraphicWord::Filler;  // "(" alone
    case 4:
      if (word == "(mid") return GraphicWord::Mid;
      if (word == "(end") return GraphicWord::End;
      if (word == "(net") return GraphicWord::Net;
      break;
    case 5:
      if (word == "(type" || word == "(fill" || word == "(uuid") return GraphicWord::TokenGroup;
      break;
    case 6:
      if (word == "(start") return GraphicWord::Start;
      if (word == "(width") return GraphicWord::Width;
      if (word == "(layer") return GraphicWord::Layer;
      if (word == "(angle") return GraphicWord::Angle;
      break;
    case 7:
      if (word == "(stroke") return GraphicWord::Filler;
      if (word == "(tstamp") return GraphicWord::TokenGroup;
      if (word == "(center") return GraphicWord::Center;
      if (word == "(status") return GraphicWord::Status;
      break;
    default: break;
  }
  return GraphicWord::Other;
}

// A line stops at the first bare word it does not know (the rest goes into
// the trace); an arc or circle passes over such words. The flag "locked"
// and groups no graphic needs ("(locked yes)" of KiCad 8 on) are passed
// over whole by every kind, so the layer after them still counts.
void ScanGraphic(KicadWords& words, Graphic kind, GraphicScan& g) {
  while (!words.Empty()) {
    const std::string_view word = words.Word();
    switch (ClassifyGraphicWord(word)) {
      case GraphicWord::Filler: break;
      case GraphicWord::Center:
        if (kind != Graphic::Circle) {
          if (kind == Graphic::Line) return;
          break;
        }
        [[fallthrough]];
      case GraphicWord::Start:
        g.sx = NextLength(words);
        g.sy = NextLengthToken(words);
        break;
      case GraphicWord::Mid:
        if (kind != Graphic::Arc) {
          if (kind == Graphic::Line) return;
          break;
        }
        g.mx = NextLength(words);
        g.my = NextLengthToken(words);
        g.has_mid = true;
        break;
      case GraphicWord::End:
        g.ex = NextLength(words);
        g.ey = NextLengthToken(words);
        break;
      case GraphicWord::Width: g.w = NextLength(words); break;
      case GraphicWord::Angle: {
        float value = NextLength(words);
        if (kind == Graphic::Arc) g.a = value;
        break;
      }
      case GraphicWord::Layer: SetGraphicLayer(words.Token()); break;
      case GraphicWord::TokenGroup: words.Token(); break;
      case GraphicWord::Net:
        if (kind == Graphic::Line) words.Word();
        break;
      case GraphicWord::Status:
        if (kind == Graphic::Line) NextLength(words);
        break;
      case GraphicWord::Other:
        if (word == "locked") break;
        if (word.starts_with('(')) {
          if (!g.has_unread) g.unread = words.Rest();
          g.has_unread = true;
          words.SkipGroup(word);
          break;
        }
        if (kind == Graphic::Line) return;
        break;
    }
  }
}

bool OnOverlay() { return kicad::CurrentLayer == "TOPOVERLAY" || kicad::CurrentLayer == "BOTTOMOVERLAY"; }

void AddFootprintArc(float cx, float cy, float px, float py, float start, float end, float width, bool is_top) {
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = kicad::CurrentComponentNumber;
  arc.X = cx + kicad::CurrentPosX;
  arc.Y = cy + kicad::CurrentPosY;
  arc.Radius = std::sqrt((cx - px) * (cx - px) + (cy - py) * (cy - py));
  arc.StartAngle = start;
  arc.EndAngle = end;
  arc.Width = width;
  arc.is_top = is_top;
  arc.Layer = kicad::CurrentLayer;
}

// "DS", "DA" or "DC", the two points relative to the footprint ("%6.3f")
// and the part of the line the scan did not read.
void TraceGraphic(OutputFile& trace, const char* kind, const GraphicScan& g, std::string_view rest) {
  static std::string text;
  text.clear();
  text.append(std::string_view(kind));
  for (float value : {g.sx, g.sy, g.ex, g.ey}) {
    text += ' ';
    AppendFixed(text, value, 6, 3);
  }
  text += ' ';
  text += rest;
  TraceLine(trace, text);
}

void ReadModuleGraphic(OutputFile& trace, KicadWords& words, Graphic kind) {
  GraphicScan g;
  ScanGraphic(words, kind, g);
  const std::string_view rest = kind == Graphic::Line && g.has_unread ? g.unread : words.Rest();
  if (kind == Graphic::Arc && g.has_mid) {
    // KiCad 6 on: three points on the arc; turned into KiCad 5's centre,
    // begin point and sweep.
    float cx, cy, bx, by, sweep;
    if (!ArcFromThreePoints(g.sx, g.sy, g.mx, g.my, g.ex, g.ey, cx, cy, bx, by, sweep)) return;
    g.sx = cx;
    g.sy = cy;
    g.ex = bx;
    g.ey = by;
    g.a = sweep;
  }
  RotateFootprintOffset(g.sx, g.sy, kicad::CurrentOrientation);
  RotateFootprintOffset(g.ex, g.ey, kicad::CurrentOrientation);
  if (kind == Graphic::Line) {
    TraceGraphic(trace, "DS", g, rest);
    AddKicadTrack(g.sx + kicad::CurrentPosX, g.sy + kicad::CurrentPosY, g.ex + kicad::CurrentPosX,
                  g.ey + kicad::CurrentPosY, g.w, kicad::CurrentLayer);
    return;
  }
  if (!OnOverlay()) return;
  if (kind == Graphic::Arc) {
    float start, end;
    KicadArcAngles(SegmentAngle(g.sx, g.sy, g.ex, g.ey), g.a, start, end);
    AddFootprintArc(g.sx, g.sy, g.ex, g.ey, start, end, g.w, true);
    TraceGraphic(trace, "DA", g, rest);
  } else {
    AddFootprintArc(g.sx, g.sy, g.ex, g.ey, 0, 359.999f, g.w, false);
    TraceGraphic(trace, "DC", g, rest);
  }
}

// First words echoed into the trace as they are.
constexpr std::array<std::string_view, 13> kEchoedWords = {
    "(path", "(model", "(net", "(scale", "(rotate", "(solder_mask_margin", "(descr", "(clearance", "(effects",
    "(die_length", "(solder_paste_margin", "(solder_paste_ratio", "(offset"};

// Lines of KiCad 6 to 8 footprints that carry nothing the program uses:
// time stamps, sheet names, polygon and stroke lines, zone and net-tie
// settings, private layers, embedded fonts.
constexpr std::array<std::string_view, 24> kDroppedWords = {
    "(tstamp", "(tedit", "(uuid", "(sheetname", "(sheetfile", "(stroke", "(width", "(type", "(fill", "(pts",
    "(zone_connect", "(thermal_width", "(thermal_gap", "(net_tie_pad_groups", "(private_layers", "(embedded_fonts",
    "(fp_rect", "(fp_curve", "(zone", "(keepout", "(hide", "(unlocked", "(autoplace_cost90",
    "(solder_paste_margin_ratio"};

template <size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  for (std::string_view w : words)
    if (word == w) return true;
  return false;
}

}  // namespace

const SharedText& KicadGraphicLayer(std::string_view token) {
  static const SharedText top = "TOPOVERLAY", bottom = "BOTTOMOVERLAY", keepout = "KEEPOUT", other = "DIRO";
  if (token == "F.SilkS" || token == "Dwgs.User") return top;
  if (token == "B.SilkS") return bottom;
  if (token == "Edge.Cuts") return keepout;
  return other;
}

void AppendKicadAngle(std::string& text, float degrees) {
  if (degrees == std::trunc(degrees) && std::fabs(degrees) < 1e6f && !(degrees == 0 && std::signbit(degrees))) {
    text += std::to_string(static_cast<int>(degrees));
    return;
  }
  text += Format("%g", degrees);
}

void AddKicadTrack(float x1, float y1, float x2, float y2, float width, const SharedText& layer) {
  T_Track& track = TrackList.emplace_back();
  track.ComponentIndex = 1;
  track.X1 = x1;
  track.Y1 = y1;
  track.X2 = x2;
  track.Y2 = y2;
  track.Width = width;
  track.is_top = false;
  track.Layer = layer;
}

void ReadKicadSexprModuleLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  // KiCad 8 writes "(locked yes)" on a line of its own; a tool that joins
  // the next group onto it ("(locked yes) (layer "F.Cu")") leaves that
  // group to be read as if it began the line.
  while (word == "(locked") {
    words.SkipGroup(word);
    word = words.Word();
  }
  if (word == "(module" || word == "(footprint") {
    ReadModuleHeader(trace, words);
  } else if (word == ")" || word.empty()) {
  } else if (!kicad::ModuleOpen) {
    // Outside any footprint (after the last one closed): nothing to keep.
    LogBoardText(Format("Error in $MODULE Line %i Unexpected input %s", kicad::LineNumber, std::string(line).c_str()));
    TraceLine(trace, Format("Error in $MODULE Line %i Unexpected input %s", kicad::LineNumber, std::string(line).c_str()));
  } else if (word == "(fp_line") {
    // The outline lines come first: a footprint has more of them than of
    // anything else.
    ReadModuleGraphic(trace, words, Graphic::Line);
  } else if (word == "(at") {
    // A position deeper inside (a KiCad 8 group spread over lines) is not
    // the footprint's.
    if (InsideFootprintDirectly()) ReadModulePosition(trace, words);
  } else if (word == "(layer") {
    if (InsideFootprintDirectly()) SetModuleLayer(words.Token());
  } else if (word == "(fp_text") {
    ReadModuleText(trace, words);
  } else if (word == "(property") {
    ReadModuleProperty(words);
  } else if (word == "(tags" || word == "(autoplace_cost180") {
    words.Token();
  } else if (word == "(attr") {
    // "(attr smd)", from KiCad 6 on with flags after it ("(attr smd
    // exclude_from_bom)").
    if (words.Token() == "smd" && InsideFootprintDirectly()) kicad::ModuleMarkedSmd = true;
  } else if (IsOneOf(word, kEchoedWords)) {
    TraceLine(trace, words.Rest());
  } else if (word == "(fp_arc") {
    ReadModuleGraphic(trace, words, Graphic::Arc);
  } else if (word == "(fp_circle") {
    ReadModuleGraphic(trace, words, Graphic::Circle);
  } else if (word == "(fp_poly" || word == "(xy") {
    TraceLine(trace, line);
  } else if (IsOneOf(word, kDroppedWords)) {
  } else {
    std::string message = Format("Error in $MODULE Line %i Unexpected input %s", kicad::LineNumber, std::string(line).c_str());
    LogBoardText(message);
    TraceLine(trace, message);
  }
}
