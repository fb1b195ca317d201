// Pad completion and the footprint turn, shared by both KiCad board
// readers: each fills the pad registers its own way and completes the pad
// here.
#include <cmath>

#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_registers.h"

void RotateFootprintOffset(float& x, float& y, float orientation) {
  // Right angles by swapping and negating, so pads on a 90-degree
  // footprint land exactly where KiCad puts them.
  float turned_x, turned_y;
  if (orientation == 0) {
    return;
  } else if (orientation == 90) {
    turned_x = y;
    turned_y = -x;
  } else if (orientation == 180) {
    turned_x = -x;
    turned_y = -y;
  } else if (orientation == 270) {
    turned_x = -y;
    turned_y = x;
  } else {
    double a = orientation * 3.14159265358979323846 / 180.0;
    turned_x = static_cast<float>(x * std::cos(a) + y * std::sin(a));
    turned_y = static_cast<float>(-x * std::sin(a) + y * std::cos(a));
  }
  x = turned_x;
  y = turned_y;
}

namespace {

const SharedText& PadShapeWord(const std::string& letter) {
  static const SharedText round = "ROUND", octagonal = "OCTAGONAL", rectangle = "RECTANGLE";
  if (letter == "C") return round;
  if (letter == "O") return octagonal;
  return rectangle;
}

// A "FID" footprint's pad marks a fiducial: the first two fill slots 1 and
// 2, every later one slot 3.
void FillFiducialSlot(float x, float y) {
  int slot;
  if (FirstFiducialPending) {
    slot = 0;
    FirstFiducialPending = false;
  } else if (SecondFiducialPending) {
    slot = 1;
    SecondFiducialPending = false;
  } else {
    slot = 2;
    FirstFiducialPending = false;
  }
  float* slots[3][2] = {{&Fiducial1X, &Fiducial1Y}, {&Fiducial2X, &Fiducial2Y}, {&Fiducial3X, &Fiducial3Y}};
  *slots[slot][0] = x;
  *slots[slot][1] = y;
  kicad::FiducialSlotSet[slot] = true;
}

// The footprint's first pad named "1" (its first of that name) marks the
// component's first pad, at its board position.
void RememberFirstPad(const T_Pad& pad) {
  using namespace kicad;
  if (pad.Name != "1" || FirstPadSeen) return;
  FirstPadSeen = true;
  FirstPadX = pad.X;
  FirstPadY = pad.Y;
  FirstPadSizeX = CurrentPadSizeX;
  FirstPadSizeY = CurrentPadSizeY;
}

void AddPad() {
  using namespace kicad;
  T_Pad& pad = PadNodes.EmplaceBack(PadList);
  pad.is_top = false;
  pad.Shape = PadShapeWord(CurrentPadShape);
  pad.X = CurrentPadX + CurrentPosX;
  pad.Y = CurrentPadY + CurrentPosY;
  pad.SizeX = CurrentPadSizeX;
  pad.SizeY = CurrentPadSizeY;
  pad.Name = CurrentPadName;
  pad.ComponentIndex = 1;
  if (CurrentLayer == "BOTTOM" || CurrentLayer == "BOT") {
    pad.is_top = false;
    pad.is_throughhole = false;
  } else if (CurrentLayer == "TOP") {
    pad.is_top = true;
    pad.is_throughhole = false;
  }
  pad.Layer = CurrentLayer;
  pad.Designator = CurrentDesignator;
  if (IsDrilledPadAttribute(CurrentPadAttribute)) {
    pad.is_throughhole = true;
    static const SharedText multilayer = "MULTILAYER";
    pad.Layer = multilayer;
    pad.Holesize = CurrentDrill;
    pad.is_top = true;
  } else if (CurrentPadAttribute == "SMD") {
    pad.is_throughhole = false;
    pad.Holesize = 0;
  }
  pad.Rotation = CurrentPadOrientation;
  if (CurrentDesignator.find("FID") != std::string::npos) FillFiducialSlot(pad.X, pad.Y);
  RememberFirstPad(pad);
}

}  // namespace

bool IsDrilledPadAttribute(const std::string& attribute) {
  return attribute == "STD" || attribute == "CONN" || attribute == "HOLE" || attribute == "MECA" || attribute == "TH";
}

void FinishKicadPad(OutputFile& trace) {
  using namespace kicad;
  TraceLine(trace, "$EndPAD");
  RotateFootprintOffset(CurrentPadX, CurrentPadY, CurrentOrientation);
  if (PadCopies.Take(PlacedItemBudget::CopyCost(CurrentDesignator), CurrentDesignator)) AddPad();
  // A legacy "$PAD" without an "Sh" line gives no name: nothing of the pad
  // before it carries over, so a long name is never copied into the pads
  // after it.
  CurrentPadName.clear();
}
