// The TWS Quadra job: the placement program (QPF, Edit2), the feeder file
// (QFF, Edit3) and the board reference file (QFZ, beside the QPF). Takes the
// feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteTWSQuadra(TStringGrid* grid);
