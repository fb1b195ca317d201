// Placed components of a CADSTAR archive: COMP records of a board archive
// and SYMBOL records of a schematic archive. A record is read whole, on one
// line or over several, so its orientation and side belong to it wherever
// they stand.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_cadstar/cadstar_archive.h"

namespace cadstar {

namespace {

T_Component NewComponent(CadstarRead& read, float x, float y) {
  T_Component c;
  c.Designator = read.CurrentDesignator;
  c.Pattern = c.Comment = "blank";
  c.PackageRef = read.CurrentLibraryRef;
  c.PartRef = read.CurrentPartName;
  c.MidX = c.PadX = c.MinX = c.MaxX = c.RefX = x;
  c.MidY = c.PadY = c.MinY = c.MaxY = c.RefY = y;
  c.PadSizeX = c.PadSizeY = 2.0f;
  c.Layer = "TOP";
  c.is_top = true;
  c.ID = read.CurrentComponentNumber++;
  return c;
}

void SetLayerRegister(CadstarRead& read, const std::string& word) {
  read.CurrentLayer = word == "BOTTOM" || word == "BOT" ? "BOT" : "TOP";
}

// A word of a component record and what follows it; true when it is one.
bool ApplyComponentWord(CadstarRead& read, T_Component* c, const std::string& word, WordCursor& words) {
  if (word == "ORIENT") {
    const float degrees = ThousandthsToDegrees(words.Next());
    if (c) c->Rotation = degrees;
  } else if (word == "MIRROR") {
    if (c) c->Layer = "BOTTOM", c->is_top = false, c->Mirrored = true;
  } else if (word == "LAYER") {
    SetLayerRegister(read, words.Next());
  } else if (word == "SHAPE") {
    read.CurrentPattern = words.Next();
  } else if (word == "ATTR") {
    words.Next(), words.Next();
  } else {
    return IsOneOf(word, {"TEXTLOC", "FIX", "ALIGN", "PADEXCEPTION", "SIDE", "ATTRLOC", "PARTREF", "PINNUM"});
  }
  return true;
}

void ReportUnexpected(CadstarRead& read, const std::string& text) {
  const std::string message =
      Format("Error in COMPONENT Line %i Unexpected input %s", read.Lines.LineNumber(), text.c_str());
  LogBoardText(message);
  TraceLine(read.Trace, message);
}

void TraceComponentHeader(CadstarRead& read, const std::string& w1, const std::string& w2, const std::string& w3,
                          float x, float y) {
  const std::string text = Format("COMP %s %s %s %5.2f %5.2f ", w1.c_str(), w2.c_str(), w3.c_str(), x, y);
  LogBoardText(text);
  TraceLine(read.Trace, text);
}

void ReadComp(CadstarRead& read, const std::string& line) {
  WordCursor words(WholeRecord(read.Lines, line, "COMPONENT", read.RecordCutOff));
  words.Next();
  const std::string id = words.Next();
  const std::string designator = words.Next();
  const std::string part = words.Next();
  const std::string definition = words.Next();
  words.Next();  // the position's point word
  const float x = LengthMm(words.Next());
  const float y = LengthMm(words.Next());
  TraceComponentHeader(read, id, designator, part, x, y);
  read.CurrentDesignator = DesignatorText(designator);
  read.CurrentPartName = read.CurrentComment = part;
  read.CurrentLibraryRef = definition;
  // As a symbol without a designator: it once reached the machine program
  // as a part named "".
  read.LastComp = nullptr;
  if (read.CurrentDesignator.empty()) {
    LogComponentWithoutDesignator(read.Lines.LineNumber(), id);
  } else {
    ComponentList.push_back(NewComponent(read, x, y));
    read.LastComp = &ComponentList.back();
  }
  while (!words.AtEnd()) {
    const std::string word = words.Next();
    ApplyComponentWord(read, read.LastComp, word, words);
  }
}

}  // namespace

void ReadCadstarComponentLine(CadstarRead& read, const std::string& line) {
  WordCursor words(line);
  const std::string first = words.Next();
  if (first.empty()) return;
  if (first == "COMP") return ReadComp(read, line);
  // A record of its own after the COMP record acts on the component read last.
  if (!ApplyComponentWord(read, read.LastComp, first, words)) ReportUnexpected(read, line);
}

// A schematic symbol has no place on the board: its sheet position is kept
// as its pad and extent point, its centre stays 0.
void ReadCadstarSymbolRecord(CadstarRead& read, const std::string& line) {
  const std::string first = WordCursor(line).Next();
  if (IsOneOf(first, {"", "NET", "GLOBALSIGNAL", "SYMBOLVARIANT"})) return;
  if (first != "SYMBOL") {
    WordCursor words(line);
    words.Next();
    if (!ApplyComponentWord(read, nullptr, first, words)) ReportUnexpected(read, line);
    return;
  }
  WordCursor words(WholeRecord(read.Lines, line, "COMPONENT", read.RecordCutOff));
  words.Next();
  const std::string id = words.Next();
  const std::string definition = words.Next();
  const std::string name = words.Next();
  words.Next();
  const float x = LengthMm(words.Next());
  const float y = LengthMm(words.Next());
  TraceComponentHeader(read, id, definition, name, x, y);
  read.CurrentDesignator.clear();
  read.CurrentPartName.clear();
  read.CurrentLibraryRef = definition;
  float rotation = 0;
  bool mirrored = false;
  std::string layer;
  while (!words.AtEnd()) {
    const std::string word = words.Next();
    if (word == "NETCODE" || word == "SYMBOLVARIANT") break;
    if (word == "COMP") read.CurrentDesignator = DesignatorText(words.Next());
    if (word == "PARTREF") read.CurrentPartName = words.Next();
    if (word == "ORIENT") rotation = ThousandthsToDegrees(words.Next());
    if (word == "MIRROR") mirrored = true;
    if (word == "LAYER") SetLayerRegister(read, words.Next()), layer = read.CurrentLayer;
  }
  // A symbol without a designator (a frame, a power or net symbol) is no
  // part: it once reached the bill of materials with an empty name.
  if (read.CurrentDesignator.empty()) {
    LogBoardText(Format("Error in COMPONENT Line %i SYMBOL %s has no COMP designator; it is not placed",
                        read.Lines.LineNumber(), id.c_str()));
    return;
  }
  T_Component c = NewComponent(read, x, y);
  c.MidX = c.MidY = c.RefX = c.RefY = 0;
  c.Rotation = rotation;
  if (!layer.empty()) c.Layer = layer, c.is_top = layer == "TOP";
  if (mirrored) c.Layer = "BOTTOM", c.is_top = false, c.Mirrored = true;
  ComponentList.push_back(c);
}

}  // namespace cadstar
