// Blocks of an EESchema sheet: components ("$Comp"), sub-sheets
// ("$Sheet"), the page description, texts, wires and bitmaps.
#include "readers/scan_kicad/eeschema_blocks.h"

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
  if (number == "0") CurrentBlock.designator = text;
  else if (number == "1") CurrentBlock.value = text;
  else if (number == "2") CurrentBlock.footprint = text;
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

// The text in double quotes after `key` ("Path=") on the line, up to the
// next quote or the line's end; none when the key is missing or no quote
// follows it.
std::optional<std::string_view> QuotedAfter(std::string_view line, std::string_view key) {
  const size_t at = line.find(key);
  if (at == std::string_view::npos || line.substr(at + key.size(), 1) != "\"") return std::nullopt;
  const size_t start = at + key.size() + 1;
  const size_t end = line.find('"', start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The "AR" line that begins at `at` in the block's lines.
std::string_view InstanceLineAt(const kicad::SchematicBlock& block, size_t at) {
  const std::string_view lines = block.instance_lines;
  return lines.substr(at, lines.find('\n', at) - at);
}

// Calls visit(line, start) for each "AR" line of the block until it
// returns true.
template <typename Visit>
void ForEachInstanceLine(const kicad::SchematicBlock& block, Visit visit) {
  const std::string_view lines = block.instance_lines;
  for (size_t start = 0; start < lines.size();) {
    const size_t end = lines.find('\n', start);
    if (visit(lines.substr(start, end - start), start)) return;
    start = end + 1;
  }
}

// 'AR Path="/5ABACB82/5ABACA5C" Ref="U601"  Part="1"': the designator and
// unit (0 where the line names none) a placing takes.
struct Instance {
  std::string_view designator;
  int unit = 0;
};

// The line's designator and unit, where it names a designator: a line
// without one names no placing.
std::optional<Instance> InstanceOf(std::string_view line) {
  const std::optional<std::string_view> designator = QuotedAfter(line, " Ref=");
  if (!designator) return std::nullopt;
  const std::optional<std::string_view> unit = QuotedAfter(line, " Part=");
  return Instance{*designator, unit ? TextToInt(std::string(*unit)) : 0};
}

// Whether the path is `placing` followed by the block's time stamp.
bool IsPathOf(std::string_view path, std::string_view placing, const std::string& stamp) {
  return path.size() == placing.size() + stamp.size() && path.starts_with(placing) && path.ends_with(stamp);
}

// A block of up to this many AR lines is walked for its placing's line.
constexpr size_t kInstancesWalked = 8;

// The AR line of the block for the placing, the first of its path that
// names a designator; none when no line does. The designator and unit of a
// line are read only when its path is the placing's.
std::optional<Instance> InstanceFor(const kicad::SchematicBlock& block, std::string_view placing) {
  if (!block.instance_of_path.empty()) {
    const auto found = block.instance_of_path.find(std::string(placing) + block.stamp);
    if (found == block.instance_of_path.end()) return std::nullopt;
    return InstanceOf(InstanceLineAt(block, found->second));
  }
  std::optional<Instance> instance;
  ForEachInstanceLine(block, [&](std::string_view line, size_t) {
    const std::optional<std::string_view> path = QuotedAfter(line, " Path=");
    if (path && IsPathOf(*path, placing, block.stamp)) instance = InstanceOf(line);
    return instance.has_value();
  });
  return instance;
}

// Whether any AR line of the block names a placing: a path and a
// designator.
bool ListsInstances(const kicad::SchematicBlock& block) {
  bool listed = false;
  ForEachInstanceLine(block, [&](std::string_view line, size_t) {
    listed = QuotedAfter(line, " Path=") && InstanceOf(line);
    return listed;
  });
  return listed;
}

// For a block of many AR lines that later placings place, the first line
// of each path that names a designator.
void IndexInstances(kicad::SchematicBlock& block) {
  if (block.instance_count <= kInstancesWalked) return;
  ForEachInstanceLine(block, [&](std::string_view line, size_t start) {
    const std::optional<std::string_view> path = QuotedAfter(line, " Path=");
    if (path && InstanceOf(line)) block.instance_of_path.try_emplace(std::string(*path), start);
    return false;
  });
}

// A second part under one designator is reported once per designator.
void ReportRepeatedDesignator(kicad::DesignatorParts& parts, std::string_view designator, int line) {
  if (parts.Empty() || parts.repeat_reported) return;
  parts.repeat_reported = true;
  LogBoardText(Format("Designator %s used by more than one part (Line %i): each part kept",
                      std::string(designator).c_str(), line));
}

bool IsPowerSymbol(std::string_view designator) { return !designator.empty() && designator[0] == '#'; }

// The placing this block is read at: the sheet's time stamps, "/" for the
// top sheet.
std::string_view ReadPlacing() {
  return CurrentSheetPlacing ? std::string_view(CurrentSheetPlacing->StampPath) : std::string_view("/");
}

}  // namespace

void StartSchematicComponent() {
  kicad::SchematicBlock& block = kicad::CurrentBlock;
  block.reference.clear();
  block.designator.clear();
  block.value.clear();
  block.footprint.clear();
  block.stamp.clear();
  block.unit = 1;
  block.instance_lines.clear();
  block.instance_count = 0;
}

namespace kicad {

void KeepSchematicDesignatorsOf(const std::list<T_Component>& components) {
  if (components.empty()) {
    SchematicDesignators.clear();
    return;
  }
  // Addresses of the run's own components: nothing a file writes sets them.
  std::unordered_set<const T_Component*> present;
  for (const T_Component& c : components) present.insert(&c);
  SchematicPartsByDesignator kept;
  for (const T_Component& c : components) {
    auto [parts, added] = kept.try_emplace(c.Designator);
    if (!added) continue;
    auto known = SchematicDesignators.find(c.Designator);
    if (known == SchematicDesignators.end()) continue;
    // A list emptied and filled again between reads leaves parts behind
    // whose component is gone: no unit can join them.
    parts->second = std::move(known->second);
    parts->second.KeepPartsOf(present);
  }
  SchematicDesignators.swap(kept);
}

}  // namespace kicad

void PlaceSchematicBlock(const kicad::SchematicBlock& block, std::string_view placing) {
  using namespace kicad;
  if (IsPowerSymbol(block.reference)) return;
  // The designator and unit of this placing, where the block lists them.
  std::string_view designator = block.designator;
  int unit = block.unit;
  if (block.instance_count != 0) {
    if (const std::optional<Instance> instance = InstanceFor(block, placing)) {
      designator = instance->designator;
      if (instance->unit != 0) unit = instance->unit;
      if (IsPowerSymbol(designator)) return;
    } else if (IsPowerSymbol(designator) && ListsInstances(block)) {
      return;
    }
  }
  // The units of one part are placed once. An unannotated designator ("R?")
  // is a part of its own.
  DesignatorParts* parts = designator.empty() ? nullptr : &SchematicDesignators[std::string(designator)];
  if (parts && !parts->Empty() && designator.back() != '?' && parts->Join(unit, block.value, block.footprint)) return;
  if (parts) ReportRepeatedDesignator(*parts, designator, block.line);
  T_Component& c = ComponentList.emplace_back();
  c.Designator = designator;
  c.Comment = block.value;
  c.Pattern = block.footprint;
  c.Layer = "TOP";
  c.is_top = true;
  c.ID = 1;
  c.PadArea = 100.0f;
  c.Holesize = 0;
  LogBoardText(c.Designator + "  " + block.value + "  " + block.footprint);
  if (parts) parts->Add(unit, block.value, block.footprint, &c);
}

void ReadSchematicComponentLine(OutputFile& trace, std::string_view line) {
  using namespace kicad;
  KicadWords words(line);
  std::string_view word = words.Word();
  if (word == "Po") {
    ReadComponentPosition(trace, words);
  } else if (word == "DRAW") {
    TraceLine(trace, line);
    CurrentBlock.footprint = words.Rest();
  } else if (word == "L") {
    CurrentBlock.value = words.Word();
    CurrentBlock.designator = CurrentBlock.reference = words.Word();
  } else if (word == "F") {
    ReadComponentField(trace, words);
  } else if (word == "U") {
    TraceLine(trace, line);
    CurrentBlock.unit = TextToInt(std::string(words.Word()));
    words.Word();
    CurrentBlock.stamp = words.Word();
  } else if (word == "AR") {
    // Kept as written: a placing reads the one line of its own path.
    TraceLine(trace, line);
    CurrentBlock.instance_lines.append(line).push_back('\n');
    ++CurrentBlock.instance_count;
  } else if (word == "(" || word == ")" || word.empty()) {
    CountIgnoredLine(trace, line);
  } else {
    TraceLine(trace, line);
  }
}

void FinishSchematicComponent(OutputFile& trace, const std::string& name) {
  using namespace kicad;
  TraceLine(trace, "$EndComp " + name);
  CurrentBlock.line = LineNumber;
  PlaceSchematicBlock(CurrentBlock, ReadPlacing());
  // A sub-sheet placed again keeps its blocks for its later placings.
  if (CurrentSheetPlacing && CurrentSheetPlacing->MayPlaceAgain && !IsPowerSymbol(CurrentBlock.reference)) {
    SchematicBlock& kept = SchematicSheetBlocks[CurrentSheetPlacing->Sheet].emplace_back(CurrentBlock);
    IndexInstances(kept);
  }
  StartSchematicComponent();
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
