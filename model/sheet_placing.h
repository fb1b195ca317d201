// The sub-sheet placing a schematic reader reads or places, for the
// readers whose parts differ from one placing of a sheet to the next.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "model/records.h"

// One placing of a sheet file: the file, numbered in the order the run
// first meets it (the top sheet is 0), the placing that named it (none for
// a sheet the top sheet names), and the time stamps of the sheet blocks
// from the top sheet down to it, each followed by "/", after a leading "/".
struct SheetPlacing {
  size_t Sheet = 0;
  const SheetPlacing* Parent = nullptr;
  std::string StampPath;
};
// None while the top sheet is read.
extern const SheetPlacing* CurrentSheetPlacing;

// The time stamp an EESchema sheet block gives the FileList entry it
// queues; the run reads and forgets it when it comes to the entry.
extern std::unordered_map<const T_File*, std::string> QueuedSheetStamps;
