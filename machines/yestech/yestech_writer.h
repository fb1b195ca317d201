// The YesTech YTV-2080 inspection list: one comma-separated line per
// placement (designator, part name, pattern, position in millimetres, whole
// degrees), no header. Takes the feeder grid the dispatcher passes and does
// not read it.
#pragma once

class TStringGrid;

void WriteYesTechCSV(TStringGrid* grid);
