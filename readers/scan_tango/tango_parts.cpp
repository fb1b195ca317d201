// COMP, PAD and TEXT records: the components and their pads. A pad names
// its component by number only; the assembly joins them.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_tango/tango_read.h"

namespace tango {
namespace {

// Maps the side word of a PAD record to a layer name, a top flag and a through-hole flag;
// ReadTangoPad compares the word against each row's code in turn.
struct PadSide {
  const char* code;
  const char* layer;
  bool is_top;
  bool is_throughhole;
};

// Only these three codes are recognised. Any other side word matches no row, so the pad keeps the
// empty layer, bottom side and zero hole set just before the loop. Only "AL" is through-hole, and
// it counts as top.
constexpr PadSide kPadSides[] = {
    {"BL", "BOT", false, false},
    {"TL", "TOP", true, false},
    {"AL", "MUL", true, true},
};

std::string PadShape(const std::string& code) {
  // "EL", "RR" and "OV" give "ROUND". Every other code gives "RECTANGLE", including the empty word
  // a short line yields.
  return code == "EL" || code == "RR" || code == "OV" ? "ROUND" : "RECTANGLE";
}

// Resistors, capacitors and inductors keep their value in the second
// comment field.
bool TakesSecondComment(const std::string& designator) {
  // Only the first character is tested, so any designator beginning with R, C or L takes the
  // second comment. An empty designator takes the first.
  return !designator.empty() && (designator[0] == 'R' || designator[0] == 'C' || designator[0] == 'L');
}

}  // namespace

// Fields in order: designator, two comments, pattern, one unused quoted field, X and Y, four
// skipped lengths, the integer ID, and one last length.
bool ReadTangoComp(TangoRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  if (SplitFirstWord(rest) != "COMP") {
    LogBoardText(Format("Error in COMP Line %i Unexpected input ", read.LineNumber) + rest);
    return true;
  }
  TangoFields fields(std::move(rest));
  T_Component component;
  component.Designator = fields.Quoted();
  // Both comment fields are read before one is chosen, so the fields after them stay in place
  // whichever comment is kept.
  std::string comment = fields.Quoted();
  std::string rcl_comment = fields.Quoted();
  component.Comment = TakesSecondComment(component.Designator) ? std::move(rcl_comment) : std::move(comment);
  component.Pattern = fields.Quoted();
  fields.Quoted();
  const float x = fields.Mm();
  const float y = fields.Mm();
  for (int unused = 0; unused < 4; ++unused) fields.Mm();
  component.ID = fields.Int();
  fields.Mm();
  // COMP traces its whole line, while PAD and the graphics records trace an empty line.
  TraceLine(trace, line);

  // Every position and extent starts at the record's X/Y. The assembly, which computes centres and
  // extents once pads are joined, starts from these values.
  component.MidX = component.RefX = component.PadX = component.MinX = component.MaxX = x;
  component.MidY = component.RefY = component.PadY = component.MinY = component.MaxY = y;
  component.Rotation = 0;
  component.Layer = "TOP";
  component.is_top = true;
  component.is_throughhole = false;
  component.Holesize = 0;
  component.Firstpad = true;
  component.BigPad = false;
  component.PadArea = 10.0f;
  component.Comment_Value = 1e-15f;
  ComponentList.push_back(std::move(component));
  return fields.Complete();
}

// Fields in order: shape code, X and Y size, drill, side code, one skipped word, pad name, X and
// Y, a skipped integer, the component number, and one more integer.
bool ReadTangoPad(TangoRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  if (SplitFirstWord(rest) != "PAD") {
    ReportUnexpectedLine("$PAD", read, trace, line);
    return true;
  }
  TangoFields fields(std::move(rest));
  T_Pad pad;
  pad.Shape = PadShape(fields.Word());
  pad.SizeX = fields.Mm();
  pad.SizeY = fields.Mm();
  // The drill is held until the side code shows whether the pad is through-hole.
  const float drill = fields.Mm();
  const std::string side = fields.Word();
  fields.Word();
  pad.Name = fields.Quoted();
  pad.X = fields.Mm();
  pad.Y = fields.Mm();
  fields.Int();
  pad.ComponentIndex = fields.Int();
  fields.Int();
  TraceLine(trace, "");

  // Defaults are set first so an unknown side code leaves a complete bottom surface-mount pad.
  pad.Rotation = 0;
  pad.Layer.clear();
  pad.is_top = false;
  pad.is_throughhole = false;
  pad.Holesize = 0;
  for (const PadSide& known : kPadSides) {
    if (side != known.code) continue;
    pad.Layer = known.layer;
    pad.is_top = known.is_top;
    pad.is_throughhole = known.is_throughhole;
    // A "TL" or "BL" pad keeps hole size 0 even when its record gives a drill.
    if (known.is_throughhole) pad.Holesize = drill;
  }
  PadList.push_back(std::move(pad));
  return fields.Complete();
}

// TEXT is read only to check its field count (one quoted text and nine lengths). Nothing is kept
// and nothing is traced.
bool ReadTangoText(TangoRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  if (SplitFirstWord(rest) != "TEXT") {
    ReportUnexpectedLine("$TEXT", read, trace, line);
    return true;
  }
  TangoFields fields(std::move(rest));
  fields.Quoted();
  for (int number = 0; number < 9; ++number) fields.Mm();
  return fields.Complete();
}

}  // namespace tango
