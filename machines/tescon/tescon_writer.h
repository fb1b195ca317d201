// The Tescon 501 program: the placement file T_P01A.DAT and the part-list
// file T_P01S.DAT, fixed-width binary records written next to the CAD
// input whatever the output edit holds. Takes the feeder grid the
// dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteTescon501(TStringGrid* grid);
