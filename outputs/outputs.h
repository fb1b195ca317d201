// What the processing run and the grid commands call of the outputs.
#pragma once

#include "machines/writer_call.h"

class TStringGrid;

// The machine program of the chosen maker and model, then the PIK list.
void WriteMachineProgram(TStringGrid* grid);
// Text and CSV bills of materials.
void WriteBOMFiles(TStringGrid* grid);
// The Protel pick-and-place list named in Edit4.
void WriteProtelPIK();
