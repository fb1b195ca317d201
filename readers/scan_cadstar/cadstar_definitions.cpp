// The definition sections of a CADSTAR archive that come before the
// library: layers (traced only), technology (checked only: the archive's
// own units and origin are not used, every length is 0.00001 mm) and the
// code definitions, whose pad codes become pad stacks.
#include <array>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_cadstar/cadstar_archive.h"

namespace cadstar {

namespace {

// A pad shape of at least this width may be drilled or reassigned.
constexpr double kDrillableWidth = 0.3;

T_PadStack* LastStack(CadstarRead& read) { return read.PadStackList.empty() ? nullptr : &read.PadStackList.back(); }

void SetFirstPadSize(CadstarRead& read, float x, float y) {
  read.FirstPadSizeX = x;
  read.FirstPadSizeY = y;
}

// One shape, drill, orientation or reassignment word of a pad code and the
// numbers after it; false for any other word.
bool ApplyPadCodeWord(CadstarRead& read, const std::string& word, WordCursor& words) {
  T_PadStack* stack = LastStack(read);
  if (word == "RECTANGLE" || word == "FINGER" || word == "BULLET") {
    const float a = LengthMm(words.Next());
    const float b = LengthMm(words.Next());
    words.Next();  // offset or radius: not used
    SetFirstPadSize(read, a, b);
    if (!stack) return true;
    stack->SizeX = a, stack->SizeY = b;
    stack->Shape = word == "BULLET" ? "ROUND" : "RECTANGLE";
    if (word == "RECTANGLE") stack->OffsetX = stack->OffsetY = 0, stack->Holesize = 0;
  } else if (word == "ROUND" || word == "SQUARE") {
    const float d = LengthMm(words.Next());
    SetFirstPadSize(read, d, d);
    if (!stack) return true;
    stack->Shape = word == "ROUND" ? "ROUND" : "RECTANGLE";
    // Every diameter is the pad's size: a round pad under 0.3 mm once kept
    // the 2 mm placeholder. Only a drillable one takes a reassigned layer.
    stack->SizeX = stack->SizeY = d;
    if ((read.FirstPadSizeX >= kDrillableWidth || word == "SQUARE") && !read.CodeLayer.empty())
      stack->Layer = read.CodeLayer;
  } else if (word == "DRILL") {
    const float drill = LengthMm(words.Next());
    if (!stack) return true;
    stack->Shape = "ROUND";
    stack->Holesize = drill;
    if (read.FirstPadSizeX >= kDrillableWidth) {
      stack->is_throughhole = true;
      stack->Layer = "MULTILAYER";
    }
  } else if (word == "ORIENT") {
    const float degrees = ThousandthsToDegrees(words.Next());
    if (stack) stack->Rotation = degrees;
  } else if (word == "PADREASSIGN") {
    const std::string& layer = words.Next();
    if (read.FirstPadSizeX < kDrillableWidth) return true;
    const char* side = layer == "LAY20" ? "TOP" : layer == "LAY21" ? "BOTTOM" : layer == "LAY23" ? "MUL" : nullptr;
    if (!side) return true;
    read.CodeLayer = side;
    if (stack) stack->SizeX = read.FirstPadSizeX, stack->SizeY = read.FirstPadSizeY;
  } else {
    return false;
  }
  return true;
}

void AppendPadCode(CadstarRead& read, WordCursor& words) {
  T_PadStack stack;
  stack.CodeId = words.Next();
  stack.PadName = Unquoted(words.Next());
  stack.Layer = "TOP";
  LogBoardText(Format("PADCODE %s %s ", stack.CodeId.c_str(), stack.PadName.c_str()));
  read.PadStackList.push_back(stack);
  read.CodeLayer.clear();
  SetFirstPadSize(read, 0, 0);
}

}  // namespace

void ReadCadstarLayerLine(CadstarRead& read, const std::string& line) {
  WordCursor words(line);
  if (words.Next() != "LAYER") return;
  const std::string id = words.Next();
  const std::string name = words.Next();
  TraceLine(read.Trace, Format("LAYER %s %s  ", id.c_str(), name.c_str()));
}

void ReadCadstarTechnologyLine(CadstarRead& read, const std::string& line) {
  WordCursor words(line);
  if (IsOneOf(words.Next(), {"", "TECHNOLOGY", "UNITS", "UNITSPRECISION", "INTERLINEGAP", "BARLINEGAP",
                             "ALLOWBARTEXT", "MINROUTEWIDTH", "MINNECKED", "MINUNNECKED", "MINMITER", "MAXMITER",
                             "MAXPHYSLAYER", "TRACKGRID", "VIAGRID", "DESIGNORIGIN", "DESIGNAREA", "DESIGNREF",
                             "DESIGNLIMIT", "BCKOFFWIDCHANGE"}))
    return;
  const std::string message =
      Format("Error in $TECHNOLOGY Line %i Unexpected input: %s ", read.Lines.LineNumber(), line.c_str());
  LogBoardText(message);
  read.Trace.Write(message);
}

// A pad code is one record, on one line or over several: its shape, drill
// and orientation words are read wherever they stand in it. A record of a
// shape word alone completes the pad code before it.
void ReadCadstarCodeDefsRecord(CadstarRead& read, const std::string& line) {
  const std::string first = WordCursor(line).Next();
  if (first.empty() || first == "CODEDEFS") return;  // the block itself; its records follow
  const std::string record = WholeRecord(read.Lines, line, "$CODEDEFS", read.RecordCutOff);
  WordCursor words(record);
  words.Next();
  if (first == "PADCODE") {
    AppendPadCode(read, words);
  } else if (!ApplyPadCodeWord(read, first, words)) {
    if (IsOneOf(first, {"LINECODE", "HATCH", "TEXTCODE", "ROUTECODE", "MINWIDTH", "MAXWIDTH", "COPPERCODE",
                        "SPACINGCODE", "ANNULUS", "VIACODE", "VIACODEREF", "LAYERPAIR", "ATTRNAME", "ATTROWNER",
                        "NOTRANSFER"}))
      return;
    const std::string message =
        Format("Error in $CODEDEFS Line %i Unexpected input: %s ", read.Lines.LineNumber(), record.c_str());
    LogBoardText(message);
    read.Trace.Write(message);
    return;
  }
  while (!words.AtEnd()) {
    const std::string word = words.Next();
    ApplyPadCodeWord(read, word, words);
  }
}

}  // namespace cadstar
