// The UNICAM placement text: a fixed-column header (units, axes, the PCB
// origin, two fiducials) and one line per placement. Takes the feeder grid
// the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteUnicam(TStringGrid* grid);
