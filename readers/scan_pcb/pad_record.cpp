#include "app/form1.h"
#include "model/globals.h"
#include "readers/placement_rows.h"
#include "readers/scan_pcb/pad_step.h"
#include "readers/scan_pcb/protel_steps.h"

namespace {
bool IsFiducialName(std::string_view name) {
  if (name.size() != 3) return false;
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return upper(name[0]) == 'F' && upper(name[1]) == 'I' && upper(name[2]) == 'D';
}
}  // namespace

void ReadPadRecord(const RecordFields& fields, ProtelReadState& state) {
  if (fields.Get("RECORD") != "Pad") return;
  const int number = fields.Integer("COMPONENT");
  const std::string_view name = fields.Get("NAME");
  PadGeometry geometry{};
  geometry.x = fields.MilLength("X");
  geometry.y = fields.MilLength("Y");
  geometry.size_x = fields.MilLength("XSIZE");
  geometry.size_y = fields.MilLength("YSIZE");
  geometry.hole = fields.MilLength("HOLESIZE");
  // The area always comes from the outer-layer size, also for a multilayer
  // pad whose listed size is its mid-layer size.
  geometry.area = geometry.size_x * geometry.size_y;
  const bool multilayer = fields.Get("LAYER") == "MULTILAYER";
  // What the record gives is taken once: a number of 64 owners places the
  // pad 64 times, and the budget counts each copy of the texts that are not
  // shared.
  const SharedText layer = fields.Get("LAYER");
  const SharedText shape = fields.Get("SHAPE");
  const float rotation = fields.Number("ROTATION");
  float size_x = geometry.size_x, size_y = geometry.size_y;
  if (multilayer && fields.Has("MIDXSIZE")) {
    size_x = fields.MilLength("MIDXSIZE");
    size_y = fields.MilLength("MIDYSIZE");
  }
  const size_t name_cost = PlacedItemBudget::CopyCost(name);

  state.owners.ForEachComponent(number, [&](T_Component& owner) {
    if (!TakeForOwner(state, 1 + name_cost + PlacedItemBudget::CopyCost(owner.Designator), owner)) return;
    T_Pad& pad = PadList.emplace_back();
    pad.ComponentIndex = number;
    pad.Designator = owner.Designator;
    pad.Layer = layer;
    pad.Shape = shape;
    pad.is_top = multilayer ? false : owner.is_top;
    pad.is_throughhole = multilayer || owner.is_throughhole;
    pad.Name = std::string(name);
    pad.Rotation = rotation;
    pad.X = geometry.x;
    pad.Y = geometry.y;
    pad.SizeX = size_x;
    pad.SizeY = size_y;
    pad.Holesize = geometry.hole;
    state.owners.AddPad(number, &pad);
    AddPadToComponent(owner, geometry, name);
  });
  if (IsFiducialName(name)) TakeFiducialPosition(geometry.x, geometry.y);
}
