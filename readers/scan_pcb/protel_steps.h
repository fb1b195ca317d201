// The record steps of the Protel and Altium ASCII board reader. The frame
// offers every line to every step in a fixed order; each step decides by
// itself from the fields whether the line is its kind.
#pragma once

#include "readers/finite_numbers.h"  // OutlineExtent
#include "readers/item_budget.h"
#include "readers/scan_pcb/component_owners.h"
#include "readers/scan_pcb/record_fields.h"

// What lives for one read beside the board lists.
struct ProtelReadState {
  // Set until the first KEEPOUT track has set the board box.
  bool first_outline = true;
  // The keep-out points, for the line naming those that are no number.
  OutlineExtent outline;
  ComponentOwners owners;
  bool warned_shared_number = false;
  // Each pad and overlay track is placed once for every owner of its
  // number, and each pad holds a copy of the owner's designator.
  PlacedItemBudget budget;
};

// Takes `items` of the read's budget for what is placed for `owner`, named
// in the budget's line by its designator or, while no text has named it,
// by its number.
bool TakeForOwner(ProtelReadState& state, size_t items, const T_Component& owner);

void ReadBoardRecord(const RecordFields& fields);
void ReadComponentRecord(const RecordFields& fields, ProtelReadState& state);
void ReadOutlineTrackRecord(const RecordFields& fields, ProtelReadState& state);
void ReadArcRecord(const RecordFields& fields);
void ReadOverlayTrackRecord(const RecordFields& fields, ProtelReadState& state);
void ReadPadRecord(const RecordFields& fields, ProtelReadState& state);
void ReadTextRecord(const RecordFields& fields, ProtelReadState& state);
