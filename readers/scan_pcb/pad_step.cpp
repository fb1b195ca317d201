#include "readers/scan_pcb/pad_step.h"

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/globals.h"

namespace {
// The reference pad: pin one, a transistor's gate or base, an anode; a part
// without such a pad keeps its first pad.
bool IsPinOneName(std::string_view name) { return name == "1" || name == "G" || name == "B" || name == "A"; }
}  // namespace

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

bool NameHoldsFid(std::string_view name) {
  for (size_t at = 0; at + 3 <= name.size(); ++at)
    if (UpperAscii(name[at]) == 'F' && UpperAscii(name[at + 1]) == 'I' && UpperAscii(name[at + 2]) == 'D') return true;
  return false;
}
