// What one OrCAD Layout MIN read keeps while it goes through the file: the
// section it stands in, the padstacks and symbols read so far and the few
// values one record leaves for the next. A read starts from a fresh
// OrcadMinRead, so nothing of an earlier file reaches the next one.
//
// A MIN file describes every footprint once per placed part: a symbol
// ("(SYM") is a numbered set of pins around its own origin, each pin naming
// a padstack ("(THRU") by number, and a component ("(COMP") names its
// symbol by that number. Pins become pads in PadList at once; the
// assembly after the last line gives them their padstack's geometry and
// places them with their component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

class LineReader;
class OutputFile;

namespace orcad {

// Section states.
enum SectionState {
  kStateOutside = 0,
  kStateSymbols = 103,
  kStateComponents = 120,
  kStatePadStacks = 131,
  kStateLayers = 132,
  kStateObstacles = 134,
  kStateConnections = 136,
  kStatePackages = 142,
  kStateNets = 143,
  kStateTexts = 145,
};

// Outline tracks carry this symbol number, which no symbol record gives,
// so that no component takes the board outline along when it is placed.
constexpr int kOutlineSymbolNumber = -1;

struct OrcadMinRead {
  int ReaderState = kStateOutside;

  // The component number of the last obstacle "Comp" word, as decimal text.
  std::string CurrentLibraryRef;

  std::vector<T_PadStack> PadStackList;
  std::vector<T_SymDef> SymDefList;
  // The TOPOVERLAY tracks of numbered obstacles (in TrackList): the
  // outlines that move with the component of the same symbol number.
  std::vector<T_Track*> OverlayTracks;
};

// Whether a line's first word begins a record of its own ("(COMP",
// "(THRU", "(Obs", ...), so that no padstack record runs on into it;
// "(Color", "(Attr", "(Text" and ")" may stand inside a record.
bool OpensRecord(std::string_view first_word);

// Obstacles ("(Obs"): the board outline and the outlines of symbols.
void ReadOrcadObstacle(OrcadMinRead& read, LineReader& lines, const std::string& line);
// Nets ("(Net", "(C(Net"): read to their end and dropped.
void SkipOrcadNet(LineReader& lines, const std::string& line);
// Padstacks ("(THRU"): shape, size and layer of each numbered stack.
void ReadOrcadPadStack(OrcadMinRead& read, LineReader& lines, const std::string& line);
// Components ("(COMP"): one placed part per record.
void ReadOrcadComp(OrcadMinRead& read, LineReader& lines, OutputFile& trace, const std::string& line);
// Package headers and their P lines, one line per call.
void ReadOrcadPackage(OutputFile& trace, const std::string& line);
// Symbols ("(SYM"): the pins of one footprint around its origin.
void ReadOrcadSym(OrcadMinRead& read, LineReader& lines, OutputFile& trace, const std::string& line);

// After the last line: vias and board features dropped, the board size,
// padstack geometry on the pads, symbols centred, every component's pads
// and outline placed by its position, rotation and mirror, and the board
// moved to its outline's lower-left corner.
void AssembleOrcadBoard(OrcadMinRead& read);

}  // namespace orcad
