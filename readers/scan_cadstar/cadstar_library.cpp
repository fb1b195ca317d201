// The library of a CADSTAR archive: symbol definitions (footprints) with
// their pads and outlines in definition coordinates, and the parts, whose
// names give the components their values.
#include <algorithm>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_cadstar/cadstar_archive.h"

namespace cadstar {

namespace {

void ReadSymbolDefinition(CadstarRead& read, WordCursor& words) {
  const std::string id = words.Next();
  const std::string name = Unquoted(words.Next());
  const std::string alternate = Unquoted(words.Next());
  const std::string origin_word = words.Next();
  T_SymDef definition;
  definition.LibraryRef = id;
  definition.Pattern = name;
  definition.X = LengthMm(words.Next());
  definition.Y = LengthMm(words.Next());
  const std::string text = Format("SYMDEF %s %s %s %s %5.2f %5.2f", id.c_str(), name.c_str(), alternate.c_str(),
                                  origin_word.c_str(), definition.X, definition.Y);
  LogBoardText(text);
  TraceLine(read.Trace, text);
  read.CurrentLibraryRef = id;
  read.CurrentPattern = name;
  read.CurrentComment = alternate;
  read.SymDefList.push_back(definition);
}

const char* PadSideLayer(const std::string& side) {
  if (side == "TOP") return "TOPOVERLAY";
  if (side == "BOTTOM") return "BOTTOMOVERLAY";
  if (side == "THRU") return "MULTILAYER";
  return nullptr;
}

void ReadLibraryPad(CadstarRead& read, WordCursor& words) {
  T_Pad pad;
  pad.PinNumber = TextToInt(words.Next());
  words.Next();  // the position's point word
  pad.X = LengthMm(words.Next());
  pad.Y = LengthMm(words.Next());
  pad.PadCode = words.Next();
  const std::string side = words.Next();
  LogBoardText(Format("PAD: %i %5.2f %5.2f %s %s", pad.PinNumber, pad.X, pad.Y, pad.PadCode.c_str(), side.c_str()));
  const char* layer = PadSideLayer(side);
  read.CurrentLayer = layer ? layer : side;
  pad.Name = Format("%i", pad.PinNumber);
  pad.Pattern = read.CurrentPattern;
  pad.LibraryRef = read.CurrentLibraryRef;
  pad.SizeX = pad.SizeY = 2.0f;
  pad.Shape = "RECTANGLE";
  pad.Layer = "TOP";
  // A pad's own orientation may stand in its record.
  while (!words.AtEnd())
    if (words.Next() == "ORIENT") pad.Rotation = ThousandthsToDegrees(words.Next());
  read.LibraryPads.push_back(pad);
}

// An outline or open shape, followed over as many lines as its record takes.
// An arc is drawn as the line between its ends: its centre is no corner of
// the shape (lines to it and back once crossed the footprint).
void ReadFootprintOutline(CadstarRead& read, const std::string& first, const std::string& line) {
  const bool outline = first == "OUTLINE";
  LogLine(outline ? "Component Outline list" : "Component OpenShape list");
  WordCursor words(WholeRecord(read.Lines, line, "LIBRARY", read.RecordCutOff));
  words.Next();
  const std::vector<OutlineStep> steps = OutlineSteps(words);
  for (size_t i = 1; i < steps.size(); ++i) {
    T_Track track;
    track.ComponentIndex = 1;
    track.LibraryRef = read.CurrentLibraryRef;
    track.Layer = "TOPOVERLAY";
    track.X1 = steps[i - 1].end.x, track.Y1 = steps[i - 1].end.y;
    track.X2 = steps[i].end.x, track.Y2 = steps[i].end.y;
    LogBoardText(Format(outline ? "TRACK: %s %5.2f %5.2f %5.2f %5.2f" : "Track: %s %5.2f %5.2f %5.2f %5.2f",
                        RepeatedText(read.CurrentLayer).c_str(), track.X1, track.Y1, track.X2, track.Y2));
    read.LibraryTracks.push_back(track);
  }
}

}  // namespace

void ReadCadstarLibraryLine(CadstarRead& read, const std::string& line) {
  WordCursor words(line);
  const std::string first = words.Next();
  if (first == "SYMDEF") {
    ReadSymbolDefinition(read, words);
  } else if (first == "PAD") {
    ReadLibraryPad(read, words);
  } else if (first == "ORIENT") {
    if (!read.LibraryPads.empty()) read.LibraryPads.back().Rotation = ThousandthsToDegrees(words.Next());
  } else if (first == "OUTLINE" || first == "OPENSHAPE") {
    ReadFootprintOutline(read, first, line);
  }
  // Every other word (LIBRARY, TEXT, FIGURE, ATTRREF, ...) adds nothing placed.
}

void ReadCadstarPartsLine(CadstarRead& read, const std::string& line) {
  WordCursor words(line);
  const std::string first = words.Next();
  if (IsOneOf(first, {"PARTS", "PARTDEFINITIONPIN", "PARTDEFINITION", "PINEQUIVALENCE", "MAXPIN", "GATEDEFINITION",
                      "PINTERM", "PINPOSITION", "ATTR", "SWAPGROUP", "SWAPGATE", "EXTERNAL", "VERSION"}))
    return;
  if (first != "PART") {
    LogBoardText(Format("Error in PARTS Line %i Unexpected input %s", read.Lines.LineNumber(), line.c_str()));
    return;
  }
  T_Part part;
  part.PartName = words.Next();
  part.Description = Unquoted(words.Next());
  const std::string text = Format("PART %s %s  ", part.PartName.c_str(), part.Description.c_str());
  LogBoardText(text);
  TraceLine(read.Trace, text);
  read.CurrentPartName = part.PartName;
  read.CurrentComment = part.Description;
  read.PartList.push_back(part);
}

// The board outline, followed over as many lines as its record takes; it
// may stand on its own line or on its board's. The first outline of the
// layout is the board's: the section ends with it, so the outlines of areas
// and templates after it are not taken for the board.
void ReadCadstarLayoutLine(CadstarRead& read, const std::string& line) {
  const std::vector<std::string> line_words = RecordWords(line);
  const std::string first = line_words.empty() ? std::string() : line_words.front();
  const bool board_outline =
      first == "BOARD" && std::find(line_words.begin(), line_words.end(), "OUTLINE") != line_words.end();
  if (!board_outline &&
      IsOneOf(first, {"LAYOUT", "NETSYNCH", "BOARD", "CWSEMI", "OPENSHAPE", "CWARC", "AREA", "USAGE", "FIX", "PT"}))
    return;
  if (!board_outline && first != "OUTLINE") {
    const std::string message =
        Format("Error in $LAYOUT Line %i Unexpected input: %s ", read.Lines.LineNumber(), line.c_str());
    LogBoardText(message);
    read.Trace.Write(message);
    return;
  }
  LogLine("Found Outline");
  TraceLine(read.Trace, "Found Outline");
  WordCursor words(WholeRecord(read.Lines, line, "$LAYOUT", read.RecordCutOff));
  while (!words.AtEnd() && words.Next() != "OUTLINE") continue;
  const std::vector<OutlineStep> steps = OutlineSteps(words);
  if (steps.empty()) return;
  LogLine("Board Outline list");
  AppendOutline(read.Extent, steps);
  read.ReaderState = kNoSection;
}

}  // namespace cadstar
