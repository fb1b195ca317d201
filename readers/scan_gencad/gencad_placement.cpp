// After the last line: the pins are joined to their pad stacks and pads,
// every component takes its comment, side and mount type from the library
// and its shape is placed on the board; then the board is moved to its
// outline. Joins go by name through maps, so a large board stays linear.
#include <cmath>
#include <utility>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/geometry.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/item_budget.h"
#include "readers/scan_gencad/gencad_handlers.h"

namespace gencad {

int WholeNumber(float value) { return WholeDegrees(value); }

double DirectionOf(double dx, double dy) {
  const double angle = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
  return angle < 0 ? angle + 360.0 : angle;
}

namespace {

// Where a pin's pad sits inside the pin: the centre of the pad it names.
struct PinPad {
  float centre_x = 0, centre_y = 0;
};

// A pin names a pad stack (KiCad: PIN "1" PAD5 -> PADSTACK PAD5 -> PAD P5)
// or, failing that, a pad. The pad gives the size and shape; a drill of
// the stack or of the pad makes the pin a through-hole pin on every layer.
PinPad ResolvePin(GenCADRead& read, T_Pin& pin) {
  PinPad where;
  std::string pad_name = pin.PadName;
  T_PadStack* stack = nullptr;
  if (auto found = read.PadStackByName.find(pin.PadName); found != read.PadStackByName.end()) {
    stack = &read.PadStackList[found->second];
    pad_name = stack->PadName;
  }
  float drill = stack ? stack->Holesize : 0;
  if (auto found = read.PadByName.find(pad_name); found != read.PadByName.end()) {
    const T_Pad& pad = read.PackagePadList[found->second];
    pin.SizeX = pad.SizeX, pin.SizeY = pad.SizeY;
    pin.Shape = pad.Shape;
    pin.Matched = true;
    where.centre_x = pad.X + pad.SizeX / 2;
    where.centre_y = pad.Y + pad.SizeY / 2;
    if (stack) {
      stack->OffsetX = pad.X, stack->OffsetY = pad.Y;
      stack->SizeX = pad.SizeX, stack->SizeY = pad.SizeY;
      stack->Shape = pad.Shape;
    }
    drill = std::max(drill, pad.Holesize);
  }
  pin.Holesize = drill;
  pin.is_throughhole = drill > 0;
  if (pin.is_throughhole) {
    pin.Layer = "MUL";
  } else if (stack && (stack->Layer == "TOP" || stack->Layer == "BOTTOM")) {
    pin.Layer = stack->Layer;
  }
  pin.is_top = pin.Layer == "TOP";
  return where;
}

// Shape frame to board: mirrors first (MIRRORX negates Y, MIRRORY X), then
// the counter-clockwise turn, then the component's position.
struct Placement {
  const T_Component& component;
  const ComponentBlock& block;
  void Place(float& x, float& y) const {
    if (block.mirror_x) y = -y;
    if (block.mirror_y) x = -x;
    RotateCounterClockwise(x, y, component.Rotation);
    x += component.MidX;
    y += component.MidY;
  }
  // An arc's angle follows the mirrors and the turn; a mirrored arc runs
  // the other way round, so its ends swap.
  void PlaceArcAngles(float& start, float& end) const {
    if (start == 0 && end == 360) return;
    double a = start, b = end;
    if (block.mirror_x) a = -a, b = -b, std::swap(a, b);
    if (block.mirror_y) a = 180 - a, b = 180 - b, std::swap(a, b);
    start = DegreesInTurn(a + component.Rotation);
    end = DegreesInTurn(b + component.Rotation);
  }
};

// Bottom parts draw and solder on the other side.
std::string SideLayer(const std::string& layer, bool top) {
  if (top) return layer;
  if (layer == "TOP") return "BOTTOM";
  if (layer == "BOTTOM") return "TOP";
  if (layer == "TOPOVERLAY") return "BOTTOMOVERLAY";
  return layer;
}

void PlaceOutline(const Shape& shape, const Placement& placement) {
  const T_Component& c = placement.component;
  // Shared once for the part rather than once for each line and arc: a
  // designator may be long.
  const SharedText designator = c.Designator;
  for (const T_Track& line : shape.lines) {
    T_Track& track = TrackList.emplace_back();
    track.Designator = designator;
    track.X1 = line.X1, track.Y1 = line.Y1, track.X2 = line.X2, track.Y2 = line.Y2;
    placement.Place(track.X1, track.Y1);
    placement.Place(track.X2, track.Y2);
    track.Width = 0;
    track.Layer = SideLayer(line.Layer, c.is_top);
    track.is_top = c.is_top;
  }
  for (const T_Arc& outline : shape.arcs) {
    T_Arc& arc = ArcList.emplace_back();
    arc.Designator = designator;
    arc.X = outline.X, arc.Y = outline.Y;
    placement.Place(arc.X, arc.Y);
    arc.Radius = outline.Radius;
    arc.StartAngle = outline.StartAngle, arc.EndAngle = outline.EndAngle;
    placement.PlaceArcAngles(arc.StartAngle, arc.EndAngle);
    arc.Width = 0;
    arc.Layer = SideLayer(outline.Layer, c.is_top);
    arc.is_top = c.is_top;
  }
}

// Places the pins as pads; fills the component's pad "1" (or its centre
// when it has none) and tells whether any pin is drilled.
bool PlacePins(const GenCADRead& read, const std::vector<PinPad>& pin_pads, const Shape& shape,
               const Placement& placement, T_Component& c) {
  bool drilled = false;
  bool first_pad_seen = false;
  const SharedText pattern = c.Pattern;
  for (size_t index : shape.pins) {
    const T_Pin& pin = read.PinList[index];
    float x = pin_pads[index].centre_x, y = pin_pads[index].centre_y;
    RotateCounterClockwise(x, y, pin.Rotation);
    x += pin.X, y += pin.Y;
    placement.Place(x, y);
    T_Pad& pad = PadList.emplace_back();
    pad.ComponentIndex = 1;
    pad.Designator = c.Designator;
    pad.Pattern = pattern;
    pad.Name = pin.Name;
    pad.X = x, pad.Y = y;
    pad.SizeX = pin.SizeX, pad.SizeY = pin.SizeY;
    const double turn = static_cast<double>(pin.Rotation) + c.Rotation;
    if (IsOddQuarterTurn(turn)) std::swap(pad.SizeX, pad.SizeY);
    pad.Rotation = DegreesInTurn(turn);
    pad.Holesize = pin.Holesize;
    pad.is_throughhole = pin.is_throughhole;
    pad.Layer = SideLayer(pin.Layer, c.is_top);
    pad.Shape = pin.Shape;
    pad.is_top = pad.Layer == "TOP";
    drilled = drilled || pin.is_throughhole;
    if (pin.Name == "1" && !first_pad_seen) {
      first_pad_seen = true;
      c.PadX = pad.X, c.PadY = pad.Y;
      c.PadSizeX = pad.SizeX, c.PadSizeY = pad.SizeY;
    }
  }
  return drilled;
}

bool IsThroughHole(const Shape& shape, bool drilled) {
  switch (shape.insert) {
    case Shape::Insert::ThroughHole: return true;
    case Shape::Insert::SurfaceMount: return false;
    case Shape::Insert::Unknown: return drilled;
  }
  return drilled;
}

// The device's value, whole, or else its part name. Each component holds
// its own copy of the device's texts, and one device may be named by every
// component: long texts count against the budget, and a component refused
// keeps none of them.
void TakeDevice(const GenCADRead& read, const ComponentBlock& block, T_Component& c, PlacedItemBudget& budget) {
  const auto found = read.Devices.find(block.device);
  if (found == read.Devices.end()) return;
  const Device& device = found->second;
  const std::string& comment = device.value.empty() ? device.part : device.value;
  const bool takes_package = c.Pattern.empty();
  const size_t copies =
      PlacedItemBudget::CopyCost(comment) + (takes_package ? 2 * PlacedItemBudget::CopyCost(device.package) : 0);
  if (copies > 0 && !budget.Take(copies, c.Designator)) return;
  c.Comment = comment;
  if (takes_package) c.Pattern = c.PackageRef = device.package;
}

// Components whose SHAPE line names a shape that $SHAPES never defines are
// placed where they stand, without pads or outline: one line names the
// first, where once nothing said why they had no pads. A component
// without a SHAPE line names none.
class UndefinedShapes {
 public:
  void Add(const T_Component& c, const std::string& shape) {
    if (shape.empty()) return;
    if (count_++ > 0) return;
    first_ = Format("Warning: shape %s of component %s is not defined in $SHAPES; it is placed without pads",
                    shape.c_str(), c.Designator.c_str());
  }
  void Report() const {
    if (count_ == 0) return;
    if (count_ == 1) return LogBoardText(first_);
    LogBoardText(first_ + Format(" (%i more component%s with a shape that is not defined)", count_ - 1,
                                 count_ == 2 ? "" : "s"));
  }

 private:
  int count_ = 0;
  std::string first_;
};

}  // namespace

void PlaceGenCADShapes(GenCADRead& read) {
  std::vector<PinPad> pin_pads;
  pin_pads.reserve(read.PinList.size());
  for (T_Pin& pin : read.PinList) pin_pads.push_back(ResolvePin(read, pin));

  PlacedItemBudget budget;
  UndefinedShapes undefined;
  for (PlacedBlock& placed : read.Blocks) {
    T_Component& c = *placed.component;
    TakeDevice(read, placed.block, c, budget);
    const auto found = read.Shapes.find(placed.block.shape);
    if (found == read.Shapes.end()) {
      undefined.Add(c, placed.block.shape);
      continue;
    }
    const Shape& shape = found->second;
    // A few lines of the file can place one large shape many thousand
    // times; each pad holds its own copy of the designator and of its pin's
    // name.
    const size_t items = shape.lines.size() + shape.arcs.size() +
                         shape.pins.size() * (1 + PlacedItemBudget::CopyCost(c.Designator)) + shape.pin_name_items;
    if (!budget.Take(items, c.Designator)) {
      c.is_throughhole = shape.insert == Shape::Insert::ThroughHole;
      c.Holesize = c.is_throughhole ? 10.0f : 0.0f;
      continue;
    }
    const Placement placement{c, placed.block};
    PlaceOutline(shape, placement);
    const bool drilled = PlacePins(read, pin_pads, shape, placement, c);
    c.is_throughhole = IsThroughHole(shape, drilled);
    c.Holesize = c.is_throughhole ? 10.0f : 0.0f;
  }
  undefined.Report();
}

void MoveGenCADBoardToOutline(const GenCADRead& read) {
  // Writers put Y up but anywhere (KiCad's exports lie at negative Y): the
  // outline's bottom-left corner becomes the origin, as in the other
  // readers. A drill-origin export is already relative to its ORIGIN, so
  // that is not applied a second time.
  MoveBoardToOutlineExtent(read.Outline, OutlineCorners::kStay);
}

}  // namespace gencad
