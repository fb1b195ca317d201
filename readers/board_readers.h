// Entry points of the board readers. Each takes the whole input file as
// bytes, empties what it fills, reads to the real end of the input and
// reports in the log; none throws past its caller.
#pragma once

#include <string_view>

// Protel 98/99/99SE and Altium Designer ASCII boards.
void ReadProtelPCB(std::string_view bytes);
// KiCad s-expression boards (.kicad_pcb), KiCad 4 to current.
void ReadKicadPCB(std::string_view bytes);

// After a Protel-family read: the board that cannot be read, the post-read
// origin step, and the pad list beside the input.
void ResetBoardData();
void FinishBoardRead();
void WritePadList();
