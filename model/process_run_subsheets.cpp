#include <algorithm>
#include <deque>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "model/run_limit.h"
#include "model/sheet_placing.h"
#include "model/sheet_queue.h"
#include "model/text_file.h"
#include "readers/read_outcome.h"

const SheetPlacing* CurrentSheetPlacing = nullptr;
std::unordered_map<const T_File*, std::string> QueuedSheetStamps;

namespace {

constexpr uint32_t kByTopSheet = UINT32_MAX;

// One placing queued: the sheet named, and the placing that named it.
struct Placing {
  NamedSheet named;
  uint32_t parent;  // kByTopSheet: the top sheet
  // Set when it is placed: whether its file may be placed again after it.
  bool may_place_again = true;
};

void ReportPlacedBudget(uint64_t budget) {
  ReportReadFailed("the sheets place more than " + std::to_string(budget) +
                   " sheets and parts: the run stops");
}

// The loop's queue: every placing in the order the run places them, each
// sheet's name and time stamp held once, and each file once.
class SheetQueue {
 public:
  explicit SheetQueue(const std::string& top_sheet) : files_(top_sheet) {}

  SheetFiles& Files() { return files_; }
  const HeldTexts& Names() const { return names_; }
  const HeldTexts& Stamps() const { return stamps_; }
  size_t size() const { return placings_.size(); }
  const Placing& operator[](size_t at) const { return placings_[at]; }

  // Takes the sheets the readers queued in FileList from `from` on, as
  // placings named by `parent`, into `sheets` too when it is given; the
  // units they count. The names and time stamps are held once each.
  uint64_t Take(std::list<T_File>::iterator from, uint32_t parent, std::vector<NamedSheet>* sheets) {
    uint64_t units = 0;
    for (; from != FileList.end(); ++from) {
      const auto stamp = QueuedSheetStamps.find(&*from);
      const NamedSheet named{names_.Hold(from->FileName),
                             stamp == QueuedSheetStamps.end() ? 0 : stamps_.Hold(stamp->second), from->Binary};
      units = AddCapped(units, Queue(named, parent));
      if (sheets) sheets->push_back(named);
    }
    QueuedSheetStamps.clear();
    return units;
  }

  // Queues a placing; the units it counts.
  uint64_t Queue(const NamedSheet& named, uint32_t parent) {
    CheckRunRoom(sizeof(Placing));
    placings_.push_back({named, parent});
    return AddCapped(kUnitsPerItem, names_[named.name].size());
  }

  // The number of the file a placing places.
  size_t FileOf(size_t at) {
    const uint32_t name = placings_[at].named.name;
    if (file_of_name_.size() <= name) file_of_name_.resize(name + 1, kUnknown);
    if (file_of_name_[name] == kUnknown) file_of_name_[name] = files_.Number(names_[name]);
    return file_of_name_[name];
  }

  // Whether the placing names the top sheet or a sheet above it on its path.
  bool NamesSheetAbove(size_t at) {
    const size_t file = FileOf(at);
    if (file == 0) return true;
    for (uint32_t above = placings_[at].parent; above != kByTopSheet; above = placings_[above].parent)
      if (FileOf(above) == file) return true;
    return false;
  }

  // Whether the file of a placing may be placed again after it: a file
  // that one sheet block names, in the top sheet or in a file placed once,
  // is placed once. `blocks_naming` counts the sheet blocks naming each
  // file, over the files counted; without a count any file may be.
  bool MayPlaceAgain(size_t at, const std::vector<uint64_t>& blocks_naming) {
    const size_t file = FileOf(at);
    const uint32_t parent = placings_[at].parent;
    const bool again = file >= blocks_naming.size() || blocks_naming[file] != 1 ||
                       (parent != kByTopSheet && placings_[parent].may_place_again);
    placings_[at].may_place_again = again;
    return again;
  }

  // The placing's time-stamp path: "/", then each stamp from the top
  // sheet down, each followed by "/".
  void StampPath(size_t at, std::string& path) {
    chain_.clear();
    for (auto placing = static_cast<uint32_t>(at); placing != kByTopSheet; placing = placings_[placing].parent)
      chain_.push_back(placings_[placing].named.stamp);
    path.assign("/");
    for (auto stamp = chain_.rbegin(); stamp != chain_.rend(); ++stamp) path.append(stamps_[*stamp]).push_back('/');
  }

 private:
  static constexpr size_t kUnknown = SIZE_MAX;
  SheetFiles files_;
  HeldTexts names_;
  HeldTexts stamps_;
  std::deque<Placing> placings_;
  std::vector<size_t> file_of_name_;  // by name
  std::vector<uint32_t> chain_;
};

// Reads the sheet at its first placing; false when the run fails there.
// The sheets it names are queued, and kept for its later placings.
bool ReadFirstPlacing(const SubSheetReader& reader, SheetQueue& queue, size_t at, SheetFile& file, uint64_t& units) {
  const std::string& path = queue.Names()[queue[at].named.name];
  file.read = true;
  if (queue[at].named.binary) {
    ReportSubSheetNotRead(path, "is binary");
    return false;
  }
  std::string bytes;
  if (!queue.Files().TakeBytes(file, bytes)) {
    LogBoardText(CannotReadFileLine(path));
    ReportSubSheetNotRead(path, "cannot be opened");
    return false;
  }
  if (!reader.is_sheet(path, bytes)) {
    ReportSubSheetNotRead(path, "is not a sheet of the top sheet's format (" + reader.format + ")");
    return false;
  }
  const auto queued_before = FileList.empty() ? FileList.end() : std::prev(FileList.end());
  const AddedParts added(ComponentList);
  reader.read(bytes);
  if (ReadFailed()) {
    ReportSubSheetNotRead(path, "is cut");
    return false;
  }
  const auto first_queued = queued_before == FileList.end() ? FileList.begin() : std::next(queued_before);
  units = queue.Take(first_queued, static_cast<uint32_t>(at), &file.sheets);
  FileList.erase(first_queued, FileList.end());
  if (!reader.place_again) file.parts.assign(added.begin(), added.end());
  return true;
}

// A later placing: the parts again, and the sheets it names queued again;
// the units those count.
uint64_t PlaceAgain(const SubSheetReader& reader, SheetQueue& queue, size_t at, const SheetFile& file) {
  if (reader.place_again) {
    reader.place_again();
  } else {
    if (reader.place_joins_again) reader.place_joins_again();
    ComponentList.insert(ComponentList.end(), file.parts.begin(), file.parts.end());
  }
  uint64_t units = 0;
  for (const NamedSheet& sheet : file.sheets) units = AddCapped(units, queue.Queue(sheet, static_cast<uint32_t>(at)));
  return units;
}

uint64_t NextRun() {
  static uint64_t runs = 0;
  return ++runs;
}

}  // namespace

void ReadSubSheets(const SubSheetReader& reader, SubSheetStyle style, const std::string& top_sheet, uint64_t budget) {
  LogLine("Reading SubSheets");
  // The placing lives in this call alone: whatever ends it, a throw
  // included, no reader is left pointing at it.
  struct EndPlacings {
    ~EndPlacings() {
      CurrentSheetPlacing = nullptr;
      QueuedSheetStamps.clear();
    }
  } end_placings;
  const uint64_t budget_units = ItemUnits(std::min(budget, kPlacedSheetBudget));
  SheetPlacing current;
  current.Run = NextRun();
  SheetQueue queue(top_sheet);
  // The top sheet's own entries stay in FileList; those the loop's reads
  // add are taken into the queue.
  std::vector<NamedSheet> top_sheets;
  uint64_t placed = AddCapped(ItemUnits(AddCapped(1, ComponentList.size())),
                              queue.Take(FileList.begin(), kByTopSheet, &top_sheets));
  if (reader.outline && CountPlaced(reader, budget_units, queue.Files(), ComponentList.size(), top_sheets, queue.Names(),
                                    queue.Stamps()) > budget_units) {
    ReportPlacedBudget(budget);
    return;
  }
  // The sheet blocks naming each file, in the files the count read; a
  // reader keeps what a later placing of a file needs only where one may
  // come.
  std::vector<uint64_t> blocks_naming;
  if (reader.outline) {
    SheetFiles& files = queue.Files();
    for (size_t number = 0; number < files.size(); ++number) {
      if (number != 0 && !files[number].fetched) continue;
      for (const size_t named : files[number].named_files) {
        if (blocks_naming.size() <= named) blocks_naming.resize(named + 1, 0);
        ++blocks_naming[named];
      }
    }
  }
  // What the loop holds and walks, counted as it grows: every sheet queued
  // with its name, whether it is placed or cut as a cycle, every part
  // placed, and each placing's time-stamp path. A hierarchy the count
  // above passed stays within it; a reader without an outline stops here.
  if (placed > budget_units) {
    ReportPlacedBudget(budget);
    return;
  }
  for (size_t at = 0; at < queue.size(); ++at) {
    const std::string& path = queue.Names()[queue[at].named.name];
    LogBoardText(path);
    MessageBuffer = path;
    if (style == SubSheetStyle::Protel) LogBoardText(path + " subsheet file processing");
    if (queue.NamesSheetAbove(at)) {
      LogBoardText("subsheet names a sheet above it, not read again: " + path);
      continue;
    }
    current.Sheet = queue.FileOf(at);
    queue.StampPath(at, current.StampPath);
    current.MayPlaceAgain = queue.MayPlaceAgain(at, blocks_naming);
    CurrentSheetPlacing = &current;
    SheetFile& file = queue.Files()[current.Sheet];
    const size_t parts_before = ComponentList.size();
    uint64_t queued = 0;
    if (!file.read) {
      if (!ReadFirstPlacing(reader, queue, at, file, queued)) break;
    } else {
      queued = PlaceAgain(reader, queue, at, file);
    }
    const size_t parts_after = ComponentList.size();
    placed = AddCapped(placed, queued);
    placed = AddCapped(placed, ItemUnits(parts_after > parts_before ? parts_after - parts_before : 0));
    placed = AddCapped(placed, current.StampPath.size());
    if (placed > budget_units) {
      ReportPlacedBudget(budget);
      break;
    }
  }
  if (style == SubSheetStyle::Protel && !ReadFailed()) LogLine(Form1->ComboBox5->Text());
  if (style == SubSheetStyle::Altium) FileList.clear();
}
