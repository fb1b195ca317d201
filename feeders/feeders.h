// Feeder generation and the feeder and component grids.
#pragma once

class TStringGrid;
struct T_Feeder;

void GenerateFeeders();
void InitFeederParameters(T_Feeder& feeder);
void ComputeFeederPositions();
void ShowFeederList(TStringGrid* grid);
void ShowComponentList(TStringGrid* grid);
void CheckSMTSuitability();
