#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

const std::vector<T_Component*>& ProtelReadState::ComponentsWithId(int id) const {
  static const std::vector<T_Component*> none;
  const auto found = components_by_id.find(id);
  return found == components_by_id.end() ? none : found->second;
}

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
  state.components_by_id[component.ID].push_back(&component);
}
