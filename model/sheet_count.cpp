// The count before the loop places anything: each placing counted on its
// own path, as the loop will place it, from the files' outlines. A file
// whose hierarchy cuts no cycle places the same wherever it stands (a file
// on a path that its hierarchy reaches would close a cycle in it), so it
// is counted once; any other file is counted again on each path. Every
// step of the walk adds at least a queued sheet to the count, so the walk
// ends within the budget's steps.
#include <vector>

#include "model/sheet_queue.h"

namespace {

// A file being counted on the path: what its placing places so far, as a
// fixed part and a part per byte of the path it is placed at.
struct Frame {
  size_t file;
  uint64_t path;  // the bytes of the placing's time-stamp path
  size_t next = 0;  // the next sheet of its outline to count
  uint64_t units = 0;
  uint64_t placings = 0;
  bool cut = false;  // whether a cycle was cut below it
};

uint64_t StampBytes(const SheetOutline& outline, size_t at) {
  return at < outline.stamp_bytes.size() ? outline.stamp_bytes[at] : 0;
}

}  // namespace

uint64_t CountPlaced(const SubSheetReader& reader, uint64_t budget_units, SheetFiles& files, uint64_t top_parts,
                     const std::vector<NamedSheet>& top_sheets, const HeldTexts& names, const HeldTexts& stamps) {
  SheetFile& top = files[0];
  for (const NamedSheet& sheet : top_sheets) {
    top.outline.sheets.push_back(names[sheet.name]);
    top.outline.stamp_bytes.push_back(stamps[sheet.stamp].size());
  }
  for (const std::string& sheet : files[0].outline.sheets) {
    const size_t number = files.Number(sheet);
    files[0].named_files.push_back(number);
  }
  files[0].on_path = true;
  uint64_t total = ItemUnits(AddCapped(1, top_parts));
  std::vector<Frame> path{{0, 1}};
  while (!path.empty() && total <= budget_units) {
    const size_t at = path.size() - 1;
    SheetFile& file = files[path[at].file];
    if (path[at].next == file.named_files.size()) {
      const Frame done = path.back();
      path.pop_back();
      file.on_path = false;
      if (!done.cut) {
        file.counted = true;
        file.units = done.units;
        file.placings = done.placings;
      }
      if (path.empty()) break;
      Frame& parent = path.back();
      const uint64_t stamp = StampBytes(files[parent.file].outline, parent.next - 1);
      parent.units = AddCapped(parent.units, AddCapped(done.units, TimesCapped(done.placings, AddCapped(stamp, 1))));
      parent.placings = AddCapped(parent.placings, done.placings);
      parent.cut = parent.cut || done.cut;
      continue;
    }
    const size_t sheet = path[at].next++;
    const uint64_t queued = AddCapped(kUnitsPerItem, file.outline.sheets[sheet].size());
    const uint64_t child_path = AddCapped(path[at].path, AddCapped(StampBytes(file.outline, sheet), 1));
    const size_t named = file.named_files[sheet];
    path[at].units = AddCapped(path[at].units, queued);
    total = AddCapped(total, queued);
    if (files[named].on_path) {
      path[at].cut = true;
    } else if (files[named].counted) {
      const SheetFile& below = files[named];
      const uint64_t stamp = AddCapped(StampBytes(file.outline, sheet), 1);
      path[at].units = AddCapped(path[at].units, AddCapped(below.units, TimesCapped(below.placings, stamp)));
      path[at].placings = AddCapped(path[at].placings, below.placings);
      total = AddCapped(total, AddCapped(below.units, TimesCapped(below.placings, child_path)));
    } else {
      if (!files[named].fetched) files.Outline(reader, named);
      files[named].on_path = true;
      const uint64_t parts = ItemUnits(files[named].outline.parts);
      total = AddCapped(total, AddCapped(parts, child_path));
      path.push_back({named, child_path, 0, parts, 1, false});
    }
  }
  for (Frame& frame : path) files[frame.file].on_path = false;
  return total;
}
