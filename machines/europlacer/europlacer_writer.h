// The Europlacer ASCII program: "#" records with " ;"-separated fields
// (program, fiducials, boards of the panel, placements, feeders). Takes the
// feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteEuroplacerASCII(TStringGrid* grid);
