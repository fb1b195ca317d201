#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

// Text lines are the only source of a Protel component's comment and
// designator; a designator also renames the component's pads read so far.
void ReadTextRecord(const RecordFields& fields, ProtelReadState& state) {
  if (fields.Get("RECORD") != "Text" || !fields.Has("COMPONENT")) return;
  const int number = fields.Integer("COMPONENT");
  const bool is_comment = fields.Get("COMMENT") == "True";
  const bool is_designator = fields.Get("DESIGNATOR") == "True";
  if (!is_comment && !is_designator) return;
  const std::string text = fields.Text("TEXT");
  bool named = false;
  state.owners.ForEachComponent(number, [&](T_Component& component) {
    named = true;
    if (is_comment) component.Comment = text;
    if (is_designator) component.Designator = text;
  });
  if (named && is_designator) state.owners.RenamePads(number, text);
}
