// The Samsung programs: the SSA text program, the CP40 and CP45 binary
// programs, the SM321 and SM471 binary programs (a machine's reference job
// with this board's part names and designators) and the SM421 XML job file.
// Each takes the feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteSamsungSSA(TStringGrid* grid);
void WriteSamsungCP40(TStringGrid* grid);
void WriteSamsungCP45(TStringGrid* grid);
void WriteSamsungSM321(TStringGrid* grid);
void WriteSamsungSM421XML(TStringGrid* grid);
// One file for the SM471, SM481 and SM482: the machines take the same one.
void WriteSamsungSM471(TStringGrid* grid);
