// The record steps of the Protel and Altium ASCII board reader. The frame
// offers every line to every step in a fixed order; each step decides by
// itself from the fields whether the line is its kind.
#pragma once

#include "readers/finite_numbers.h"  // OutlineExtent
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
};

void ReadBoardRecord(const RecordFields& fields);
void ReadComponentRecord(const RecordFields& fields, ProtelReadState& state);
void ReadOutlineTrackRecord(const RecordFields& fields, ProtelReadState& state);
void ReadArcRecord(const RecordFields& fields);
void ReadOverlayTrackRecord(const RecordFields& fields, const ProtelReadState& state);
void ReadPadRecord(const RecordFields& fields, ProtelReadState& state);
void ReadTextRecord(const RecordFields& fields, ProtelReadState& state);
