#include <algorithm>
#include <deque>
#include <filesystem>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "model/process_run.h"
#include "model/run_limit.h"
#include "model/sheet_placing.h"
#include "model/text_file.h"
#include "readers/item_budget.h"
#include "readers/read_outcome.h"

const SheetPlacing* CurrentSheetPlacing = nullptr;
std::unordered_map<const T_File*, std::string> QueuedSheetStamps;

namespace {

// Counts of placed sheets and parts stop one past the budget: a hierarchy
// of 40 files that each name the next twice places 2^40 sheets.
uint64_t AddCapped(uint64_t a, uint64_t b) { return std::min(a + b, kPlacedSheetBudget + 1); }

// What the run knows of one sheet file.
struct SheetFile {
  std::string path;  // as the first sheet to name it spells it
  // Read from disk ahead of its first placing, to count what it places.
  bool fetched = false;
  bool opened = false;
  std::string bytes;
  SheetOutline outline;
  // What the hierarchy below a placing of it places, itself included, once
  // counted; counting marks the files on its path.
  enum class Count { kNot, kOnPath, kDone } count = Count::kNot;
  uint64_t placed = 0;
  // The sheet blocks that name it, in the files counted.
  uint64_t named = 0;
  // Read at its first placing: the sheets that placing queued, each with
  // its time stamp, and, for a reader without a placing of its own, copies
  // of the parts it added.
  bool read = false;
  std::vector<std::pair<T_File, std::string>> sheets;
  std::vector<T_Component> parts;
};

class SheetFiles {
 public:
  explicit SheetFiles(const std::string& top_sheet) {
    files_.emplace_back().read = true;
    keys_.emplace(SheetKey(top_sheet), 0);
  }

  // The file's number; the top sheet is 0.
  size_t Number(const std::string& path) {
    auto known = numbers_.find(path);
    if (known != numbers_.end()) return known->second;
    auto [key, added] = keys_.emplace(SheetKey(path), files_.size());
    if (added) files_.emplace_back().path = path;
    numbers_.emplace(path, key->second);
    return key->second;
  }
  SheetFile& operator[](size_t number) { return files_[number]; }

  // The sheets and parts the whole hierarchy places, counting the top sheet
  // and the parts it holds, capped one past the budget. The sheets the
  // top sheet names are in FileList. A file is read from disk once and
  // counted once; a sheet naming one on its own path adds nothing, as the
  // run will not read it there.
  uint64_t CountPlaced(const SubSheetReader& reader, uint64_t top_parts) {
    SheetFile& top = files_[0];
    for (const T_File& sheet : FileList) top.outline.sheets.push_back(sheet.FileName);
    top.fetched = top.opened = true;
    top.count = SheetFile::Count::kOnPath;
    top.placed = AddCapped(1, top_parts);
    // The files on the path from the top sheet, each with the next sheet it
    // names to count; a file's vector slot may move as files are met.
    std::vector<std::pair<size_t, size_t>> path{{0, 0}};
    while (!path.empty()) {
      const auto [number, next] = path.back();
      if (next == files_[number].outline.sheets.size()) {
        files_[number].count = SheetFile::Count::kDone;
        path.pop_back();
        if (!path.empty()) Add(path.back().first, files_[number].placed);
        continue;
      }
      ++path.back().second;
      const size_t named = Number(files_[number].outline.sheets[next]);
      ++files_[named].named;
      if (files_[named].count == SheetFile::Count::kDone) {
        Add(number, files_[named].placed);
      } else if (files_[named].count == SheetFile::Count::kNot) {
        Outline(reader, files_[named]);
        files_[named].count = SheetFile::Count::kOnPath;
        files_[named].placed = AddCapped(1, files_[named].outline.parts);
        path.emplace_back(named, 0);
      }
    }
    return files_[0].placed;
  }

  // Takes the file's bytes, from the count's read or from disk; false when
  // it cannot be opened.
  bool TakeBytes(const std::string& path, SheetFile& file, std::string& bytes) {
    if (!file.fetched) return ReadFileBytes(path, bytes);
    bytes.swap(file.bytes);
    return file.opened;
  }

 private:
  // One name per file, however the sheets spell the path.
  static std::string SheetKey(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
  }

  void Add(size_t number, uint64_t placed) { files_[number].placed = AddCapped(files_[number].placed, placed); }

  // A file that cannot be opened names nothing: the run fails there when
  // it comes to the placing.
  static void Outline(const SubSheetReader& reader, SheetFile& file) {
    file.fetched = true;
    file.opened = ReadFileBytes(file.path, file.bytes);
    if (file.opened) file.outline = reader.outline(file.bytes);
  }

  std::vector<SheetFile> files_;
  KeyedTextMap<size_t> keys_;     // by the file's one name
  KeyedTextMap<size_t> numbers_;  // by the path as a sheet spells it
};

// Whether the placing names the top sheet or a sheet above it on its path.
bool NamesSheetAbove(const SheetPlacing& placing) {
  if (placing.Sheet == 0) return true;
  for (const SheetPlacing* above = placing.Parent; above; above = above->Parent)
    if (above->Sheet == placing.Sheet) return true;
  return false;
}

void ReportPlacedBudget() {
  ReportReadFailed("the sheets place more than " + std::to_string(kPlacedSheetBudget) +
                   " sheets and parts: the run stops");
}

// Reads the sheet at its first placing; false when the run fails there.
bool ReadFirstPlacing(const SubSheetReader& reader, SheetFiles& files, std::list<T_File>::iterator entry,
                      size_t number) {
  const std::string& path = entry->FileName;
  SheetFile& file = files[number];
  file.read = true;
  if (entry->Binary) {
    ReportSubSheetNotRead(path, "is binary");
    return false;
  }
  std::string bytes;
  if (!files.TakeBytes(path, file, bytes)) {
    LogBoardText(CannotReadFileLine(path));
    ReportSubSheetNotRead(path, "cannot be opened");
    return false;
  }
  if (!reader.is_sheet(path, bytes)) {
    ReportSubSheetNotRead(path, "is not a sheet of the top sheet's format (" + reader.format + ")");
    return false;
  }
  const auto queued = std::prev(FileList.end());
  const AddedParts added(ComponentList);
  reader.read(bytes);
  if (ReadFailed()) {
    ReportSubSheetNotRead(path, "is cut");
    return false;
  }
  for (auto sheet = std::next(queued); sheet != FileList.end(); ++sheet) {
    auto stamp = QueuedSheetStamps.find(&*sheet);
    file.sheets.emplace_back(*sheet, stamp == QueuedSheetStamps.end() ? std::string() : stamp->second);
  }
  if (!reader.place_again)
    file.parts.assign(added.begin(), added.end());
  return true;
}

// A later placing: the parts again, and the sheets it names queued again.
void PlaceAgain(const SubSheetReader& reader, const SheetFile& file) {
  if (reader.place_again) reader.place_again();
  else ComponentList.insert(ComponentList.end(), file.parts.begin(), file.parts.end());
  for (const auto& [sheet, stamp] : file.sheets) {
    CheckRunRoom(sizeof(T_File) + sheet.FileName.size() + stamp.size());
    FileList.push_back(sheet);
    if (!stamp.empty()) QueuedSheetStamps[&FileList.back()] = stamp;
  }
}

// A placing for each FileList entry from `from` on, named by `parent`
// (none: by the top sheet), with the time stamp its sheet block gave it.
void AddPlacings(std::deque<SheetPlacing>& placings, std::list<T_File>::iterator from, const SheetPlacing* parent) {
  for (; from != FileList.end(); ++from) {
    SheetPlacing& placing = placings.emplace_back();
    placing.Parent = parent;
    auto stamp = QueuedSheetStamps.find(&*from);
    if (stamp == QueuedSheetStamps.end()) continue;
    placing.StampPath = std::move(stamp->second);
    QueuedSheetStamps.erase(stamp);
  }
}

}  // namespace

void ReadSubSheets(const SubSheetReader& reader, SubSheetStyle style, const std::string& top_sheet) {
  LogLine("Reading SubSheets");
  // The placings live in this call alone: whatever ends it, a throw
  // included, no reader is left pointing at one.
  struct EndPlacings {
    ~EndPlacings() {
      CurrentSheetPlacing = nullptr;
      QueuedSheetStamps.clear();
    }
  } end_placings;
  SheetFiles files(top_sheet);
  if (reader.outline && files.CountPlaced(reader, ComponentList.size()) > kPlacedSheetBudget) {
    ReportPlacedBudget();
    return;
  }
  // What the loop holds and walks, counted as it grows: every sheet queued,
  // whether it is placed or cut as a cycle, every part placed, and the
  // bytes of each placing's time-stamp path (one item per 32). A cyclic
  // hierarchy, which the count above follows once, stops here.
  uint64_t placed = AddCapped(AddCapped(1, ComponentList.size()), FileList.size());
  if (placed > kPlacedSheetBudget) {
    ReportPlacedBudget();
    return;
  }
  // One placing per FileList entry, in step. The readers append to
  // FileList while the loop runs; list iterators stay valid across those
  // appends, and a deque's elements across its own.
  std::deque<SheetPlacing> placings;
  AddPlacings(placings, FileList.begin(), nullptr);
  size_t at = 0;
  for (auto entry = FileList.begin(); entry != FileList.end(); ++entry, ++at) {
    const std::string path = entry->FileName;
    LogBoardText(path);
    MessageBuffer = path;
    if (style == SubSheetStyle::Protel) LogBoardText(path + " subsheet file processing");
    SheetPlacing& placing = placings[at];
    placing.Sheet = files.Number(path);
    if (NamesSheetAbove(placing)) {
      LogBoardText("subsheet names a sheet above it, not read again: " + path);
      continue;
    }
    placing.StampPath = (placing.Parent ? placing.Parent->StampPath : "/") + placing.StampPath + "/";
    // A file that one sheet block names, in the top sheet or in a file
    // placed once, is placed once; without the count, any file may be
    // placed again.
    placing.MayPlaceAgain = files[placing.Sheet].named != 1 || (placing.Parent && placing.Parent->MayPlaceAgain);
    CurrentSheetPlacing = &placing;
    const auto queued = std::prev(FileList.end());
    const size_t parts_before = ComponentList.size();
    if (!files[placing.Sheet].read) {
      if (!ReadFirstPlacing(reader, files, entry, placing.Sheet)) break;
    } else {
      PlaceAgain(reader, files[placing.Sheet]);
    }
    const size_t placings_before = placings.size();
    AddPlacings(placings, std::next(queued), &placing);
    const size_t parts_after = ComponentList.size();
    placed = AddCapped(placed, placings.size() - placings_before);
    placed = AddCapped(placed, parts_after > parts_before ? parts_after - parts_before : 0);
    placed = AddCapped(placed, PlacedItemBudget::CopyItems(placing.StampPath.size()));
    if (placed > kPlacedSheetBudget) {
      ReportPlacedBudget();
      break;
    }
  }
  if (style == SubSheetStyle::Protel && !ReadFailed()) LogLine(Form1->ComboBox5->Text());
  if (style == SubSheetStyle::Altium) FileList.clear();
}
