// FlexProg data files for Zevatech and Juki machines: "!" comment lines
// naming the format and its fields, a board row with the job, the board-1
// origin and three fiducials (not in the 470 file), one row per placement;
// and the FlexProg PNP list, every field between double quotes. Each takes
// the feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteFlexProg470(TStringGrid* grid);
void WriteFlexProg560(TStringGrid* grid);
void WriteFlexProg570(TStringGrid* grid);
void WriteFlexProg620(TStringGrid* grid);
void WriteFlexProg800(TStringGrid* grid);
void WriteFlexProgPNP(TStringGrid* grid);
