// The Yamaha machine programs. Each takes the feeder grid the dispatcher
// passes and does not read it.
#pragma once

class TStringGrid;

// The YV100 VIOS text program (Edit2): identification, board with the
// placements and the panel, feeders and marks. 1.22 for VIOS up to that
// version, 1.23 for later ones.
void WriteYamahaVIOS122(TStringGrid* grid);
void WriteYamahaVIOS123(TStringGrid* grid);

// The YG100/YP100 VGOS XML program (Edit2).
void WriteYamahaVGOS(TStringGrid* grid);

// The YM feeder file (Edit3), written before the YM6021 and YM60 board
// files.
void WriteYamahaYM6021FDR(TStringGrid* grid);
// The YM board files (Edit2): the YM6021 form, and the UFOS form of the
// YM60 and YM84. The YM84 writes its own feeder file (Edit3) after it.
void WriteYamahaYM6021BRD(TStringGrid* grid);
void WriteYamahaYM60UFOS(TStringGrid* grid);
void WriteYamahaYM84UFOS(TStringGrid* grid);
