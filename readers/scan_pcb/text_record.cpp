#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

// Text lines are the only source of a Protel component's comment and
// designator; a designator also renames the component's pads read so far.
// The first owner of the number takes the line's text; every further
// owner's copy counts against the read's budget, as a copy into a pad does,
// so that one long text given to the 64 owners of a number holds no more
// than the budget allows. An owner refused keeps the text it had.
void ReadTextRecord(const RecordFields& fields, ProtelReadState& state) {
  if (fields.Get("RECORD") != "Text" || !fields.Has("COMPONENT")) return;
  const int number = fields.Integer("COMPONENT");
  const bool is_comment = fields.Get("COMMENT") == "True";
  const bool is_designator = fields.Get("DESIGNATOR") == "True";
  if (!is_comment && !is_designator) return;
  const std::string text = fields.Text("TEXT");
  const size_t copy_cost = PlacedItemBudget::CopyCost(text) * ((is_comment ? 1 : 0) + (is_designator ? 1 : 0));
  bool named = false;
  state.owners.ForEachComponent(number, [&](T_Component& component) {
    if (named && copy_cost > 0 && !TakeForOwner(state, copy_cost, component)) return;
    named = true;
    if (is_comment) component.Comment = text;
    if (is_designator) component.Designator = text;
  });
  if (named && is_designator) state.owners.RenamePads(number, text);
}
