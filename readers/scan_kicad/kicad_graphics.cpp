// Board graphics, tracks, vias and texts. Of these only the outline
// matters: graphics on Edge.Cuts become "KEEPOUT" tracks and arcs and add
// their points to the corner list, from which the reader takes the board's
// origin and size. Everything else is read and dropped; polygons have a
// reader of their own (kicad_polygon.h).
#include <algorithm>
#include <cmath>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_outline.h"
#include "readers/scan_kicad/kicad_registers.h"
#include "readers/scan_kicad/kicad_words.h"

namespace {

enum class Shape { Segment, Arc, Circle, Rect };

struct GraphicScan {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // start (arc/circle: centre), end
  float mid_x = 0, mid_y = 0;
  bool has_mid = false;
  float width = 0, angle = 0;
  bool on_outline = false;
};

float NextLength(KicadWords& words) { return LengthToMmKicad(words.Word(), kicad::LengthUnit); }

void ScanShape(KicadWords& words, Shape shape, GraphicScan& g) {
  while (!words.Empty()) {
    std::string_view word = words.Word();
    if (word == "(start") {
      g.x1 = NextLength(words);
      g.y1 = NextLength(words);
    } else if (word == "(center" && shape == Shape::Circle) {
      // Every KiCad version writes a circle's centre as "(center".
      g.x1 = NextLength(words);
      g.y1 = NextLength(words);
    } else if (word == "(mid" && shape == Shape::Arc) {
      g.mid_x = NextLength(words);
      g.mid_y = NextLength(words);
      g.has_mid = true;
    } else if (word == "(end") {
      g.x2 = NextLength(words);
      g.y2 = NextLength(words);
    } else if (word == "(width") {
      g.width = NextLength(words);
    } else if (word == "(angle") {
      float value = NextLength(words);
      if (shape == Shape::Arc) g.angle = value;
    } else if (word == "(layer") {
      g.on_outline = words.Token() == "Edge.Cuts";
    } else if (word == "(net") {
      words.Word();
    } else if (word == "(status") {
      NextLength(words);
    } else if (word == "(stroke" || IsClosingWord(word) || word.empty()) {
      // KiCad 6 on puts the width in a "(stroke" group; its words follow.
    } else if (word == "(type" || word == "(fill" || word == "(tstamp" || word == "(uuid") {
      words.Token();
    } else if (word == "locked") {
      // KiCad 6 and 7 mark a locked item with this word after its keyword.
    } else if (word.starts_with('(')) {
      // Any other group ("(locked yes)" of KiCad 8 on, a newer editor's
      // additions) is passed over whole: the groups after it (the layer)
      // still belong to the item.
      words.SkipGroup(word);
    } else {
      break;
    }
  }
}

// The points where an outline arc reaches furthest left, right, up or down
// lie between its ends: a round board or a board with rounded ends reaches
// beyond every corner its lines give. The arc runs from begin_angle over
// sweep degrees in the file's own angle sense; its end point and every
// quarter point it passes become outline points. The end is where the
// sweep ends, whichever way it turns: an arc turning back (a negative
// sweep) ends before its beginning.
void AddArcExtremes(float cx, float cy, float radius, double begin_angle, double sweep) {
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  if (!std::isfinite(begin_angle) || !std::isfinite(sweep) || !std::isfinite(radius)) return;
  const double arc_end = begin_angle + std::clamp(sweep, -360.0, 360.0);
  AddKicadOutlineCorner(cx + radius * static_cast<float>(std::cos(arc_end * kDegree)),
                        cy + radius * static_cast<float>(std::sin(arc_end * kDegree)));
  for (const T_Corner& point : ArcQuarterPoints(cx, cy, radius, begin_angle, sweep))
    AddKicadOutlineCorner(point.X, point.Y);
}

void AddOutlineArc(float x, float y, float radius, float start, float end, float width) {
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = 1;
  arc.Layer = "KEEPOUT";
  arc.is_top = false;
  arc.Width = width;
  arc.X = x;
  arc.Y = y;
  arc.Radius = radius;
  arc.StartAngle = start;
  arc.EndAngle = end;
}

// The outline arc beginning in direction s (file frame) over sweep degrees.
void AddOutlineArcTurning(float x, float y, float radius, float s, float sweep, float width) {
  float start, end;
  KicadArcAngles(s, sweep, start, end);
  AddOutlineArc(x, y, radius, start, end, width);
}

void CompleteShape(OutputFile& trace, Shape shape, GraphicScan& g) {
  TraceLine(trace, "");
  if (!g.on_outline) return;
  if (shape == Shape::Arc && g.has_mid) {
    AddKicadOutlineArcThroughPoints(g.x1, g.y1, g.mid_x, g.mid_y, g.x2, g.y2, g.width);
  } else if (shape == Shape::Rect) {
    AddKicadOutlineCorner(g.x1, g.y1);
    AddKicadOutlineCorner(g.x2, g.y2);
    AddKicadOutlineTrack(g.x1, g.y1, g.x2, g.y1, g.width);
    AddKicadOutlineTrack(g.x2, g.y1, g.x2, g.y2, g.width);
    AddKicadOutlineTrack(g.x2, g.y2, g.x1, g.y2, g.width);
    AddKicadOutlineTrack(g.x1, g.y2, g.x1, g.y1, g.width);
  } else if (shape == Shape::Segment) {
    AddKicadOutlineCorner(g.x1, g.y1);
    AddKicadOutlineCorner(g.x2, g.y2);
    AddKicadOutlineTrack(g.x1, g.y1, g.x2, g.y2, g.width);
  } else if (shape == Shape::Arc) {
    AddKicadOutlineArc(g.x1, g.y1, g.x2, g.y2, g.angle, g.width);
  } else {
    AddKicadOutlineCircle(g.x1, g.y1, g.x2, g.y2, g.width);
  }
  LogLine(Format("Keepout Tracks: %6.2f, %6.2f, %6.2f, %6.2f", g.x1, g.y1, g.x2, g.y2));
}

void ScanVia(KicadWords& words) {
  while (!words.Empty()) {
    std::string_view word = words.Word();
    if (word == "(at") {
      words.Word();
      words.Word();
    } else if (word == "(drill" || word == "(size" || word == "(net" || word == "(status") {
      words.Word();
    } else if (word == "locked") {
    } else if (word == "(layers") {
      return;
    } else {
      break;
    }
  }
}

}  // namespace

void AddKicadOutlineCorner(float x, float y) { CornerList.push_back(T_Corner{x, y}); }

void AddKicadOutlineTrack(float x1, float y1, float x2, float y2, float width) {
  AddKicadTrack(x1, y1, x2, y2, width, "KEEPOUT");
}

// KiCad 6 on: start, mid and end lie on the arc. Its two ends are outline
// points; the centre may lie outside the board (a notch).
void AddKicadOutlineArcThroughPoints(float sx, float sy, float mx, float my, float ex, float ey, float width) {
  float cx, cy, bx, by, sweep;
  AddKicadOutlineCorner(sx, sy);
  AddKicadOutlineCorner(ex, ey);
  if (!ArcFromThreePoints(sx, sy, mx, my, ex, ey, cx, cy, bx, by, sweep)) {
    AddKicadOutlineTrack(sx, sy, ex, ey, width);
    return;
  }
  float radius = std::sqrt((cx - bx) * (cx - bx) + (cy - by) * (cy - by));
  AddOutlineArcTurning(cx, cy, radius, SegmentAngle(cx, cy, bx, by), sweep, width);
  AddArcExtremes(cx, cy, radius, std::atan2(by - cy, bx - cx) * 180.0 / 3.14159265358979323846, sweep);
}

// The centre is no outline point: a notch or a long gentle curve has its
// centre off the board (ferris_base_5.1.6 grew by 262 mm to an arc centred
// far below it), and the outline KiCad draws never reaches it.
void AddKicadOutlineArc(float cx, float cy, float sx, float sy, float sweep, float width) {
  AddKicadOutlineCorner(sx, sy);
  float radius = std::sqrt((cx - sx) * (cx - sx) + (cy - sy) * (cy - sy));
  AddOutlineArcTurning(cx, cy, radius, SegmentAngle(cx, cy, sx, sy), sweep, width);
  AddArcExtremes(cx, cy, radius, std::atan2(sy - cy, sx - cx) * 180.0 / 3.14159265358979323846, sweep);
}

void AddKicadOutlineCircle(float cx, float cy, float px, float py, float width) {
  float radius = std::sqrt((cx - px) * (cx - px) + (cy - py) * (cy - py));
  AddOutlineArc(cx, cy, radius, 0, 360, width);
  AddArcExtremes(cx, cy, radius, 0, 360);
}

void ReadKicadSexprGraphicLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  Shape shape;
  if (word == "(segment" || word == "(gr_line") {
    shape = Shape::Segment;
  } else if (word == "(gr_arc") {
    shape = Shape::Arc;
  } else if (word == "(gr_circle") {
    shape = Shape::Circle;
  } else if (word == "(gr_rect") {
    shape = Shape::Rect;
  } else if (word == "(via") {
    ScanVia(words);
    return;
  } else if (word == "(" || word == ")" || word.empty()) {
    return;
  } else if (word == "(arc" || word == "(gr_poly" || word == "(gr_curve" || word == "(pts" || word == "(xy" ||
             word == "(stroke" || word == "(width" || word == "(type" || word == "(fill" || word == "(layer" ||
             word == "(tstamp" || word == "(uuid" || word == "(net" || word == "(locked" || word == "(start" ||
             word == "(end") {
    // Copper arcs and polygons of KiCad 6 on, and the lines of their groups.
    return;
  } else {
    LogBoardText(
        Format("Error in $SEGMENT Line %i Unexpected attribute %s", kicad::LineNumber, std::string(line).c_str()));
    return;
  }
  GraphicScan scan;
  ScanShape(words, shape, scan);
  CompleteShape(trace, shape, scan);
}

void ReadKicadSexprTextLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "(gr_text") {
    // The text itself, then its position and layer; the effects of a text
    // folded onto this line end the scan. Nothing is kept.
    words.Token();
    while (!words.Empty()) {
      std::string_view element = words.Word();
      if (element == "(at") {
        NextLength(words);
        NextLength(words);
      } else if (element == "(angle") {
        NextLength(words);
      } else if (element == "(layer") {
        words.Word();
      } else if (!IsClosingWord(element)) {
        break;
      }
    }
  } else if (word == "(effects") {
    if (words.Word() != "(font") return;
    // A text's justification and font layer say nothing about footprints;
    // they stay out of the layer register.
    while (!words.Empty()) {
      std::string_view element = words.Word();
      if (element == "(size") {
        NextLength(words);
        NextLength(words);
      } else if (element == "(thickness" || element == "(layer" || element == "(justify" || element == "(tstamp") {
        words.Word();
      } else {
        break;
      }
    }
    TraceLine(trace, "");
  } else if (word == ")") {
    kicad::ReaderState = kStateOutside;
  } else {
    std::string message = Format("Error in $GR_TEXT Line %i Unexpected input %s", kicad::LineNumber, std::string(line).c_str());
    LogBoardText(message);
    TraceLine(trace, message);
  }
}
