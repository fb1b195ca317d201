// The CharmHigh DPV program: comma-separated tables of stations (one per
// feeder), placements and calibration marks. Both models write the same
// file; only their progress text differs. They take the feeder grid the
// dispatcher passes and do not read it.
#pragma once

class TStringGrid;

void WriteCharmHighT36VA(TStringGrid* grid);
void WriteCharmHighT530P4(TStringGrid* grid);
