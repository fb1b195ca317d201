// The Zevatech 570 program (".P5A").
#pragma once

class TStringGrid;

// The P5A layout with a 16-byte job name taken from the program file's own
// name, a section 2 with the text "TEST PWB" and two fiducials, and 101-byte
// feeder records. The feeder grid it is handed is not read.
void WriteZevatech570(TStringGrid* grid);
