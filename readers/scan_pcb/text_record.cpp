#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

// Text lines are the only source of a Protel component's comment and
// designator; a designator also renames the component's pads read so far.
void ReadTextRecord(const RecordFields& fields, const ProtelReadState& state) {
  if (fields.Get("RECORD") != "Text" || !fields.Has("COMPONENT")) return;
  const int number = fields.Integer("COMPONENT");
  const bool is_comment = fields.Get("COMMENT") == "True";
  const bool is_designator = fields.Get("DESIGNATOR") == "True";
  if (!is_comment && !is_designator) return;
  const std::string text = fields.Text("TEXT");
  for (T_Component* component : state.ComponentsWithId(number)) {
    if (is_comment) component->Comment = text;
    if (!is_designator) continue;
    component->Designator = text;
    const auto pads = state.pads_by_component.find(number);
    if (pads == state.pads_by_component.end()) continue;
    for (T_Pad* pad : pads->second) pad->Designator = text;
  }
}
