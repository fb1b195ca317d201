// The fixed texts of the Juki FX-3 program, built from their rules: the
// document's lines in file order, the nozzle table, the run body and the
// production statistics.
#pragma once

#include <string>

#include "machines/writer_frame.h"

// The lines of the document; the kinds other than Fixed are filled from the
// board by the writer.
enum class Fx3Line {
  Fixed,
  Info,          // the job name
  HeaderCounts,  // rows and feeders written
  Outline,       // the board size
  Board,         // identity, circuit count and panel allocations
  CoreLists,     // placement and part lists, closing Core
  ModelPlaces,   // the Model placement list, closing Model
  Machine,       // banks and feeder blocks
  Optim,         // the optimisation conditions with the nozzle table
  Run,           // a run setting: the text names its element
  Statistics,    // the production statistics
};
extern const TemplateLine<Fx3Line> kFx3Lines[58];

// The 72 nozzle entries of the optimisation conditions.
std::string Fx3NozzleEntries();
// The body shared by the true, test and false run settings.
extern const char* const kFx3RunBody;
// The production statistics line: all counters zero, fixed times.
std::string Fx3Statistics();
// The six fixed texts of each feeder block.
extern const char* const kFx3FeederTexts;
