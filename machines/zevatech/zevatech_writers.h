// The Zevatech 470, PM-560, HLC and ASM800/ASM810 placement programs:
// fixed-record binary files, each written whole from the board lists.
#pragma once

class TStringGrid;

void WriteZevatech470(TStringGrid* grid);
void WriteZevatechPM560(TStringGrid* grid);
void WriteZevatechHLC(TStringGrid* grid);
void WriteZevatechASM800(TStringGrid* grid);
void WriteZevatechASM810(TStringGrid* grid);
