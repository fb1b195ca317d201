// The lines section of a PADS ASCII file: the board outline (pieces of the
// BOARD item) as keep-out segments with their corners, and the pieces of
// every other drawing item as top-overlay segments.
#include <algorithm>
#include <climits>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_pads/pads_read.h"

namespace pads {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNumberWord(std::string_view word) {
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
  if (!word.empty() && word[0] == '.') word.remove_prefix(1);
  return !word.empty() && IsDigit(word[0]);
}

// A length where a number stands: a number, or a word that names no number
// ("nan", "-inf"), which reads as what it names and leaves its point out of
// the outline. Before, such a corner X ended the piece there.
bool IsLengthWord(std::string_view word) {
  double non_finite = 0;
  return IsNumberWord(word) || ReadNonFiniteWord(word, non_finite);
}

// Piece and text counts: a count the file cannot mean is no count.
int CountOf(const std::string& word) { return std::clamp(TextToInt(word), 0, INT_MAX); }

float ToMm(const PadsRead& read, double value) {
  switch (read.Unit) {
    case PadsUnit::kBasic: return StoreAsFloat(PadsUnitsToMm(static_cast<float>(value), 1));
    case PadsUnit::kMils: return StoreAsFloat(static_cast<long double>(value) * 0.0254L);
    case PadsUnit::kMetric: return StoreAsFloat(value);
    case PadsUnit::kInches: return StoreAsFloat(static_cast<long double>(value) * 25.4L);
  }
  return 0;
}

bool IsEchoedWord(const std::string& word) {
  for (const char* echoed : {"*LINES*", "BoardShape", "OPEN", "BRDCLS", "COPCLS", "CIRCLE"})
    if (word == echoed) return true;
  return false;
}

void AddSegment(const PadsRead& read, float x, float y) {
  const PadsPiece& piece = read.Piece;
  T_Track track;
  track.X1 = piece.LastX, track.Y1 = piece.LastY, track.X2 = x, track.Y2 = y;
  track.Width = 0;
  track.LibraryRef = read.Item.Name;
  track.ComponentIndex = 0;
  track.is_top = false;
  if (read.Item.IsBoard) {
    LogLine(Format("KEEPOUT LAYER: %5.2f %5.2f %5.2f %5.2f)", track.X1, track.Y1, x, y));
    track.Layer = "KEEPOUT";
    CornerList.push_back(T_Corner{x, y});
  } else {
    LogLine(Format("TOPOVERLAY: %5.2f %5.2f %5.2f %5.2f)", track.X1, track.Y1, x, y));
    track.Layer = "TOPOVERLAY";
    track.is_top = true;
  }
  TrackList.push_back(std::move(track));
}

// A corner line: X and Y relative to the item's origin; the arc angles
// and arc box that may follow them are not needed for the point.
void ReadCorner(PadsRead& read, const std::string& first_word, std::string& rest) {
  const float x = ToMm(read, read.Item.OriginX + TextToDouble(first_word));
  const float y = ToMm(read, read.Item.OriginY + TextToDouble(SplitFirstWord(rest)));
  PadsPiece& piece = read.Piece;
  if (piece.HasPoint) AddSegment(read, x, y);
  piece.HasPoint = true;
  piece.LastX = x, piece.LastY = y;
  --piece.CornersLeft;
  if (read.Item.IsBoard) {
    read.HasBoard = true;
    read.Board.Add(x, y);
  }
}

// "NAME TYPE XLOC YLOC PIECES [TEXTS [SIGSTR]]".
bool ReadItemLine(PadsRead& read, const std::string& first_word, std::string rest) {
  const std::string type = SplitFirstWord(rest);
  if (type.empty() || IsNumberWord(type)) return false;
  const std::string x = SplitFirstWord(rest), y = SplitFirstWord(rest), pieces = SplitFirstWord(rest);
  if (!IsLengthWord(x) || !IsLengthWord(y) || !IsNumberWord(pieces)) return false;
  read.InItem = true;
  read.Item = PadsItem{first_word, type == "BOARD", TextToDouble(x), TextToDouble(y), CountOf(pieces),
                       CountOf(SplitFirstWord(rest))};
  return true;
}

// "PIECETYPE CORNERS WIDTH LINESTYLE LEVEL ...".
bool ReadPieceLine(PadsRead& read, std::string rest) {
  const std::string corners = SplitFirstWord(rest);
  if (!IsNumberWord(corners)) return false;
  --read.Item.PiecesLeft;
  read.Piece = PadsPiece{CountOf(corners), CountOf(corners)};
  return true;
}

void ReportUnexpected(const PadsRead& read, OutputFile& trace, const std::string& line) {
  const std::string message = Format("Error in LINES Line %i Unexpected input ", read.LineNumber) + line;
  LogBoardText(message);
  TraceLine(trace, message);
}

}  // namespace

bool InsidePiece(const PadsRead& read) { return read.Piece.CornersLeft > 0; }

void EndPieceEarly(PadsRead& read) {
  PadsItem& item = read.Item;
  const std::string name = item.NamedWhole ? RepeatedText(item.Name.str()) : item.Name.str();
  item.NamedWhole = true;
  LogBoardText(Format("Error in LINES Line %i a piece of %s ends after %i of its %i corners", read.LineNumber,
                      name.c_str(), read.Piece.Corners - read.Piece.CornersLeft, read.Piece.Corners));
  read.Piece.CornersLeft = 0;
}

void ReadPadsLines(PadsRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = SplitFirstWord(rest);
  if (InsidePiece(read)) {
    if (IsLengthWord(word)) {
      ReadCorner(read, word, rest);
      return;
    }
    EndPieceEarly(read);
  }
  if (word.empty()) return;
  if (read.InItem && read.Item.PiecesLeft > 0 && ReadPieceLine(read, rest)) {
    TraceLine(trace, line);
    return;
  }
  if (IsEchoedWord(word)) {
    TraceLine(trace, line);
    return;
  }
  // Text lines of an item: its text attributes, font and the text itself.
  if (IsNumberWord(word) || word == ".REUSE.") return;
  if (ReadItemLine(read, word, rest)) {
    TraceLine(trace, line);
    return;
  }
  if (read.InItem && read.Item.PiecesLeft == 0 && read.Item.Texts > 0) return;
  ReportUnexpected(read, trace, line);
}

}  // namespace pads
