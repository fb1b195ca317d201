// Blocks of an EESchema sheet: components ("$Comp"), sub-sheets
// ("$Sheet"), the page description, texts, wires and bitmaps.
#include <algorithm>
#include <unordered_set>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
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

// Whether the block just read is a further unit of a part already placed:
// the units of a resistor array or of a connector drawn in two halves share
// the part's designator and differ in their "U" number. A unit joins the
// first part of its designator whose value and footprint it does not
// contradict and which does not have its unit number yet, and names the
// value or footprint that part has left empty, whichever unit names it
// first. Every unannotated designator ("R?") and a repeated unit number are
// parts of their own; so is a unit that names another value or footprint
// ("R1" unit 1 "1k" R_0805, unit 2 "2k" R_0603). Before, a unit with an
// empty footprint field made a part of its own beside the unit that named
// it: seven 4-unit arrays with the footprint on unit 1 became fourteen
// parts to buy.
bool JoinsPlacedPart(kicad::SchematicPart& part) {
  using namespace kicad;
  if (CurrentDesignator.back() == '?') return false;
  for (SchematicPart::Placed& placed : part.parts) {
    if (!Agrees(placed.value, CurrentComment) || !Agrees(placed.footprint, CurrentPattern)) continue;
    if (std::find(placed.units.begin(), placed.units.end(), CurrentUnit) != placed.units.end()) continue;
    placed.units.push_back(CurrentUnit);
    TakeNamedText(placed.value, placed.component->Comment, CurrentComment);
    TakeNamedText(placed.footprint, placed.component->Pattern, CurrentPattern);
    return true;
  }
  return false;
}

// A second part under one designator is reported once per designator;
// before, such parts were dropped without a word (every part of a sub-sheet
// that repeated an earlier sheet's designators).
void ReportRepeatedDesignator(kicad::SchematicPart& part) {
  using namespace kicad;
  if (part.parts.empty() || part.repeat_reported) return;
  part.repeat_reported = true;
  LogBoardText(Format("Designator %s used by more than one part (Line %i): each part kept", CurrentDesignator.c_str(),
                      LineNumber));
}

}  // namespace

void StartSchematicComponent() {
  using namespace kicad;
  CurrentDesignator.clear();
  CurrentComment.clear();
  CurrentPattern.clear();
  CurrentReference.clear();
  CurrentUnit = 1;
}

namespace kicad {

void KeepSchematicDesignatorsOf(const std::list<T_Component>& components) {
  // Addresses of the run's own components: nothing a file writes sets them.
  std::unordered_set<const T_Component*> present;
  SchematicPartsByDesignator kept;
  for (const T_Component& c : components) {
    present.insert(&c);
    auto known = SchematicDesignators.find(c.Designator);
    kept.try_emplace(c.Designator, known != SchematicDesignators.end() ? known->second : SchematicPart{});
  }
  // A list emptied and filled again between reads leaves parts behind whose
  // component is gone: no unit can join them.
  for (auto& [designator, part] : kept)
    std::erase_if(part.parts, [&](const SchematicPart::Placed& placed) { return !present.contains(placed.component); });
  SchematicDesignators.swap(kept);
}

}  // namespace kicad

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
  } else if (word == "(" || word == ")" || word.empty()) {
    CountIgnoredLine(trace, line);
  } else {
    TraceLine(trace, line);
  }
}

void FinishSchematicComponent(OutputFile& trace, const std::string& name) {
  using namespace kicad;
  TraceLine(trace, "$EndComp " + name);
  if (!CurrentReference.empty() && CurrentReference[0] == '#') return;
  // The units of one part are placed once.
  SchematicPart* part = CurrentDesignator.empty() ? nullptr : &SchematicDesignators[CurrentDesignator];
  if (part && JoinsPlacedPart(*part)) {
    StartSchematicComponent();
    return;
  }
  if (part) ReportRepeatedDesignator(*part);
  T_Component& c = ComponentList.emplace_back();
  c.Designator = CurrentDesignator;
  c.Comment = CurrentComment;
  c.Pattern = CurrentPattern;
  c.Layer = "TOP";
  c.is_top = true;
  c.ID = 1;
  c.PadArea = 100.0f;
  c.Holesize = 0;
  LogBoardText(CurrentDesignator + "  " + CurrentComment + "  " + CurrentPattern);
  if (part) part->parts.push_back({CurrentComment, CurrentPattern, {CurrentUnit}, &c});
  StartSchematicComponent();
}

// "F1" names the sheet's file, relative to the top sheet's folder. Either
// separator may stand in the name; it is written with the top path's.
void ReadSchematicSheetLine(OutputFile& trace, std::string_view line) {
  KicadWords words(line);
  if (words.Word() != "F1") {
    TraceLine(trace, line);
    return;
  }
  std::string name = NextLegacyText(words, UnquotedWord::kAsWritten);
  if (!Form1->CheckBox4->Checked()) {
    TraceLine(trace, "");
    return;
  }
  char separator;
  std::string path = TopSheetFolder(separator);
  for (char& c : name)
    if (c == '\\' || c == '/') c = separator;
  path += name;
  FileList.emplace_back().FileName = path;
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
