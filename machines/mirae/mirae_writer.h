// The Mirae PRG program: sixteen "@START"/"@END" sections, of which the
// board (panel and fiducials), pick (two lines per feeder) and place (one
// line per placement) sections come from the board. Takes the feeder grid
// the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteMiraePRG(TStringGrid* grid);
