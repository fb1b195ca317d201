// The MPI DAT program: a fixed image of sample content into which only the
// designators are put (a format still in development). Takes the feeder
// grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteMPIDAT(TStringGrid* grid);
