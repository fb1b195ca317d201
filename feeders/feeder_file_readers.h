// Readers of machine feeder set-up files into a feeder grid of the Fixed
// Feeders tab. Each reader has two forms: one over the file's bytes (what
// tests and fuzzers feed) and one that opens the file named in the grid's
// edit (Edit7 for StringGrid5, Edit8 for StringGrid4) and logs
// "cannot open file " when it cannot. The readers never touch the board or
// feeder lists.
#pragma once

#include <list>
#include <string>
#include <string_view>

#include "model/records.h"

class TStringGrid;

// Juki KE730/740 and KE750/760 programs (".G3C", ".G3G"): the model family is
// taken from the file.
void ReadJukiKE750(TStringGrid* grid);
void ReadJukiKE750(std::string_view bytes, TStringGrid* grid);

// Juki KP620 programs (".P5A").
void ReadJukiKP620(TStringGrid* grid);
void ReadJukiKP620(std::string_view bytes, TStringGrid* grid);

// Zevatech 570 programs (".P5A").
void ReadZevatech570(TStringGrid* grid);
void ReadZevatech570(std::string_view bytes, TStringGrid* grid);

// TWS Quadra feeder files (".QFF"), in the record layout this program's QFF
// writer produces.
void ReadTWSQuadra(TStringGrid* grid);
void ReadTWSQuadra(std::string_view bytes, TStringGrid* grid);

// For a feeder file type the program has no reader for (".E47", ".E48"):
// says so in the log and the status bar.
void ReportNoFeederFileReader(const std::string& path);

// Text feeder files (".TXT", the Yamaha VIOS text program): every line inside
// a block becomes one component of FeederTextComponents and one log line.
// The grid only names the file; it is not filled.
void ReadFeederTextFile(TStringGrid* grid);
void ReadFeederText(std::string_view bytes);

// What the last text feeder read found. Kept apart from ComponentList, so
// the outputs never see these position-less parts.
extern std::list<T_Component> FeederTextComponents;
