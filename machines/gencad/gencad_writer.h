// The GenCAD 1.3 placement export: the placement file (Edit2, ".CAD") with
// the board outline, one placeholder shape per footprint, the components,
// one device per part name and the two board fiducials, and beside it a
// GENPANEL 1.3 file (Edit3, ".PNL") holding a fixed sample panel. Takes
// the feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteGenCADPnP(TStringGrid* grid);
