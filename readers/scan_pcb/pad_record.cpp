#include "app/form1.h"
#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

namespace {
bool IsPinOneName(std::string_view name) { return name == "1" || name == "G" || name == "B" || name == "A"; }

bool IsFiducialName(std::string_view name) {
  if (name.size() != 3) return false;
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return upper(name[0]) == 'F' && upper(name[1]) == 'I' && upper(name[2]) == 'D';
}

struct PadGeometry {
  float x, y, size_x, size_y, hole, area;
};

// Gathers the pad into its component: first pad, pin-one pad, largest hole,
// and the box of pad centres that later gives the component its centre.
void AddPadToComponent(T_Component& component, const PadGeometry& pad, std::string_view name) {
  if (component.Firstpad) {
    component.PadX = pad.x;
    component.PadY = pad.y;
    component.PadSizeX = pad.size_x;
    component.PadSizeY = pad.size_y;
    component.MaxX = component.MinX = pad.x;
    component.MaxY = component.MinY = pad.y;
    component.PadArea = pad.area;
    component.Holesize = 0;
    component.Firstpad = false;
    component.BigPad = false;
  }
  if (IsPinOneName(name)) {
    component.PadX = pad.x;
    component.PadY = pad.y;
  }
  if (pad.hole > component.Holesize) component.Holesize = pad.hole;
  // A DPAK's tab is far larger than its leads: with the option on, the
  // part is centred on that tab instead of on the middle of all pads.
  if (Form1->CheckBox10->Checked()) {
    if (pad.area > 3.0f * component.PadArea) {
      component.MinX = component.MaxX = pad.x;
      component.MinY = component.MaxY = pad.y;
      component.BigPad = true;
      return;
    }
    if (component.PadArea > 3.0f * pad.area) {
      component.BigPad = true;
      return;
    }
  }
  if (component.BigPad) return;
  if (pad.x < component.MinX) component.MinX = pad.x;
  if (pad.x > component.MaxX) component.MaxX = pad.x;
  if (pad.y < component.MinY) component.MinY = pad.y;
  if (pad.y > component.MaxY) component.MaxY = pad.y;
}

void TakeFiducial(float x, float y) {
  if (FirstFiducialPending) {
    Fiducial1X = x;
    Fiducial1Y = y;
    FirstFiducialPending = false;
  } else if (SecondFiducialPending) {
    Fiducial2X = x;
    Fiducial2Y = y;
    SecondFiducialPending = false;
  } else {
    Fiducial3X = x;
    Fiducial3Y = y;
  }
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

  state.owners.ForEachComponent(number, [&](T_Component& owner) {
    T_Pad& pad = PadList.emplace_back();
    pad.ComponentIndex = number;
    pad.Designator = owner.Designator;
    pad.Layer = fields.Text("LAYER");
    pad.Shape = fields.Text("SHAPE");
    pad.is_top = owner.is_top;
    pad.is_throughhole = owner.is_throughhole;
    pad.Name = std::string(name);
    pad.Rotation = fields.Number("ROTATION");
    pad.X = geometry.x;
    pad.Y = geometry.y;
    pad.SizeX = geometry.size_x;
    pad.SizeY = geometry.size_y;
    if (multilayer) {
      pad.is_top = false;
      pad.is_throughhole = true;
      if (fields.Has("MIDXSIZE")) {
        pad.SizeX = fields.MilLength("MIDXSIZE");
        pad.SizeY = fields.MilLength("MIDYSIZE");
      }
    }
    pad.Holesize = geometry.hole;
    state.owners.AddPad(number, &pad);
    AddPadToComponent(owner, geometry, name);
  });
  if (IsFiducialName(name)) TakeFiducial(geometry.x, geometry.y);
}
