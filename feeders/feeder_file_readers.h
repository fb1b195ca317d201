// Readers of machine feeder set-up files into a feeder grid of the Fixed
// Feeders tab. Each reader has two forms: one over the file's bytes (what
// tests and fuzzers feed) and one that opens the file named in the grid's
// edit (Edit7 for StringGrid5, Edit8 for StringGrid4) and logs
// "cannot open file " when it cannot. The readers never touch the board or
// feeder lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
// a block becomes one component of FeederTextComponents and one log line,
// up to a budget that no real program comes near (logged when reached).
// The grid only names the file; it is not filled.
void ReadFeederText(std::string_view bytes);
void ReadFeederTextFile(TStringGrid* grid);

// A component of a text feeder file: the file gives its designator only,
// and it stands at the origin on top.
struct FeederTextPart {
  std::string Designator;
};

// What the last text feeder read found, in the file's order. Kept apart
// from ComponentList, so the outputs never see these position-less parts;
// a lean record each, as a file of empty lines in a block makes one per
// byte.
extern std::vector<FeederTextPart> FeederTextComponents;
