#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

// A component line gives number, pattern, side and position only; comment,
// designator and pad geometry come from later lines naming its number.
void ReadComponentRecord(const RecordFields& fields, ProtelReadState& state) {
  if (fields.Get("RECORD") != "Component") return;
  if (fields.Get("PATTERN") == "LAYER(INFO)") Fiducial1X = 0;

  T_Component& component = ComponentList.emplace_back();
  component.ID = fields.Integer("ID");
  component.Layer = fields.Text("LAYER");
  component.is_top = false;
  component.is_throughhole = true;
  if (component.Layer == "TOP") {
    component.is_top = true;
    component.is_throughhole = false;
  }
  if (component.Layer == "BOTTOM" || component.Layer == "BOT") {
    component.is_top = false;
    component.is_throughhole = false;
  }
  component.Pattern = fields.Text("PATTERN");
  component.Height = fields.Integer("HEIGHT");
  component.RefX = fields.MilLength("X");
  component.RefY = fields.MilLength("Y");
  component.Rotation = fields.Number("ROTATION");
  component.Firstpad = true;
  component.Comment_Value = 1e-15f;  // no numeric value yet
  component.MidX = component.RefX;
  component.MidY = component.RefY;
  if (!state.owners.AddComponent(component.ID, &component) && !state.warned_shared_number) {
    LogLine(Format("Warning: more than %i components have the number %i; later ones get no pads or texts",
                   ComponentOwners::kOwnersPerNumber, component.ID));
    state.warned_shared_number = true;
  }
}

bool TakeForOwner(ProtelReadState& state, size_t items, const T_Component& owner) {
  if (state.budget.Hold(items)) return true;
  // Only the first refusal names its part: the rest of a board past the
  // budget is millions of refused copies.
  if (!state.budget.Spent())
    state.budget.Refuse(owner.Designator.empty() ? Format("component %i", owner.ID) : owner.Designator);
  return false;
}
