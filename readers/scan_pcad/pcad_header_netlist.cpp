// The file header (its length unit) and the netlist: component definitions
// and instances, from which every placed component takes its pattern name
// and value; net and from-to records are passed over.
#include <array>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_pcad/pcad_read.h"

namespace pcad {

namespace {
// Lines of a component definition or instance that carry nothing the board
// needs.
constexpr std::array<std::string_view, 10> kNetlistSkipped = {
    "compHeader", "compPin", "attachedPattern", "sourceLibrary", "numPins",
    "numParts",   "numType", "alts",            "composition",   "refDesPrefix"};

bool IsSkippedNetlistWord(const std::string& word) {
  for (std::string_view skipped : kNetlistSkipped)
    if (word == skipped) return true;
  return false;
}
}  // namespace

void ReadPcadHeader(PcadRead& read, const std::string& line) {
  const std::vector<std::string> words = PcadWords(line, read.Escapes);
  const std::string& word = WordAt(words, 0);
  if (!Contains(word, "fileUnits")) return;
  const std::string unit = UpperText(WordAt(words, 1));
  if (unit == "MM") {
    read.LengthUnit = kUnitMm;
  } else if (unit == "MIL") {
    read.LengthUnit = kUnitMil;
  } else if (unit == "INCH") {
    read.LengthUnit = kUnitInch;
  }
  read.UnitsGiven = read.UnitsGiven || unit == "MM" || unit == "MIL" || unit == "INCH";
  read.State = kIdle;  // the header ends with its unit
}

void ReadPcadNetlistLine(PcadRead& read, const std::string& line) {
  const std::vector<std::string> words = PcadWords(line, read.Escapes);
  const std::string& key = WordAt(words, 0);
  const std::string& value = WordAt(words, 1);
  // The lines of an instance fill its entry in place: a copy of the whole
  // instance for each line would cost a long designator or value once per
  // line.
  T_Package* block = read.Instance;
  if (key.empty() || IsSkippedNetlistWord(key)) {
    // nothing on this line
  } else if (key == "compInst") {
    // Every instance starts empty: one without a value must not show the
    // value of the instance before it. An instance without a designator
    // names no part.
    read.Instance = value.empty() ? nullptr : &read.Instances[value];
    if (read.Instance) {
      *read.Instance = T_Package{};
      read.Instance->Designator = value;
    }
  } else if (key == "compDef") {
    read.Instance = nullptr;  // a definition, not a placed part
  } else if (key == "compRef") {
    if (block) block->PackageName = block->PatternName = value;
  } else if (key == "originalName") {
    if (block) block->PatternName = value;
  } else if (key == "compValue") {
    if (block) block->Comment = value;
  } else if (key == "attr") {
    if (block && value == "Description") block->Comment = WordAt(words, 2);
  } else {
    LogBoardText(Format("Error in CompInst Line %i Unexpected input %s", read.Lines.LineNumber(), line.c_str()));
  }
}

void SkipPcadFromTo(PcadRead& read, const std::string& line) {
  std::string rest = line;
  const std::string word = SplitFirstWord(rest);
  if (word != "(fromTo" && word != "fromTo") return;
  // A from-to record goes on on the next line, which is no section of ours.
  std::string dropped;
  read.Lines.Next(dropped);
}

}  // namespace pcad
