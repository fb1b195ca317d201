// What the sub-sheet loop holds of a hierarchy: each sheet file once, each
// sheet's name and time stamp once however many placings name them, and
// one small record per placing queued. The loop (process_run_subsheets.cpp)
// reads and places; the count before it (sheet_count.cpp) walks the same
// files' outlines and counts what the loop will.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/copied_bytes.h"
#include "model/keyed_hash.h"
#include "model/process_run.h"
#include "model/records.h"

// The loop's budget is counted in units of 1/32 item: a sheet queued or a
// part placed is one item, and each byte of a queued sheet's name (which
// the log names at its placing) and of a placing's time-stamp path (which
// the reader compares its parts' paths with) one unit.
constexpr uint64_t kUnitsPerItem = kCopiedBytesPerItem;
// Counts stop one past the largest budget. A hierarchy of files that each name the
// next twice places 2^depth sheets: 2^40 fits in 64 bits, but from some 60
// levels on the units would not.
constexpr uint64_t kCappedUnits = kPlacedSheetBudget * kUnitsPerItem + 1;
uint64_t AddCapped(uint64_t a, uint64_t b);
uint64_t TimesCapped(uint64_t a, uint64_t b);
uint64_t ItemUnits(uint64_t items);

// Texts held once each, by number; number 0 is the empty text.
class HeldTexts {
 public:
  HeldTexts();
  uint32_t Hold(std::string_view text);
  const std::string& operator[](uint32_t number) const { return texts_[number]; }

 private:
  std::deque<std::string> texts_;  // a deque keeps each text where the map's views see it
  KeyedTextMap<uint32_t, std::string_view> numbers_;
};

// A sheet a placing names, as the loop holds it.
struct NamedSheet {
  uint32_t name = 0;   // the path, as the sheet spells it
  uint32_t stamp = 0;  // the time stamp its sheet block gives it, 0 when none
  bool binary = false;
};

// What the run knows of one sheet file.
struct SheetFile {
  std::string path;  // as the first sheet to name it spells it
  // Read from disk ahead of its first placing, to count what it places.
  bool fetched = false;
  bool opened = false;
  std::string bytes;
  SheetOutline outline;
  std::vector<size_t> named_files;  // the file of each sheet the outline names
  // While counting: whether the file is on the path counted, and, once its
  // hierarchy was counted where no cycle in it was cut (so that it places
  // the same on every path), what a placing of it places: `units`, and
  // `placings` times the bytes of the time-stamp path it is placed at.
  bool on_path = false;
  bool counted = false;
  uint64_t units = 0;
  uint64_t placings = 0;
  // Read at its first placing: the sheets that placing queued and, for a
  // reader without a placing of its own, copies of the parts it added.
  bool read = false;
  std::vector<NamedSheet> sheets;
  std::vector<T_Component> parts;
};

// Every sheet file of the run, numbered in the order the run meets them;
// the top sheet is 0.
class SheetFiles {
 public:
  explicit SheetFiles(const std::string& top_sheet);

  // The file's number, however the sheets spell its path.
  size_t Number(const std::string& path);
  SheetFile& operator[](size_t number) { return files_[number]; }
  size_t size() const { return files_.size(); }

  // Reads the file from disk for the count, and gives its outline; a file
  // that cannot be opened names nothing: the run fails there when it comes
  // to the placing.
  void Outline(const SubSheetReader& reader, size_t number);

  // Takes the file's bytes, from the count's read or from disk; false when
  // it cannot be opened.
  bool TakeBytes(SheetFile& file, std::string& bytes);

 private:
  std::vector<SheetFile> files_;
  KeyedTextMap<size_t> keys_;     // by the file's one name
  KeyedTextMap<size_t> numbers_;  // by the path as a sheet spells it
};

// The units the whole hierarchy places, capped at kCappedUnits, counted
// until they pass `budget_units`: the top
// sheet and its `top_parts` parts, every sheet queued with its name's
// bytes, and for every placing not cut as a cycle the parts it places and
// the bytes of its time-stamp path. `top_sheets` are the sheets the top
// sheet names, as `names` and `stamps` hold them.
uint64_t CountPlaced(const SubSheetReader& reader, uint64_t budget_units, SheetFiles& files, uint64_t top_parts,
                     const std::vector<NamedSheet>& top_sheets, const HeldTexts& names, const HeldTexts& stamps);
