// The GCPlace placement file beside the input (BasePath + ".CAD"): the
// board size, one part line per feeder, one placement per component and
// the two fiducial marks, each section between a "#" and a "!" line. Takes
// the feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteGCPlaceCAD(TStringGrid* grid);
