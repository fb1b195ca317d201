// The Fuji program writers, named in the dispatcher's Fuji rows.
#pragma once

class TStringGrid;

// "Fuji CP642 *.PGO": blank-indented PGO program with one PARTS unit per
// part type.
void WriteFujiCP642(TStringGrid* grid);
// "Fuji CP732 *.PGO": tab-indented, every field quoted.
void WriteFujiCP732(TStringGrid* grid);
// "Fuji Excel *.XLS": the Flexa variant of the CP732 program, in
// development: the CP732 opening and the placement rows, LF line ends.
void WriteFujiExcel(TStringGrid* grid);
