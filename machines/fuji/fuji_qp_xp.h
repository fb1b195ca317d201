// The Fuji QP132 and XP142 programs: tab-indented PGO files with a
// structure header, one fiducial mark, a nozzle table, the program (header,
// placement sequence, program head, device table) and one part-data unit
// per feeder. Both take the feeder grid the dispatcher passes and do not
// read it.
#pragma once

class TStringGrid;

// "Fuji QP132 *.PGO". Placement and feeder slots are numbered by their last
// digits, as the machine's sample program does.
void WriteFujiQP132(TStringGrid* grid);
// "Fuji XP142 *.PGO".
void WriteFujiXP142(TStringGrid* grid);
