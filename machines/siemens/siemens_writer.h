// The Siemens Siplace NC program: a fixed set-up template (board, set-up,
// station, gantry, head) and the placement list. Takes the feeder grid the
// dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteSiemensSiplaceNC(TStringGrid* grid);
