// Feeder generation and the feeder and component grids.
#pragma once

#include <string>

class TStringGrid;
struct T_Feeder;

void GenerateFeeders();
void InitFeederParameters(T_Feeder& feeder);
void ComputeFeederPositions();
void ShowFeederList(TStringGrid* grid);
void ShowComponentList(TStringGrid* grid);
void CheckSMTSuitability();

// Recounts the feeder's Used from its Components (those whose Feeder still
// carries this feeder's number) and returns it.
int& CountFeederComponents(T_Feeder& feeder);
// Rebuilds the feeder's DesignatorList: " R1 R2 R5" (a blank before each).
std::string& JoinFeederDesignators(T_Feeder& feeder);
// Logs "Multiple use of the Feeder: N" once for every pair of feeders that
// share the number N. The grid is not read.
void CheckMultipleFeederUse(TStringGrid* grid);

// The machine choices that change the feeder grid's layout, as the grid
// fill and the grid read-back both need them.
// Maker "Yamaha/Philips" with one of its three YM models, and CheckBox15
// clear: six machine-parameter columns.
bool FeederGridShowsYamahaParameters();
// Maker "Zevatech/Juki" with "Zevatech 470 *.PRO": feeders named by bank.
bool FeederGridShowsBankTexts();
