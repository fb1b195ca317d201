// One "(pad" group of a .kicad_pcb footprint: the pad registers are filled
// from it and the pad is completed at once.
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "outputs/output_common.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"
#include "readers/scan_kicad/kicad_words.h"

namespace {

float Length(std::string_view text) { return LengthToMmKicad(text, kicad::LengthUnit); }

// The pad layers, each looked up once rather than once per pad.
const SharedText& TopLayer() {
  static const SharedText name = "TOP";
  return name;
}
const SharedText& MultiLayer() {
  static const SharedText name = "MUL";
  return name;
}

void SetPadLayers(std::string_view first_layer) {
  using namespace kicad;
  if (IsFrontCopper(first_layer) || first_layer == "C1F") {
    CurrentLayer = TopLayer();
  } else if (IsBackCopper(first_layer)) {
    static const SharedText bottom = "BOTTOM";
    CurrentLayer = bottom;
  } else if (first_layer == "*.Cu" || first_layer == "F&B.Cu") {
    CurrentLayer = MultiLayer();
    CurrentPadAttribute = "TH";
    CurrentThroughHole = true;
    return;
  } else {
    static const SharedText other = "DIRO";
    CurrentLayer = other;
  }
  CurrentPadAttribute = "SMD";
  CurrentThroughHole = false;
}

// Shape letters of the pad completion. A rounded, chamfered or trapezoid
// pad is a rectangle to the machines; a custom pad takes its anchor's
// shape ("(anchor circle)"), a rectangle until the anchor is read.
char PadShapeLetter(std::string_view shape) { return shape == "oval" || shape == "circle" ? 'C' : 'R'; }

int ParenBalance(std::string_view word) {
  int balance = 0;
  for (char c : word) balance += c == '(' ? 1 : c == ')' ? -1 : 0;
  return balance;
}

// Every pad starts from nothing: a value its group does not give is 0, not
// what the pad before it left in the registers.
void StartPad() {
  using namespace kicad;
  CurrentLayer = SharedText();
  CurrentPadShape.clear();
  CurrentPadSizeX = CurrentPadSizeY = 0;
  CurrentPadX = CurrentPadY = 0;
  CurrentPadRotation = CurrentPadOrientation = 0;
  CurrentDrill = 0;
}

}  // namespace

void ReadKicadSexprPadLine(OutputFile& trace, std::string_view line) {
  using namespace kicad;
  KicadWords words(line);
  words.Word();  // "(pad"
  StartPad();
  // KiCad 6 on quotes the pad name ("1").
  CurrentPadName = words.Text();
  std::string_view type = words.Word();
  if (type == "thru_hole") {
    CurrentLayer = MultiLayer();
    CurrentPadAttribute = "STD";
    CurrentThroughHole = true;
    ModuleHasPlatedHole = true;
  } else if (type == "smd") {
    CurrentPadAttribute = "SMD";
    CurrentThroughHole = false;
    ModuleHasSmdPad = true;
  } else if (type == "connect") {
    CurrentLayer = MultiLayer();
    CurrentPadAttribute = "SMD";
    CurrentThroughHole = false;
  } else if (type == "np_thru_hole") {
    // A hole without copper: drilled, but no plated through-hole.
    CurrentPadAttribute = "HOLE";
  }
  CurrentPadShape.assign(1, PadShapeLetter(words.Word()));

  // The groups of the pad in any order; flag words ("locked") and groups
  // the pad does not need (nets, options, a custom pad's primitives, a
  // newer editor's additions) are passed over whole, so a word inside them
  // is never taken for one of the pad's own.
  while (!words.Empty()) {
    std::string_view word = words.Word();
    if (word == "(size") {
      CurrentPadSizeX = Length(words.Word());
      CurrentPadSizeY = Length(words.Token());
    } else if (word == "(at") {
      float x = Length(words.Word());
      float y = Length(words.Token());
      // The angle keeps its fraction; a position without one is at 0.
      std::string_view angle = words.Token();
      CurrentPadRotation = angle.empty() ? 0.0f : TextToFloat(angle);
      static std::string position;
      position.clear();
      position.append(std::string_view("Po "));
      AppendFixed(position, x, 0, 4);
      position += ' ';
      AppendFixed(position, y, 0, 4);
      TraceLine(trace, position);
      CurrentPadX = x;
      CurrentPadY = y;
      CurrentPadOrientation = CurrentPadRotation;
    } else if (word == "(drill") {
      std::string_view drill = words.Token();
      // An oval hole: "(drill oval 1.2 0.8)"; its first size is the drill.
      if (drill == "oval") drill = words.Token();
      CurrentDrill = Length(drill);
    } else if (word == "(layers") {
      SetPadLayers(words.Token());
    } else if (word == "(options") {
      // "(options (clearance outline) (anchor rect))" of a custom pad.
      KicadWords options(words.Rest());
      for (int depth = 1; depth > 0 && !options.Empty();) {
        std::string_view option = options.Word();
        if (option == "(anchor" && depth == 1) CurrentPadShape.assign(1, PadShapeLetter(options.Token()));
        depth += ParenBalance(option);
      }
      words.SkipGroup(word);
    } else if (!word.empty() && word[0] == '(') {
      words.SkipGroup(word);
    }
  }
  FinishKicadPad(trace);
  ReaderState = kStateModule;
}
