// The Fuji MCS2 program (".DAT"): nested bracketed sections of fixed
// program, production, machine, board and mark settings, one device row per
// feeder, one block row per board of the panel and one sequence row per
// placement, closed by the two fiducial rows and the bad-mark row. Takes the
// feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteFujiMCS2(TStringGrid* grid);
