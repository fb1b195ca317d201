// What one PADS ASCII read keeps while it goes through the file. Only the
// lines section ("*LINES*") is interpreted: its items are drawings, each a
// header line (name, type, origin, number of pieces and texts) followed by
// its pieces, each a piece line (type, number of corners) and one line per
// corner, relative to the item's origin. The pieces of the BOARD item are
// the board outline.
#pragma once

#include <string>

#include "model/shared_text.h"
#include "readers/finite_numbers.h"  // OutlineExtent

class OutputFile;

namespace pads {

enum SectionState {
  kStateNone = 0,
  kStateLines = 111,
  kStateDecals = 120,
  kStateHeader = 130,
  kStateReuse = 132,
  kStateTestPoints = 137,
  kStateParts = 140,
  kStateEnd = 142,
  kStateRoutes = 143,
};

// The unit of every length in the file, named in its first line
// ("!PADS-POWERPCB-V9.5-BASIC!").
enum class PadsUnit { kBasic, kMils, kMetric, kInches };

struct PadsItem {
  // Shared once for the item: each of its corners' tracks names it, and a
  // name may be long.
  SharedText Name;
  bool IsBoard = false;
  double OriginX = 0, OriginY = 0;  // file units
  int PiecesLeft = 0;
  int Texts = 0;
  bool NamedWhole = false;  // a line has shown its name whole
};

struct PadsPiece {
  int Corners = 0;
  int CornersLeft = 0;
  bool HasPoint = false;
  float LastX = 0, LastY = 0;  // mm
};

struct PadsRead {
  int ReaderState = kStateNone;
  int LineNumber = 0;  // of the line in hand
  PadsUnit Unit = PadsUnit::kBasic;
  bool InItem = false;
  PadsItem Item;
  PadsPiece Piece;
  bool HasBoard = false;  // a corner of the board outline was read
  OutlineExtent Board;    // of its finite corners, mm
  bool HasDecals = false;
};

// The unit word of the first line; an unknown word is logged once and
// read as basic units.
PadsUnit PadsUnitOfHeader(const std::string& first_line);

// One line of the lines section, the "*LINES*" line included.
void ReadPadsLines(PadsRead& read, OutputFile& trace, const std::string& line);

// Whether the read stopped inside a piece (corners still to come).
bool InsidePiece(const PadsRead& read);
// A piece that a line other than a corner cuts short: one log line, and
// the piece ends with the corners it has. The first line for an item shows
// its name whole, the lines after it the short form of a long one: an item
// may have thousands of pieces cut short.
void EndPieceEarly(PadsRead& read);

}  // namespace pads
