// Applying the library, fixed-feeder and tray tables to the feeders, and the
// machine feeder set-up readers that fill a feeder grid. The grid commands
// call them; they are built with the table and set-up reader work.
#pragma once

class TStringGrid;

void UpdateFeedersFromTable(TStringGrid* grid);
void UpdateTrayFeeder(TStringGrid* grid);

// Machine feeder set-up files, read into the given grid.
void ReadJukiKE750(TStringGrid* grid);
void ReadJukiKP620(TStringGrid* grid);
void ReadZevatech570(TStringGrid* grid);
void ReadTWSQuadra(TStringGrid* grid);
void ReadFeederTextFile(TStringGrid* grid);
