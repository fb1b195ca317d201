// The Quad IVc binary program (an unfinished format). The Quad AutoProgram
// list of another model is written by outputs/ (WriteQuadAutoProgram).
#pragma once

class TStringGrid;

void WriteQuadIVc(TStringGrid* grid);
