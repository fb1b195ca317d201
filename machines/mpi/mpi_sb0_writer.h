// The MPI sb0 placement list: a fixed first line, empty lines, one
// comma-separated row per placement (position, angle, designator, feeder)
// and an end mark. Takes the feeder grid the dispatcher passes and does not
// read it.
#pragma once

class TStringGrid;

void WriteMPISB0(TStringGrid* grid);
