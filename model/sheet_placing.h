// The sub-sheet placing a schematic reader reads or places, for the
// readers whose parts differ from one placing of a sheet to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>

#include "model/records.h"

// The placing of a sheet file being read or placed: the file, numbered in
// the order the run first meets it (the top sheet is 0), the loop it is
// part of, and the time stamps of the sheet blocks from the top sheet down
// to it, each followed by "/", after a leading "/".
struct SheetPlacing {
  size_t Sheet = 0;
  // Each call of the sub-sheet loop has a number of its own, from 1: the
  // readers tell by it whether what they kept from the sheet before is of
  // this loop. The component list only grows while one loop runs.
  uint64_t Run = 0;
  std::string StampPath;
  // Whether the run may place the file again after this placing: a reader
  // keeps what a later placing needs only then.
  bool MayPlaceAgain = true;
};
// None while the top sheet is read.
extern const SheetPlacing* CurrentSheetPlacing;

// The time stamp an EESchema sheet block gives the FileList entry it
// queues; the run reads and forgets it when it comes to the entry.
extern std::unordered_map<const T_File*, std::string> QueuedSheetStamps;

// Where the parts a sheet adds to `list` will begin: marked before the
// sheet is read or placed, asked after. The list only grows at its end
// meanwhile, so the node before the mark stays where it is.
class AddedParts {
 public:
  explicit AddedParts(std::list<T_Component>& list)
      : list_(list), had_parts_(!list.empty()), last_before_(had_parts_ ? std::prev(list.end()) : list.end()) {}
  std::list<T_Component>::iterator begin() const { return had_parts_ ? std::next(last_before_) : list_.begin(); }
  std::list<T_Component>::iterator end() const { return list_.end(); }

 private:
  std::list<T_Component>& list_;
  bool had_parts_;
  std::list<T_Component>::iterator last_before_;
};
