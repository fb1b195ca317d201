// What one read of a P-CAD ACCEL ASCII board keeps while it goes through
// the file: the section it stands in, the library it has met so far (pad
// styles, pattern definitions, netlist instances) and the registers of the
// record in hand. Every read starts from a fresh PcadRead, so nothing of an
// earlier file reaches the next one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "model/units.h"
#include "readers/item_budget.h"
#include "readers/read_outcome.h"  // QuoteEscapes

class LineReader;
class OutputFile;

namespace pcad {

// Section states of the reader; a section lasts from its keyword line to
// the next keyword line.
enum State {
  kIdle = 0,
  kPattern = 120,        // placed patterns
  kHeader = 130,         // asciiHeader
  kLayerContents = 132,  // board graphics
  kPadStyle = 137,       // padStyleDef
  kPatternDef = 140,     // patternDefExtended
  kNetlist = 142,        // compDef and compInst
  kNetRecords = 143,     // net, weight and from-to records
  kPolygon = 147,        // board polygons, passed over
};

// One pattern definition (a footprint) in its own coordinates.
struct Definition {
  // PackageName: the definition's own name, which placements refer to;
  // MinX..MaxY: extents of all its pads.
  T_Part Part;
  // Its "originalName", or its own name until that line comes: shared once
  // where the file gives it, and handed as it is to its lines, arcs and
  // pads and to every pad placed from it. A long name interned again for
  // each item cost a hash and a compare over the whole name per item.
  SharedText Pattern;
  bool HasPads = false;
  std::vector<T_Pad> Pads;
  std::vector<T_Track> Tracks;
  std::vector<T_Arc> Arcs;
  // How its parts are mounted, from its pads once their styles are known:
  // through-hole as its last pad is, on all layers ("MUL") when any pad is
  // through-hole.
  bool ThroughHole = false;
  bool OnAllLayers = false;
  // What its pads' numbers count against the placement budget: each
  // placed pad holds its own copy of its number.
  size_t PadNameItems = 0;
};

// A pad style as the assembly gives it to the pads that name it.
struct PadStyle {
  T_SymDef Record;
  // An unplated hole with no copper on either side (its shapes on layers 1
  // and 2 are "MtHole"): a mounting or locating hole, which says nothing of
  // how its part is mounted.
  bool BareHole = false;
};

struct PcadRead {
  PcadRead(LineReader& lines, OutputFile& trace) : Lines(lines), Trace(trace) {}
  LineReader& Lines;
  OutputFile& Trace;
  QuoteEscapes Escapes = QuoteEscapes::kBackslash;  // PcadQuoteEscapes
  int State = kIdle;
  // Lengths without a unit of their own; boards without "fileUnits" are
  // read in mil, the editor's default.
  int LengthUnit = kUnitMil;
  bool UnitsGiven = false;
  int CurrentNumber = 0;  // ID of the next placed pattern

  // A line a handler read past the end of its item: the frame's next line.
  std::optional<std::string> HandedBack;

  // Pad style being read.
  std::string StyleName;
  float StyleHole = 0;
  bool StyleThroughHole = false;
  bool StylePlated = true;
  std::string LastStyleName;  // of the style read last
  std::map<std::string, PadStyle> PadStyles;

  // Pattern definitions; Open is the index of the one being read, -1 when
  // none is (a placed pattern's graphics reach the definition handler too).
  std::vector<Definition> Definitions;
  int Open = -1;
  int DefinitionDepth = 0;   // brackets open in the definition's block
  std::string PatternLayer;  // layer of the definition's current block

  // Netlist: every instance by designator (the last block of one
  // designator wins), and the entry of the instance being read; null
  // outside one (a definition's lines name no placed part).
  T_Package* Instance = nullptr;
  std::map<std::string, T_Package> Instances;

  // The read's one placement budget: each placement's copy of the style
  // name read last, taken as the placement is read, then the geometry and
  // names the assembly places. The ID of the first placement whose copy
  // did not fit, -1 while all did; it and every part after it are refused.
  PlacedItemBudget Budget;
  int FirstUncopied = -1;
};

// How the file's quoted texts take a backslash. P-CAD writes a double quote
// and a backslash in a text after a backslash ("12\" ruler", "C:\\"), and
// they are read so; other writers leave a backslash as it is ("C:\"), which
// then takes the closing quote for text and leaves the file's brackets open
// at its end. Only when that reading leaves them open and reading every
// backslash as plain text closes them all is the file read plain. `cut`:
// its brackets stay open either way, as a file cut off leaves them.
QuoteEscapes PcadQuoteEscapes(std::string_view bytes, bool& cut);

// The words of a P-CAD line: brackets outside double quotes separate words
// like blanks do; a quoted text is one word, read whole with its blanks and
// brackets and without its quotes ("10 uF" gives 10 uF, "(Default)" gives
// (Default)); with kBackslash, a backslash in it takes the next character
// as text ("12\" ruler" gives 12" ruler).
std::vector<std::string> PcadWords(const std::string& line, QuoteEscapes escapes);
// "True" or "False" in any case; a flag is set unless its word is false.
bool IsFalseWord(const std::string& word);
inline bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
// The word at `index`, or an empty text past the end.
const std::string& WordAt(const std::vector<std::string>& words, size_t index);

// The graphics items, values by position (item names are not examined):
// "(arc (pt x y) (radius r) (startAngle a) (sweepAngle s) (width w))" and
// "(line (pt x1 y1) (pt x2 y2) (width w))". The arc ends at start + sweep.
T_Arc PcadArc(const std::vector<std::string>& words, int length_unit);
T_Track PcadLine(const std::vector<std::string>& words, int length_unit);

// Section handlers. Each gets the line the frame has just read, whole; the
// pad-style, outline and from-to handlers read further lines themselves.
void ReadPcadHeader(PcadRead& read, const std::string& line);
void ReadPcadNetlistLine(PcadRead& read, const std::string& line);
void SkipPcadFromTo(PcadRead& read, const std::string& line);
void ReadPcadPadStyleDef(PcadRead& read, const std::string& line);
void ReadPcadPatternDef(PcadRead& read, const std::string& line);
void ReadPcadPattern(PcadRead& read, const std::string& line);
void ReadPcadLayerContents(PcadRead& read, const std::string& line);

// The board assembly after the last line: pad styles, netlist values and
// pattern geometry onto the placed components, the board moved to its
// outline, the board size shown.
void AssemblePcadBoard(PcadRead& read);

// Places an offset given in definition coordinates for a part: turned
// counter-clockwise by its rotation, then x negated when it is mirrored.
void PlacePcadOffset(bool mirrored, float rotation, float& x, float& y);

}  // namespace pcad
