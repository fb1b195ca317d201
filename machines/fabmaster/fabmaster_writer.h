// The board as a Fabmaster FATF (revision 11.1) file: a board block with
// the job, the board outline and its work space, then the parts list, in
// thousandths of an inch and tenths of a degree. Takes the feeder grid the
// dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteFabmasterFATF(TStringGrid* grid);
