// The list-style outputs that the dispatcher reaches through the Test,
// Essemtec and NeoDen model rows. Each takes the feeder grid the dispatcher
// passes and does not read it.
#pragma once

class TStringGrid;

void WriteEssemtecPIK(TStringGrid* grid);
void WritePCBCSV(TStringGrid* grid);
void WritePCBXLS(TStringGrid* grid);
void WriteVisualPlaceCSV(TStringGrid* grid);
void WriteTestDump(TStringGrid* grid);
void WriteQuadAutoProgram(TStringGrid* grid);
void WriteVaskineCSV(TStringGrid* grid);
void WriteTellmarshCSV(TStringGrid* grid);
void WriteNeoDenTM220CSV(TStringGrid* grid);
void WriteNeoDen4CSV(TStringGrid* grid);
