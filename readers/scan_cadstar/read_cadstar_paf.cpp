// The CADIF reader (".PAF" files whose second line holds "CADIF"). The
// reader looks at the first word of each line: a line that opens a
// component, part, package or area record hands it to that record's
// handler, which reads the rest of the record itself. After the last line
// parts take their packages' footprints, components their parts' values and
// footprints, and the board is moved to its outline.
#include <array>
#include <map>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_cadstar/cadif_read.h"
#include "readers/item_budget.h"
#include "readers/side_file.h"

namespace cadstar {
namespace {

constexpr int kKeep = -1;

struct RecordKeyword {
  std::string_view word;
  int state;
  bool traced;    // the line goes to the trace as read
  bool pad_mark;  // then "$PAD"
};

constexpr std::array<RecordKeyword, 17> kKeywords = {{
    {"technology", kCadifTechnology, true, false},
    {"", kKeep, true, false},
    {"(component", kCadifComponent, false, false},
    {"(part", kCadifPart, false, false},
    {"part", kCadifPart, false, false},
    {"(textInfo", kCadifIdle, false, false},
    {"zoneInfo", kCadifZone, false, false},
    {"(package", kCadifPackage, true, false},
    {"$ARTWORKS", kCadifIdle, true, false},
    {"$SIGNALS", kCadifIdle, true, false},
    {"$PADSTACKS", kCadifIdle, true, false},
    {"$PANEL", kCadifPanel, true, true},
    {"$PADS", kCadifIdle, true, true},
    {"net", kCadifIdle, true, false},
    {"(route", kCadifIdle, true, false},
    {"(area", kCadifArea, true, false},
    {"(connection", kCadifIdle, true, false},
}};

void ApplyKeyword(CadifRead& read, const std::string& word, const std::string& line) {
  for (const RecordKeyword& keyword : kKeywords) {
    if (word != keyword.word) continue;
    if (keyword.traced) TraceLine(read.Trace, line);
    if (keyword.pad_mark) TraceLine(read.Trace, "$PAD");
    if (keyword.state != kKeep) read.ReaderState = keyword.state;
    return;
  }
}

void Dispatch(CadifRead& read, const std::string& line) {
  switch (read.ReaderState) {
    case kCadifComponent: ReadCadifComponentRecord(read, line); break;
    case kCadifPackage: ReadCadifPackageRecord(read, line); break;
    case kCadifPart: ReadCadifPartRecord(read, line); break;
    case kCadifArea: ReadCadifAreaLine(read, line); return;
    default:
      TraceLine(read.Trace,
                Format("Error in $File Line: %i Unexpected input: %s ", read.Lines.LineNumber(), line.c_str()));
      return;
  }
  read.ReaderState = kCadifIdle;
}

// "10K_1%" is shown "10K 1%"; a leading underscore stays.
std::string ValueText(const std::string& description) {
  if (description.empty() || description[0] != '_') return UnderscoreToBlank(description);
  return "_" + UnderscoreToBlank(description.substr(1));
}

// What a part gives the components that name it: its value, made once,
// and its package's footprint name (empty without a package).
struct PartNames {
  std::string value;
  const std::string* pattern;
};

// Components take their part's value and its package's footprint; the
// last definition of a name wins. The names are made once for each part
// and copied only into the components, against the budget of copies.
void JoinPartsAndPackages(CadifRead& read) {
  static const std::string kNoPattern;
  std::map<std::string_view, const T_Package*> package_of;
  for (const T_Package& package : read.PackageList) package_of[package.PackageName] = &package;
  std::map<std::string_view, PartNames> names_of;
  for (const T_Part& part : read.PartList) {
    const auto package = package_of.find(part.PackageName);
    names_of.insert_or_assign(part.PartName, PartNames{ValueText(part.Description), package == package_of.end()
                                                                                          ? &kNoPattern
                                                                                          : &package->second->PatternName});
  }
  PlacedItemBudget budget;
  bool logged = false;
  for (T_Component& c : ComponentList) {
    const auto found = names_of.find(c.PartRef);
    if (found == names_of.end()) continue;
    const PartNames& names = found->second;
    const size_t cost = PlacedItemBudget::CopyCost(names.value) + PlacedItemBudget::CopyCost(*names.pattern);
    if (cost > 0 && (logged || !budget.Hold(cost))) {
      if (!logged)
        LogBoardText(Format("Error in COMPONENT: more than %zu bytes of long values and footprint names to copy; "
                            "%s and the long names after it are left \"blank\"",
                            PlacedItemBudget::kItems * PlacedItemBudget::kBytesPerItem, c.Designator.c_str()));
      logged = true;
      continue;
    }
    c.Comment = names.value;
    c.Pattern = *names.pattern;
  }
}

}  // namespace
}  // namespace cadstar

void ReadCadstarPAF(std::string_view bytes) {
  using namespace cadstar;
  ResetBoardData();
  // The trace and the empty ".TDT" the line readers of this family leave
  // beside it.
  OutputFile trace, tdt;
  if (!OpenReaderTraces(trace, tdt)) return;

  LineReader lines(bytes);
  CadifRead read(lines, trace);
  std::string line;
  while (lines.Next(line)) {
    if (line.size() > kLongLine) WarnLongLine(lines.LineNumber(), line.size());
    std::string rest = line;
    ApplyKeyword(read, SplitFirstWord(rest), line);
    Dispatch(read, line);
  }
  JoinPartsAndPackages(read);
  FinishCadstarBoard(read.Extent, trace);
  CloseOutputOrLog(trace);
  CloseOutputOrLog(tdt);
  if (read.RecordCutOff || BracketsLeftOpen(bytes)) ReportFileEndsEarly(LastLineNumber(bytes));
}
