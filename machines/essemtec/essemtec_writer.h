// The Essemtec BRD board file: a 35-byte header, one 224-byte record per
// placed component (texts, float centre and rotation, feeder number) and a
// constant 656-byte trailer. Takes the feeder grid the dispatcher passes and
// does not read it.
#pragma once

class TStringGrid;

void WriteEssemtecBRD(TStringGrid* grid);
