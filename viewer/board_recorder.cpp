/*
 * Records the board's global lists into a BoardPicture: the board box, then pads, tracks, arcs,
 * fiducial marks and component marks, each shape going through one Recorder that stamps it with
 * the pen and fill in force. Colours carry over from item to item, so a layer that matches no
 * branch keeps whatever colour the item before it left, and the resets to the top colour between
 * the lists decide where each list starts. Rectangular pads also write a line to the pad view file
 * when one is given. The grid index is built once, after the last primitive.
 */
#include "viewer/board_recorder.h"

#include <cmath>
#include <string_view>

#include "model/c_format.h"
#include "model/globals.h"
#include "model/saturating_cast.h"
#include "model/text_file.h"
#include "viewer/board_fields.h"

// 39.37 turns millimetres into thousandths of an inch: 2.54 mm gives 99.9998, held as 99.
int32_t PictureUnits(double mm) { return SaturatedCast<int32_t>(mm * 39.37); }

namespace {

using Kind = PrimitiveKind;

// The recording canvas: one pen colour and one fill colour in force.
class Recorder {
 public:
  // Keeps a reference, so the picture must outlive the recorder.
  explicit Recorder(BoardPicture& picture) : picture_(picture) {}
  Rgb pen, fill;
  void PenAndFill(Rgb colour) { pen = fill = colour; }

  // Ends come in as 64 bits so callers' small offsets cannot overflow; Clip holds each within
  // int32.
  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) { Add(Shape(Kind::Line, Clip(x1), Clip(y1), Clip(x2), Clip(y2))); }
  void FillRect(int32_t l, int32_t t, int32_t r, int32_t b) { Add(Shape(Kind::FillRect, l, t, r, b)); }
  void RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t corner) {
    Primitive p = Shape(Kind::RoundRect, l, t, r, b);
    p.Corner = corner;
    Add(p);
  }
  // A dot keeps its pen width in Corner and repeats its point in both corners.
  void Dot(int64_t x, int64_t y, int32_t width) {
    Primitive p = Shape(Kind::Dot, Clip(x), Clip(y), Clip(x), Clip(y));
    p.Corner = width;
    Add(p);
  }
  void Arc(int32_t cx, int32_t cy, int32_t r, float start, float span) {
    // The centre fills both corners; the radius rides in Corner.
    Primitive p = Shape(Kind::Arc, cx, cy, cx, cy);
    p.Corner = r;
    p.StartAngle = start;
    p.SpanAngle = span;
    Add(p);
  }
  // Labels are written in the window text colour on the fill in force.
  void Text(int64_t x, int64_t y, const std::string& text) {
    // Pushed directly rather than through Add, because a label takes the window text colour, not
    // the pen in force. The index is taken before the push, so it names the string about to be
    // added.
    Primitive p = Shape(Kind::Text, Clip(x), Clip(y), Clip(x), Clip(y));
    p.TextIndex = static_cast<uint32_t>(picture_.Texts.size());
    picture_.Texts.push_back(text);
    p.Pen = colours::WindowText;
    p.Fill = fill;
    picture_.Primitives.push_back(p);
  }

 private:
  static Primitive Shape(Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Primitive p;
    p.Kind = kind;
    p.X1 = x1;
    p.Y1 = y1;
    p.X2 = x2;
    p.Y2 = y2;
    return p;
  }
  static int32_t Clip(int64_t value) { return SaturatedCast<int32_t>(static_cast<double>(value)); }
  void Add(Primitive p) {
    p.Pen = pen;
    p.Fill = fill;
    picture_.Primitives.push_back(p);
  }
  BoardPicture& picture_;
};

bool IsBottom(std::string_view layer) { return layer == "BOT" || layer == "BOTTOM"; }
bool IsMultilayer(std::string_view layer) { return layer == "MUL" || layer == "MULTILAYER"; }

// Pads and components by the component-type choice.
bool SkipPart(int filter, bool through_hole, bool top) {
  // 1 drops through-hole parts, 2 keeps only top surface-mount ones, 3 and 5 keep only bottom
  // surface-mount ones, 4 keeps only through-hole ones, and 0 or any other value keeps all.
  switch (filter) {
    case 1: return through_hole;
    case 2: return through_hole || !top;
    case 3:
    case 5: return through_hole || top;
    case 4: return !through_hole;
    default: return false;
  }
}

bool SkipTrack(int filter, const T_Track& track) {
  const std::string_view layer = LayerOf(track);
  const bool through_hole = IsThroughHole(track), top = IsTop(track);
  // Tracks follow their own rule: 2 drops bottom-overlay lines unless marked through-hole and top,
  // 3 and 5 drop top-overlay lines unless marked through-hole and not top, 4 drops every line not
  // marked through-hole.
  switch (filter) {
    case 1: return through_hole && IsMultilayer(layer);
    case 2: return layer == "BOTTOMOVERLAY" && (!through_hole || !top);
    case 3:
    case 5: return layer == "TOPOVERLAY" && (!through_hole || top);
    case 4: return !through_hole;
    default: return false;
  }
}

struct PadBox {
  int32_t hx = 0, hy = 0, l = 0, t = 0, r = 0, b = 0;
};

PadBox PadRectangle(const T_Pad& pad) {
  PadBox box;
  float size_x = pad.SizeX, size_y = pad.SizeY;
  // Other angles keep the unrotated sizes.
  if (pad.Rotation == 90 || pad.Rotation == 270) std::swap(size_x, size_y);
  // Half sizes in picture units: a 1.6 mm side gives 31.496, held as 31.
  box.hx = SaturatedCast<int32_t>(size_x * 39.37 * 0.5);
  box.hy = SaturatedCast<int32_t>(size_y * 39.37 * 0.5);
  const double u = pad.X * 39.37, v = pad.Y * 39.37;
  // X is negated after the half size is taken: X 10 mm, hx 31 gives l = -362 and r = -424, so l is
  // the larger number.
  box.l = SaturatedCast<int32_t>(-std::trunc(u - box.hx));
  box.t = SaturatedCast<int32_t>(v - box.hy);
  box.r = SaturatedCast<int32_t>(-std::trunc(u + box.hx));
  box.b = SaturatedCast<int32_t>(v + box.hy);
  return box;
}

void RecordPad(Recorder& rec, const T_Pad& pad, const RecordOptions& options, OutputFile* pad_view) {
  const LayerColourTable& lc = options.LayerColours;
  const PadBox box = PadRectangle(pad);
  const std::string_view layer = LayerOf(pad);
  if (pad.Shape == "RECTANGLE") {
    // A layer matching no branch keeps the colours of the previous item.
    if (layer == "TOP") rec.PenAndFill(lc[0]);
    else if (IsBottom(layer)) rec.PenAndFill(lc[1]);
    else if (IsMultilayer(layer)) rec.PenAndFill(colours::Gray);
    rec.FillRect(box.l, box.t, box.r, box.b);
    if (pad_view)
      pad_view->Write(FastFormat("pGMetaCanvas->FillRect:%i %i %i %i\n", box.l, box.t, box.r, box.b));
  } else if (pad.Shape == "ROUND" || pad.Shape == "OCTAGONAL") {
    // Unlike the rectangle branch, unmatched layers here fall back to the top colour.
    rec.PenAndFill(lc[0]);
    if (layer == "HOLE") rec.PenAndFill(lc[7]);
    else if (layer == "TOP") rec.PenAndFill(lc[0]);
    else if (layer == "TOPOVERLAY") rec.PenAndFill(lc[2]);
    else if (IsBottom(layer)) rec.PenAndFill(lc[1]);
    else if (layer == "BOTTOMOVERLAY") rec.PenAndFill(lc[3]);
    else if (IsMultilayer(layer)) rec.PenAndFill(lc[6]);
    // Twice the smaller half size is the pad's smaller side, so that end is fully round: hx 31, hy
    // 20 gives 40.
    const int64_t corner = 2 * static_cast<int64_t>(box.hx > box.hy ? box.hy : box.hx);
    rec.RoundRect(box.l, box.t, box.r, box.b, SaturatedCast<int32_t>(static_cast<double>(corner)));
  }
  // The label: the first pad's name at its centre with a green dot, the
  // others a little off the centre.
  rec.pen = colours::Green;
  // Since l is -(u - hx) cut, l - hx lands on about -u, the pad's negated centre, and t + hy on
  // its centre Y.
  const int64_t cx = static_cast<int64_t>(box.l) - box.hx, cy = static_cast<int64_t>(box.t) + box.hy;
  if (pad.Name == "1") {
    rec.Text(cx, cy, pad.Name);
    rec.Dot(cx, cy, 10);
  } else {
    rec.pen = colours::Tooltip;
    // At 96 pixels per inch the offset is 96/20 = 4 and 96/7 = 13 units in integer division.
    rec.Text(cx + options.LogPixelsX / 20, cy + options.LogPixelsY / 7, pad.Name);
  }
}

void RecordTrack(Recorder& rec, const T_Track& track, const LayerColourTable& lc) {
  const std::string_view layer = LayerOf(track);
  // Unmatched layers keep the colours left by the previous track or pad.
  if (layer == "DIMENSION") rec.PenAndFill(colours::Yellow);
  else if (layer == "DIRO") rec.PenAndFill(colours::Green);
  else if (layer == "TOPOVERLAY") rec.PenAndFill(lc[2]);
  else if (layer == "BOTTOMOVERLAY") rec.PenAndFill(lc[3]);
  else if (layer == "KEEPOUT") rec.PenAndFill(colours::Teal);
  else if (layer == "TOP" || layer == "SIGN1") rec.PenAndFill(lc[0]);
  rec.Line(-PictureUnits(track.X1), PictureUnits(track.Y1), -PictureUnits(track.X2), PictureUnits(track.Y2));
}

void RecordArc(Recorder& rec, const T_Arc& arc, const LayerColourTable& lc) {
  const std::string_view layer = LayerOf(arc);
  if (layer == "TOP" || layer == "SIGN1") rec.PenAndFill(lc[0]);
  else if (layer == "BOTTOMOVERLAY") rec.PenAndFill(lc[3]);
  else if (layer == "TOPOVERLAY") rec.PenAndFill(lc[2]);
  // From the start angle counterclockwise to the end; equal angles are a
  // whole circle, as the platform's arc between one point and itself.
  double span = std::fmod(static_cast<double>(arc.EndAngle) - arc.StartAngle, 360.0);
  // Start 300, end 30: fmod gives -270, raised to 90; equal angles give 0, raised to 360. NaN
  // fails the test, stays NaN and becomes 0 below.
  if (!(span > 0)) span += 360.0;
  if (!std::isfinite(span)) span = 0;
  // X is negated before conversion, as for every other X.
  rec.Arc(PictureUnits(-arc.X), PictureUnits(arc.Y), PictureUnits(arc.Radius), arc.StartAngle, static_cast<float>(span));
}

void RecordMark(Recorder& rec, const T_Component& part, bool corner_mark) {
  const int64_t cx = PictureUnits(-part.MidX), cy = PictureUnits(part.MidY);
  rec.PenAndFill(colours::Tooltip);
  // The designator is written first, while the tooltip fill is in force as its background.
  rec.Text(cx - 10, cy + 25, part.Designator);
  rec.pen = colours::Green;
  const std::string_view layer = LayerOf(part);
  // Only TOP and BOT return the pen to the tooltip colour; the cross of other layers stays green.
  if (layer == "TOP" || layer == "BOT") rec.PenAndFill(colours::Tooltip);
  const float rotation = part.Rotation;
  // Rotations compare exactly: the four upright ones get a plus, any other angle an X.
  const bool upright = rotation == 270 || rotation == 0 || rotation == 90 || rotation == 180;
  if (upright) {
    rec.Line(cx - 20, cy, cx + 20, cy);
    rec.Line(cx, cy - 20, cx, cy + 20);
  } else {
    rec.Line(cx - 20, cy - 20, cx + 20, cy + 20);
    rec.Line(cx - 20, cy + 20, cx + 20, cy - 20);
  }
  // Direction: two strokes meeting at a tip 20 units from the centre.
  struct Tip {
    float rotation;
    int ax, ay, bx, by, tx, ty;
  };
  // Each row holds a rotation, two stroke starts and their shared tip: rotation 0 runs from (10,
  // 10) and (-10, 10) to (0, 20).
  static constexpr Tip kTips[] = {
      {270, -10, 10, -10, -10, -20, 0},
      {0, 10, 10, -10, 10, 0, 20},
      {90, 10, 10, 10, -10, 20, 0},
      {180, 10, -10, -10, -10, 0, -20},
  };
  for (const Tip& tip : kTips) {
    if (rotation != tip.rotation) continue;
    rec.Line(cx + tip.ax, cy + tip.ay, cx + tip.tx, cy + tip.ty);
    rec.Line(cx + tip.bx, cy + tip.by, cx + tip.tx, cy + tip.ty);
  }
  // Fiducials pass false and stop after the tip.
  if (!corner_mark) return;
  // Diagonal rotations: two strokes from one corner, in a colour of their own.
  struct Corner {
    float rotation;
    Rgb pen;
    int x, y, ax, ay, bx, by;
  };
  static constexpr Corner kCorners[] = {
      {315, colours::Teal, 20, -20, 0, -20, 20, 0},
      {225, colours::Yellow, -20, -20, 0, -20, -20, 0},
      {45, colours::Red, -20, 20, -20, 0, 0, 20},
      {135, colours::Purple, -20, -20, -20, 0, 0, -20},
  };
  for (const Corner& c : kCorners) {
    if (rotation != c.rotation) continue;
    // The pen stays in force after the mark, for whatever is recorded next.
    rec.pen = c.pen;
    rec.Line(cx + c.x, cy + c.y, cx + c.ax, cy + c.ay);
    rec.Line(cx + c.x, cy + c.y, cx + c.bx, cy + c.by);
  }
}

}  // namespace

std::shared_ptr<BoardPicture> RecordBoard(const RecordOptions& options, OutputFile* pad_view) {
  auto picture = std::make_shared<BoardPicture>();
  Recorder rec(*picture);
  const LayerColourTable& lc = options.LayerColours;

  // The board box, one unit inside its corners.
  const int64_t ul = PictureUnits(-PanelSettings.BoardBottomLeftX), ur = PictureUnits(-PanelSettings.BoardSizeX);
  const int64_t vb = PictureUnits(PanelSettings.BoardBottomLeftY), vt = PictureUnits(PanelSettings.BoardSizeY);
  // Only the pen changes; the box's lines take the default fill.
  rec.pen = colours::Purple;
  rec.Line(ul + 1, vb + 1, ul + 1, vt + 1);
  rec.Line(ul + 1, vt + 1, ur + 1, vt + 1);
  rec.Line(ur + 1, vt + 1, ur + 1, vb + 1);
  rec.Line(ur + 1, vb + 1, ul + 1, vb + 1);

  // The pads start from the top colour, as the rectangle branch keeps it for unmatched layers.
  rec.pen = lc[0];
  rec.fill = lc[0];
  if (pad_view) pad_view->Write("#Pad View File\n");

  for (const T_Pad& pad : PadList)
    if (!SkipPart(options.Filter, pad.is_throughhole, pad.is_top)) RecordPad(rec, pad, options, pad_view);
  // Reset so tracks on unmatched layers take the top colour rather than the last pad's.
  rec.PenAndFill(lc[0]);

  for (const T_Track& track : TrackList)
    if (!SkipTrack(options.Filter, track)) RecordTrack(rec, track, lc);
  rec.PenAndFill(lc[0]);

  // Arcs and fiducials pass no filter.
  for (const T_Arc& arc : ArcList) RecordArc(rec, arc, lc);
  for (const T_Component& fiducial : FiducialList) RecordMark(rec, fiducial, false);
  for (const T_Component& part : ComponentList)
    if (!SkipPart(options.Filter, part.is_throughhole, part.is_top)) RecordMark(rec, part, true);

  // Built after the last primitive, so the grid sees every one.
  picture->BuildIndex();
  return picture;
}
