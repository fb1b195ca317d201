// Blocks of an EESchema sheet: components ("$Comp"), sub-sheets
// ("$Sheet"), the page description, texts, wires and bitmaps.
#include <algorithm>
#include <optional>
#include <unordered_set>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/sheet_placing.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_kicad/kicad_legacy_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"

namespace {

void ReadComponentPosition(OutputFile& trace, KicadWords& words) {
  using namespace kicad;
  float x = NextLegacyLength(words), y = NextLegacyLength(words);
  CurrentOrientation = TextToFloat(words.Word()) / 10.0f;
  int fourth = WholeNumber(NextLegacyLength(words));
  TraceLine(trace, Format("Po %i %i %i %i ", WholeNumber(x), WholeNumber(y), WholeNumber(CurrentOrientation), fourth));
  CurrentPosX = x;
  CurrentPosY = y;
}

// "F 1 "4k7" H 3200 4800 50 0000 C CNN": field number, text, orientation,
// four numbers and two words. Fields 0, 1 and 2 are the designator, value
// and footprint; field 3 (the documentation) and the user fields say
// nothing of the part.
void ReadComponentField(OutputFile& trace, KicadWords& words) {
  using namespace kicad;
  std::string number(words.Word());
  std::string text = NextLegacyText(words, UnquotedWord::kAsWritten);
  std::string orientation(words.Word());
  int v[4];
  for (int& value : v) value = WholeNumber(NextLegacyLength(words));
  std::string justify(words.Word()), style(words.Word());
  TraceLine(trace, Format("F %s %s %s %i %i %i %i %s %s", number.c_str(), text.c_str(), orientation.c_str(), v[0],
                          v[1], v[2], v[3], justify.c_str(), style.c_str()));
  if (number == "0") CurrentDesignator = text;
  else if (number == "1") CurrentComment = text;
  else if (number == "2") CurrentPattern = text;
}

// The folder of the top sheet, and the separator its path uses (the one
// before the file name).
std::string TopSheetFolder(char& separator) {
  std::string base;
  SplitFilePath(Form1->ComboBox5->Text(), base);
  const std::string folder = PathDrive + PathDir;
  const size_t last = folder.find_last_of("\\/");
  separator = last != std::string::npos ? folder[last] : '/';
  return folder;
}

// An empty value or footprint agrees with any: a unit often names the
// footprint on one unit only.
bool Agrees(const std::string& placed, const std::string& unit) {
  return placed.empty() || unit.empty() || placed == unit;
}

// A text the part has not named yet, taken from a later unit.
void TakeNamedText(std::string& placed, std::string& field, const std::string& unit) {
  if (placed.empty() && !unit.empty()) placed = field = unit;
}

// The text in double quotes after `key` ("Path=") on the line; none when
// the line has no such key.
std::optional<std::string> QuotedAfter(std::string_view line, std::string_view key) {
  const size_t at = line.find(key);
  if (at == std::string_view::npos || line.substr(at + key.size(), 1) != "\"") return std::nullopt;
  const size_t start = at + key.size() + 1;
  const size_t end = line.find('"', start);
  return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// 'AR Path="/5ABACB82/5ABACA5C" Ref="U601"  Part="1"': a line without a
// path or a designator names no placing.
void ReadInstanceLine(std::string_view line) {
  std::optional<std::string> path = QuotedAfter(line, " Path="), designator = QuotedAfter(line, " Ref=");
  if (!path || !designator) return;
  const std::optional<std::string> unit = QuotedAfter(line, " Part=");
  kicad::CurrentInstances.push_back({std::move(*path), std::move(*designator), unit ? TextToInt(*unit) : 0});
}

// Adds a part under its designator, holding the units it names.
void AddPlaced(kicad::SchematicPart& part, kicad::SchematicPart::Placed placed) {
  for (int unit : placed.units) part.units[unit].parts.insert(part.parts.size());
  part.parts.push_back(std::move(placed));
}

// Whether the block is a further unit of a part already placed: the units
// of a resistor array or of a connector drawn in two halves share the
// part's designator and differ in their unit number. A unit joins the
// first part of its designator whose value and footprint it does not
// contradict and which does not have its unit number yet, and names the
// value or footprint that part has left empty, whichever unit names it
// first. Every unannotated designator ("R?") and a repeated unit number are
// parts of their own; so is a unit that names another value or footprint
// ("R1" unit 1 "1k" R_0805, unit 2 "2k" R_0603). A part keeps every unit
// it holds and every value or footprint it has named, so the parts before
// the first one without the unit can never take it: each unit's search
// starts after them. So are the parts a block of the same unit, value and
// footprint passed over before: a sheet placed thousands of times, whose
// parts of one designator name values that never join, walks each part
// once for each such block of the sheet, not once for each placing.
bool JoinsPlacedPart(kicad::SchematicPart& part, const kicad::SchematicBlock& block, const std::string& designator,
                     int unit) {
  using namespace kicad;
  if (designator.back() == '?') return false;
  SchematicPart::UnitHolders& holders = part.units[unit];
  while (holders.all_before < part.parts.size() && holders.parts.contains(holders.all_before)) ++holders.all_before;
  // The lengths first, so that no two unit, value and footprint run into
  // one another.
  size_t& from = part.search_from[Format("%d:%zu:", unit, block.value.size()) + block.value + block.footprint];
  size_t at = std::max(from, holders.all_before);
  for (; at < part.parts.size(); ++at) {
    SchematicPart::Placed& placed = part.parts[at];
    if (!Agrees(placed.value, block.value) || !Agrees(placed.footprint, block.footprint)) continue;
    if (!holders.parts.insert(at).second) continue;
    placed.units.push_back(unit);
    TakeNamedText(placed.value, placed.component->Comment, block.value);
    TakeNamedText(placed.footprint, placed.component->Pattern, block.footprint);
    from = at + 1;
    return true;
  }
  // The part the caller places now takes the unit: the next search passes
  // it too.
  from = at;
  return false;
}

// A second part under one designator is reported once per designator.
void ReportRepeatedDesignator(kicad::SchematicPart& part, const std::string& designator, int line) {
  if (part.parts.empty() || part.repeat_reported) return;
  part.repeat_reported = true;
  LogBoardText(Format("Designator %s used by more than one part (Line %i): each part kept", designator.c_str(), line));
}

// A block of up to this many AR lines is walked for its placing's line.
constexpr size_t kInstancesWalked = 8;

// The block as the registers hold it at its end.
kicad::SchematicBlock CurrentBlock() {
  using namespace kicad;
  SchematicBlock block{CurrentReference, CurrentDesignator, CurrentComment, CurrentPattern, CurrentStamp,
                       CurrentUnit,      CurrentInstances,  LineNumber};
  if (block.instances.size() > kInstancesWalked)
    for (size_t i = 0; i < block.instances.size(); ++i) block.instance_of_path.try_emplace(block.instances[i].path, i);
  return block;
}

// The AR line of the block for the placing's path, the first where several
// name it; null when none does.
const kicad::SchematicInstance* InstanceFor(const kicad::SchematicBlock& block, const std::string& path) {
  if (block.instances.size() > kInstancesWalked) {
    const auto found = block.instance_of_path.find(path);
    return found == block.instance_of_path.end() ? nullptr : &block.instances[found->second];
  }
  for (const kicad::SchematicInstance& instance : block.instances)
    if (instance.path == path) return &instance;
  return nullptr;
}

bool IsPowerSymbol(const std::string& designator) { return !designator.empty() && designator[0] == '#'; }

}  // namespace

void StartSchematicComponent() {
  using namespace kicad;
  CurrentDesignator.clear();
  CurrentComment.clear();
  CurrentPattern.clear();
  CurrentReference.clear();
  CurrentStamp.clear();
  CurrentInstances.clear();
  CurrentUnit = 1;
}

namespace kicad {

void KeepSchematicDesignatorsOf(const std::list<T_Component>& components) {
  // Addresses of the run's own components: nothing a file writes sets them.
  std::unordered_set<const T_Component*> present;
  for (const T_Component& c : components) present.insert(&c);
  SchematicPartsByDesignator kept;
  for (const T_Component& c : components) {
    auto [part, added] = kept.try_emplace(c.Designator);
    if (!added) continue;
    auto known = SchematicDesignators.find(c.Designator);
    if (known == SchematicDesignators.end()) continue;
    // A list emptied and filled again between reads leaves parts behind
    // whose component is gone: no unit can join them.
    part->second.repeat_reported = known->second.repeat_reported;
    for (SchematicPart::Placed& placed : known->second.parts)
      if (present.contains(placed.component)) AddPlaced(part->second, std::move(placed));
  }
  SchematicDesignators.swap(kept);
}

}  // namespace kicad

void PlaceSchematicBlock(const kicad::SchematicBlock& block, const std::string& placing) {
  using namespace kicad;
  if (IsPowerSymbol(block.reference)) return;
  // The designator and unit of this placing, where the block lists them.
  const std::string* designator = &block.designator;
  int unit = block.unit;
  if (!block.instances.empty()) {
    if (const SchematicInstance* instance = InstanceFor(block, placing + block.stamp)) {
      designator = &instance->designator;
      if (instance->unit != 0) unit = instance->unit;
    }
    if (IsPowerSymbol(*designator)) return;
  }
  // The units of one part are placed once.
  SchematicPart* part = designator->empty() ? nullptr : &SchematicDesignators[*designator];
  if (part && JoinsPlacedPart(*part, block, *designator, unit)) return;
  if (part) ReportRepeatedDesignator(*part, *designator, block.line);
  T_Component& c = ComponentList.emplace_back();
  c.Designator = *designator;
  c.Comment = block.value;
  c.Pattern = block.footprint;
  c.Layer = "TOP";
  c.is_top = true;
  c.ID = 1;
  c.PadArea = 100.0f;
  c.Holesize = 0;
  LogBoardText(*designator + "  " + block.value + "  " + block.footprint);
  if (part) AddPlaced(*part, {block.value, block.footprint, {unit}, &c});
}

void ReadSchematicComponentLine(OutputFile& trace, std::string_view line) {
  using namespace kicad;
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "Po") {
    ReadComponentPosition(trace, words);
  } else if (word == "DRAW") {
    TraceLine(trace, line);
    CurrentPattern = std::string(words.Rest());
  } else if (word == "L") {
    CurrentComment = std::string(words.Word());
    CurrentDesignator = CurrentReference = std::string(words.Word());
  } else if (word == "F") {
    ReadComponentField(trace, words);
  } else if (word == "U") {
    TraceLine(trace, line);
    CurrentUnit = TextToInt(std::string(words.Word()));
    words.Word();
    CurrentStamp = std::string(words.Word());
  } else if (word == "AR") {
    TraceLine(trace, line);
    ReadInstanceLine(line);
  } else if (word == "(" || word == ")" || word.empty()) {
    CountIgnoredLine(trace, line);
  } else {
    TraceLine(trace, line);
  }
}

void FinishSchematicComponent(OutputFile& trace, const std::string& name) {
  using namespace kicad;
  TraceLine(trace, "$EndComp " + name);
  SchematicBlock block = CurrentBlock();
  StartSchematicComponent();
  PlaceSchematicBlock(block, CurrentSheetPlacing ? CurrentSheetPlacing->StampPath : "/");
  // A sub-sheet's blocks are kept for its later placings.
  if (CurrentSheetPlacing && !IsPowerSymbol(block.reference))
    SchematicSheetBlocks[CurrentSheetPlacing->Sheet].push_back(std::move(block));
}

// "F1" names the sheet's file, relative to the top sheet's folder. Either
// separator may stand in the name; it is written with the top path's.
std::string SchematicSubSheetPath(std::string name) {
  char separator;
  std::string path = TopSheetFolder(separator);
  for (char& c : name)
    if (c == '\\' || c == '/') c = separator;
  return path + name;
}

void StartSchematicSheet() {
  kicad::CurrentSheetStamp.clear();
  kicad::SheetBlockQueued = false;
}

// The sheet block's "U" line gives the placing its time stamp, whether it
// stands before "F1" (as KiCad writes it) or after.
void ReadSchematicSheetLine(OutputFile& trace, std::string_view line) {
  using namespace kicad;
  KicadWords words(line);
  const std::string_view word = words.Word();
  if (word == "U") {
    CurrentSheetStamp = std::string(words.Word());
    if (SheetBlockQueued) QueuedSheetStamps[&FileList.back()] = CurrentSheetStamp;
  }
  if (word != "F1") {
    TraceLine(trace, line);
    return;
  }
  std::string name = NextLegacyText(words, UnquotedWord::kAsWritten);
  if (!Form1->CheckBox4->Checked()) {
    TraceLine(trace, "");
    return;
  }
  const std::string path = SchematicSubSheetPath(std::move(name));
  FileList.emplace_back().FileName = path;
  if (!CurrentSheetStamp.empty()) QueuedSheetStamps[&FileList.back()] = CurrentSheetStamp;
  SheetBlockQueued = true;
  TraceLine(trace, path);
}

void ReadSchematicDescrLine(OutputFile& trace, std::string_view line) { TraceLine(trace, line); }
void ReadSchematicTextLine(OutputFile& trace, std::string_view line) { TraceLine(trace, line); }
void ReadSchematicDataLine(OutputFile& trace, std::string_view line) { TraceLine(trace, line); }
// A wire is its keyword line and one line of coordinates; the reader then
// stands outside any block again.
void ReadSchematicWireLine(OutputFile& trace, std::string_view line) {
  TraceLine(trace, line);
  kicad::ReaderState = 0;
}

void ReadSchematicBitmapLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "Pos") {
    float x = NextLegacyLength(words), y = NextLegacyLength(words);
    TraceLine(trace, Format("Pos %i %i ", WholeNumber(x), WholeNumber(y)));
    kicad::CurrentPosX = x;
    kicad::CurrentPosY = y;
  } else if (word == "Scale") {
    TraceLine(trace, "Scale " + std::string(words.Word()) + " ");
  }
}
