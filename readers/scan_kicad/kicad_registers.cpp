/*
 * Sets the KiCad reader registers back to their start values, once for each read and once for each
 * footprint. It also answers from them whether a layer name is an outer copper layer and whether
 * the footprint read is a through-hole part.
 */
#include "readers/scan_kicad/kicad_registers.h"

namespace kicad {

bool IsFrontCopper(std::string_view layer) { return layer == "F.Cu" || layer == FrontCopperName; }
bool IsBackCopper(std::string_view layer) { return layer == "B.Cu" || layer == BackCopperName; }

void StartKicadRead(int length_unit) {
  FrontCopperName = "F.Cu";
  BackCopperName = "B.Cu";
  ReaderState = 0;
  LineNumber = 0;
  LengthUnit = length_unit;
  PadCopies = PlacedItemBudget();
  LineDepth = 0;
  DimensionDepth = 0;
  ModuleDepth = -1;
  ModuleOpen = false;
  CurrentDesignator = "XCXCX";
  CurrentPattern = CurrentComment = CurrentModuleName = "blank";
  CurrentLayer = "TOP";
  CurrentModuleLayer.clear();
  CurrentPosX = CurrentPosY = 0;
  CurrentOrientation = 0;
  CurrentPadName.clear();
  CurrentPadAttribute.clear();
  CurrentPadShape.clear();
  CurrentPadSizeX = CurrentPadSizeY = 0;
  CurrentPadX = CurrentPadY = 0;
  CurrentPadRotation = CurrentPadOrientation = 0;
  CurrentDrill = 0;
  CurrentThroughHole = false;
  ModuleHasPlatedHole = ModuleHasSmdPad = ModuleMarkedSmd = false;
  FirstPadX = FirstPadY = FirstPadSizeX = FirstPadSizeY = 0;
  FirstPadSeen = false;
  for (bool& set : FiducialSlotSet) set = false;
}

// A plated hole with both the SMD mark and an SMD pad gives false; without the mark, or with no
// SMD pad, a plated hole gives true.
bool ModuleIsThroughHole() { return ModuleHasPlatedHole && !(ModuleMarkedSmd && ModuleHasSmdPad); }

void ReleaseSpareNodes() {
  ComponentNodes.Release();
  PadNodes.Release();
}

void StartKicadModule() {
  CurrentModuleLayer.clear();
  CurrentThroughHole = false;
  ModuleHasPlatedHole = ModuleHasSmdPad = ModuleMarkedSmd = false;
  FirstPadX = FirstPadY = FirstPadSizeX = FirstPadSizeY = 0;
  FirstPadSeen = false;
}

}  // namespace kicad
