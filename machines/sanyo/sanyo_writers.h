// The Sanyo programs and their Universal sibling: the TCM3000Z and
// TCM3500Z NCZ programs, and the HSP4797 and Universal GSM HSP4785 pca
// programs, all colon-headed sections of comma-separated rows. Each takes
// the feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteSanyoTCM3000Z(TStringGrid* grid);
void WriteSanyoTCM3500Z(TStringGrid* grid);
void WriteSanyoHSP4797(TStringGrid* grid);
void WriteUniversalHSP4785(TStringGrid* grid);
