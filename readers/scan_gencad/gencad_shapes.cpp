// The $SHAPES section: footprints in their own frame, with their outline
// and their pins. Shapes are kept by name; components name the shape they
// use.
#include <cmath>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/item_budget.h"
#include "readers/scan_gencad/gencad_handlers.h"

namespace gencad {
namespace {

Shape& CurrentShape(GenCADRead& read) { return read.Shapes[read.CurrentPattern]; }

T_Arc& AppendOutlineArc(GenCADRead& read, float xc, float yc, float radius) {
  T_Arc& arc = CurrentShape(read).arcs.emplace_back();
  arc.Pattern = read.CurrentPattern;
  arc.Layer = "TOPOVERLAY";
  arc.X = xc, arc.Y = yc;
  arc.Radius = radius;
  arc.StartAngle = 0, arc.EndAngle = 360;
  return arc;
}

void ReadPin(GenCADRead& read, OutputFile& trace, std::string rest) {
  T_Pin pin;
  pin.Name = NextName(rest);
  pin.PadName = NextName(rest);
  const std::string x = SplitFirstWord(rest);
  const std::string y = SplitFirstWord(rest);
  pin.X = LengthToMm(read, x);
  pin.Y = LengthToMm(read, y);
  pin.Layer = SplitFirstWord(rest);
  pin.is_top = pin.Layer == "TOP";
  pin.Rotation = TextToFloat(SplitFirstWord(rest));
  const int mirror = TextToInt(SplitFirstWord(rest));
  pin.Pattern = read.CurrentPattern;
  const std::string text =
      Format("PIN %s %s %5.2f %5.2f %s %5.2f %i %i", pin.Name.c_str(), pin.PadName.c_str(), pin.X, pin.Y,
             pin.Layer.c_str(), pin.Rotation, mirror, static_cast<int>(CurrentShape(read).pins.size()) + 1);
  AppendGenCADPin(read, std::move(pin));
  LogBoardText(text);
  TraceLine(trace, text);
}

}  // namespace

void AppendGenCADPin(GenCADRead& read, T_Pin pin) {
  // Until the pads are joined after the file, a pin has the stand-in size
  // of a pad that is not found.
  pin.SizeX = pin.SizeY = 5.0f;
  Shape& shape = CurrentShape(read);
  shape.pin_name_items += PlacedItemBudget::CopyCost(pin.Name);
  read.PinList.push_back(std::move(pin));
  shape.pins.push_back(read.PinList.size() - 1);
}

void ReadGenCADShapesLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  float v[6];
  auto take_lengths = [&](int count) {
    for (int i = 0; i < count; ++i) v[i] = LengthToMm(read, SplitFirstWord(rest));
  };
  if (word == "$SHAPES") {
    TraceLine(trace, line);
  } else if (word == "SHAPE") {
    read.CurrentPattern = NextName(rest);
    CurrentShape(read);
  } else if (word == "INSERT") {
    const std::string insert = SplitFirstWord(rest);
    if (insert == "TH") CurrentShape(read).insert = Shape::Insert::ThroughHole;
    if (insert == "SMD") CurrentShape(read).insert = Shape::Insert::SurfaceMount;
  } else if (word == "ATTRIBUTE" || word == "HEIGHT") {
    // Nothing of them is kept.
  } else if (word == "LINE") {
    take_lengths(4);
    LogLine(Format("TOPOVERLAY LAYER: %5.2f %5.2f %5.2f %5.2f)", v[0], v[1], v[2], v[3]));
    // The shape's frame has Y up like the board: no sign changes.
    T_Track& track = CurrentShape(read).lines.emplace_back();
    track.Pattern = read.CurrentPattern;
    track.Layer = "TOPOVERLAY";
    track.X1 = v[0], track.Y1 = v[1], track.X2 = v[2], track.Y2 = v[3];
  } else if (word == "ARC") {
    take_lengths(6);
    TraceLine(trace, Format("ARC %f %f %f %f", v[0], v[1], v[2], v[3]));
    const double dx1 = static_cast<double>(v[0]) - v[4], dy1 = static_cast<double>(v[1]) - v[5];
    T_Arc& arc = AppendOutlineArc(read, v[4], v[5], static_cast<float>(std::hypot(dx1, dy1)));
    // Counter-clockwise from the start point to the end point; the same
    // point twice is a whole circle.
    const float start = static_cast<float>(DirectionOf(dx1, dy1));
    const float end = static_cast<float>(DirectionOf(static_cast<double>(v[2]) - v[4], static_cast<double>(v[3]) - v[5]));
    if (start != end) arc.StartAngle = start, arc.EndAngle = end;
  } else if (word == "CIRCLE") {
    take_lengths(3);
    TraceLine(trace, Format("CIRCLE %i %i %i %i", WholeNumber(v[0]), WholeNumber(v[1]),
                            WholeNumber(v[2]), WholeNumber(2 * v[2])));
    AppendOutlineArc(read, v[0], v[1], v[2]);
  } else if (word == "RECTANGLE") {
    take_lengths(4);
    TraceLine(trace, Format("RECTANGLE %i %i %i %i", WholeNumber(v[0]), WholeNumber(v[1]),
                            WholeNumber(v[2]), WholeNumber(v[3])));
  } else if (word == "PIN") {
    ReadPin(read, trace, rest);
  } else {
    LogBoardText(Format("Error in SHAPE Line %i Unexpected input %s", read.LineNumber, line.c_str()));
  }
}

}  // namespace gencad
