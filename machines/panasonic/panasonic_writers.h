// The Panasonic machine programs. Each takes the feeder grid the dispatcher
// passes and does not read it.
#pragma once

class TStringGrid;

// The POS family: POS program (Edit2), board file and manifest beside the
// input, feeder set-up (Edit3).
void WritePanasonicMV2F(TStringGrid* grid);
void WritePanasonicMMCG3(TStringGrid* grid);
void WritePanasonicMSH2(TStringGrid* grid);
void WritePanasonicMSR(TStringGrid* grid);
void WritePanasonicMV2V(TStringGrid* grid);

// The MV2C (Panapro) POS program, set-up (Edit3) and parts file beside the
// input.
void WritePanasonicMV2C(TStringGrid* grid);

// The BM family: one POS file with board, marks, placements, set-up and
// nozzle stations.
void WritePanasonicBM123(TStringGrid* grid);
void WritePanasonicBM133(TStringGrid* grid);
void WritePanasonicBM221(TStringGrid* grid);
void WritePanasonicBM231(TStringGrid* grid);

// The CM88 program ("Odoriko2" text sections).
void WritePanasonicCM88(TStringGrid* grid);
// The CM402 program for a line of four CM402-L modules (57 sections).
void WritePanasonicCM402(TStringGrid* grid);
