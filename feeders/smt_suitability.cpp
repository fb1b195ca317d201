/*
 * Counts the components a machine places and the feeders not marked through-hole, and logs both.
 * It warns when fewer components qualify than NumberOfComponents, cautions when the board came
 * from a schematic, and calls the file suitable only when every component qualifies.
 */
#include "app/form1.h"
#include "feeders/feeders.h"
#include "model/c_format.h"
#include "model/globals.h"

namespace {

// Placed by machine: surface mount, fitted, and on a feeder. Only the exact
// text "NF" marks a part as not fitted.
bool IsMachinePlaced(const T_Component& component) {
  return !component.is_throughhole && component.Pattern != "NF" && component.Comment != "NF" &&
         component.Feeder != nullptr;
}

}  // namespace

void CheckSMTSuitability() {
  NoSMTComponents = 0;
  NoSMTFeeders = 0;
  for (const auto& component : ComponentList)
    if (IsMachinePlaced(component)) ++NoSMTComponents;
  for (const auto& feeder : FeederList)
    if (!feeder.is_throughhole) ++NoSMTFeeders;

  LogLine(Format("NoSMTFeeders = %i  NoSMTComponents = %i", NoSMTFeeders, NoSMTComponents));
  if (NoSMTComponents < NumberOfComponents) {
    LogLine("This file is not suitable for running on an SMT machine");
    LogLine("as it contains ThroughHole components or NF (Not fitted Components)");
    LogLine("Adjust the 'Select Component type to Process' Dropdown List to SMT only Component Options");
    LogLine("Also check the Omit NF and Blank Comment Checkboxes");
    // For example, 120 components of which 112 qualify report 8.
    LogLine(Format("This file contains %i throughhole or NF (Not fitted) components", NumberOfComponents - NoSMTComponents));
  }
  if (BoardInfo.FromSchematic) {
    LogLine("These files having been generated from a Schematic, they have no component XYR information.");
    LogLine("Also we cannot tell if a component is SMT or Throughhole");
    LogLine(",however the generated files can be used with caution for Feeder Setup and BOM/Accounting purposes");
  }
  // The count must be non-zero, so an empty board is never called suitable; nor is a schematic
  // board, whatever its counts.
  if (NoSMTComponents == NumberOfComponents && NumberOfComponents != 0 && !BoardInfo.FromSchematic)
    LogLine("This file is suitable for running on an SMT machine");
  // Logged on every path, after whatever warnings came before.
  LogLine("Success");
}
