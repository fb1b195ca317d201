// One "(pad" group of a .kicad_pcb footprint: the pad registers are filled
// from it and the pad is completed at once.
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"

namespace {

float NextLength(std::string& rest) { return LengthToMmKicad(NextWord(rest), kicad::LengthUnit); }

void SetPadLayers(const std::string& first_layer) {
  using namespace kicad;
  if (IsFrontCopper(first_layer) || first_layer == "C1F") {
    CurrentLayer = "TOP";
  } else if (IsBackCopper(first_layer)) {
    CurrentLayer = "BOTTOM";
  } else if (first_layer == "*.Cu" || first_layer == "F&B.Cu") {
    CurrentLayer = "MUL";
    CurrentPadAttribute = "TH";
    CurrentThroughHole = true;
    return;
  } else {
    CurrentLayer = "DIRO";
  }
  CurrentPadAttribute = "SMD";
  CurrentThroughHole = false;
}

}  // namespace

void ReadKicadSexprPadLine(OutputFile& trace, const std::string& line) {
  using namespace kicad;
  std::string rest = line;
  NextWord(rest);  // "(pad"
  CurrentLayer.clear();
  // KiCad 6 on quotes the pad name ("1").
  CurrentPadName = NextSexprToken(rest);
  std::string type = NextWord(rest);
  if (type == "thru_hole") {
    CurrentLayer = "MUL";
    CurrentPadAttribute = "STD";
    CurrentThroughHole = true;
    ModuleHasPlatedHole = true;
  } else if (type == "smd") {
    CurrentPadAttribute = "SMD";
    CurrentThroughHole = false;
  } else if (type == "connect") {
    CurrentLayer = "MUL";
    CurrentPadAttribute = "SMD";
    CurrentThroughHole = false;
  }
  std::string shape = NextWord(rest);
  if (shape == "rect") CurrentPadShape.assign(1, 'R');
  else if (shape == "oval" || shape == "circle") CurrentPadShape.assign(1, 'C');

  float size_x = CurrentPadSizeX, size_y = CurrentPadSizeY;
  while (!rest.empty()) {
    std::string word = NextWord(rest);
    if (IsClosingWord(word) || word.empty()) {
      continue;
    } else if (word == "(size") {
      size_x = NextLength(rest);
      size_y = LengthToMmKicad(NextSexprToken(rest), LengthUnit);
      CurrentPadSizeX = size_x;
      CurrentPadSizeY = size_y;
    } else if (word == "(at") {
      float x = NextLength(rest);
      float y = LengthToMmKicad(NextSexprToken(rest), LengthUnit);
      // The angle keeps its fraction; a position without one is at 0.
      std::string angle = NextSexprToken(rest);
      CurrentPadRotation = angle.empty() ? 0.0f : TextToFloat(angle);
      TraceLine(trace, Format("Po %.4f %.4f", x, y));
      CurrentPadX = x;
      CurrentPadY = y;
      CurrentPadOrientation = CurrentPadRotation;
    } else if (word == "(drill") {
      std::string drill = NextSexprToken(rest);
      // An oval hole: "(drill oval 1.2 0.8)"; its first size is the drill.
      if (drill == "oval") drill = NextSexprToken(rest);
      CurrentDrill = LengthToMmKicad(drill, LengthUnit);
    } else if (word == "(layers") {
      SetPadLayers(NextSexprToken(rest));
      break;
    } else {
      break;
    }
  }
  FinishKicadPad(trace);
  // Pad "1" of this footprint (the first one of that name) marks the
  // component's first pad, at its board position.
  if (CurrentPadName == "1" && !FirstPadSeen) {
    FirstPadSeen = true;
    FirstPadX = PadList.back().X;
    FirstPadY = PadList.back().Y;
    FirstPadSizeX = size_x;
    FirstPadSizeY = size_y;
  }
  ReaderState = kStateModule;
}
