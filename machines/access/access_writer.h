// The board's component and feeder lists as an SQL script for an Access
// (Jet) database: the tables T_Feeder and T_Component under the records'
// own field names, their unique indexes, one row per component (every one,
// not only the placed ones) and per feeder. Takes the feeder grid the
// dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteAccessSQL(TStringGrid* grid);
