// The MyData TpSys programs: panel and board records with one F8/F9 pair
// per placement, and one block of C records per feeder. TpSys 2.6.5 keeps
// the feeder blocks in a component file (Edit3), TpSys 2.7 in the board
// file after "#COMPONENTS". Both take the feeder grid the dispatcher passes
// and do not read it.
#pragma once

class TStringGrid;

void WriteMyDataTpSys265(TStringGrid* grid);
void WriteMyDataTpSys27(TStringGrid* grid);
