// The record steps of the Protel and Altium ASCII board reader. The frame
// offers every line to every step in a fixed order; each step decides by
// itself from the fields whether the line is its kind.
#pragma once

#include <unordered_map>
#include <vector>

#include "model/records.h"
#include "readers/scan_pcb/record_fields.h"

// What lives for one read beside the board lists.
struct ProtelReadState {
  // Set until the first KEEPOUT track has set the board box.
  bool first_outline = true;
  // Lines name their component by number, and components may share one.
  // The file can hold 100,000 components, so the owners are found through
  // these indexes instead of walking the lists for every line; both keep
  // list order, as the components and pads are only ever appended.
  std::unordered_map<int, std::vector<T_Component*>> components_by_id;
  std::unordered_map<int, std::vector<T_Pad*>> pads_by_component;

  const std::vector<T_Component*>& ComponentsWithId(int id) const;
};

void ReadBoardRecord(const RecordFields& fields);
void ReadComponentRecord(const RecordFields& fields, ProtelReadState& state);
void ReadOutlineTrackRecord(const RecordFields& fields, ProtelReadState& state);
void ReadArcRecord(const RecordFields& fields);
void ReadOverlayTrackRecord(const RecordFields& fields, const ProtelReadState& state);
void ReadPadRecord(const RecordFields& fields, ProtelReadState& state);
void ReadTextRecord(const RecordFields& fields, const ProtelReadState& state);
