// The Protel 2.x ("PCB FILE 6") board reader: what one read keeps between
// its passes, and the walk over the records that the outline pass and the
// component pass share.
#pragma once

#include "readers/item_budget.h"
#include "readers/scan_pcb/early_protel_lines.h"

struct Protel2Read {
  // The outline pass walks the records for their keep-out tracks only and
  // logs each; the component pass reads everything.
  bool outline_only = false;
  // Set until the pass's first keep-out track has set the board box.
  bool first_outline = true;
  // The number of the last component block read: the ID of the next one is
  // one more, and free pads name it.
  int component_number = 0;
  // Subtracted from every position: nothing in the outline pass, the
  // board origin in the component pass.
  float origin_x = 0, origin_y = 0;
  // Each pad of a component holds a copy of its designator.
  PlacedItemBudget budget;
};

// Walks the records up to "ENDPCB" or "NETDEF" (or the end of the file).
void ReadProtel2Records(EarlyProtelLines& lines, Protel2Read& read);
