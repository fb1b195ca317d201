// The pad step that the Protel-family board readers share: how a pad adds
// to its component (first pad, reference pad, largest hole, the box of pad
// centres with the big-pad rule) and how a fiducial pad fills the three
// fiducial slots.
#pragma once

#include <string_view>

#include "model/records.h"

struct PadGeometry {
  float x, y, size_x, size_y, hole, area;
};

// Gathers the pad into its component: first pad, pin-one pad, largest hole,
// and the box of pad centres that later gives the component its centre.
void AddPadToComponent(T_Component& component, const PadGeometry& pad, std::string_view name);


// Whether a pad name holds "FID" in any letter case ("fid1", "FIDX").
bool NameHoldsFid(std::string_view name);
