// The CADSTAR archive reader: board archives (".CPA") and schematic
// archives (".CSA"), bracketed text whose second line holds "CADSTAR". The
// frame knows the sections by the first word of a line and hands every line
// to the handler of the section it stands in; a handler whose record goes
// on over further lines reads them itself. After the last line the library
// is joined to the components and the board is moved to its outline.
#include <array>
#include <string_view>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_cadstar/cadstar_archive.h"
#include "readers/side_file.h"

namespace cadstar {
namespace {

constexpr int kKeep = -1;

enum class Clears { Nothing, Component, Part };

struct SectionKeyword {
  std::string_view word;
  int state;
  Clears clears;
  bool pad_mark;  // "$PAD" goes to the trace
};

// "(CODEDEFS" opens the pad codes, so that library pads get their shapes,
// sizes and drills.
constexpr std::array<SectionKeyword, 16> kKeywords = {{
    {"TECHNOLOGY", kTechnology, Clears::Nothing, false},
    {"(COMP", kComponents, Clears::Component, false},
    {"(PARTS", kParts, Clears::Part, false},
    {"(PART", kParts, Clears::Part, false},
    {"(LAYER", kLayers, Clears::Nothing, false},
    {"(LAYOUT", kLayout, Clears::Nothing, false},
    {"(PADCODE", kKeep, Clears::Nothing, false},
    {"(CODEDEFS", kCodeDefs, Clears::Nothing, true},
    {"(TECHNOLOGY", kNoSection, Clears::Nothing, true},
    {"(NETCODE", kNets, Clears::Nothing, false},
    {"(NET", kNets, Clears::Nothing, false},
    {"(DEFAULTS", kNoSection, Clears::Nothing, false},
    {"(SYMDEF", kLibrary, Clears::Nothing, false},
    {"(LIBRARY", kLibrary, Clears::Nothing, false},
    {"(SYMBOL", kSymbols, Clears::Nothing, false},
    {"", kKeep, Clears::Nothing, false},
}};

void ApplyKeyword(CadstarRead& read, const std::string& word) {
  for (const SectionKeyword& keyword : kKeywords) {
    if (word != keyword.word) continue;
    if (keyword.state != kKeep) read.ReaderState = keyword.state;
    if (keyword.clears == Clears::Component) read.CurrentDesignator.clear();
    if (keyword.clears != Clears::Nothing) {
      read.CurrentPattern.clear();
      read.CurrentComment.clear();
      read.CurrentLayer.clear();
    }
    if (keyword.pad_mark) TraceLine(read.Trace, "$PAD");
    return;
  }
}

void Dispatch(CadstarRead& read, const std::string& line) {
  switch (read.ReaderState) {
    case kTechnology: ReadCadstarTechnologyLine(read, line); break;
    case kLayers: ReadCadstarLayerLine(read, line); break;
    case kCodeDefs: ReadCadstarCodeDefsRecord(read, line); break;
    case kLibrary: ReadCadstarLibraryLine(read, line); break;
    case kParts: ReadCadstarPartsLine(read, line); break;
    case kLayout: ReadCadstarLayoutLine(read, line); break;
    case kComponents: ReadCadstarComponentLine(read, line); break;
    case kSymbols: ReadCadstarSymbolRecord(read, line); break;
    default: break;
  }
}

}  // namespace

}  // namespace cadstar

void ReadCadstarArchive(std::string_view bytes) {
  using namespace cadstar;
  ResetBoardData();
  // The trace and the empty ".TDT" the line readers of this family leave
  // beside it.
  OutputFile trace, tdt;
  if (!OpenReaderTraces(trace, tdt)) return;

  LineReader lines(bytes);
  CadstarRead read(lines, trace);
  std::string line;
  while (lines.Next(line)) {
    if (line.size() > kLongLine) WarnLongLine(lines.LineNumber(), line.size());
    std::string rest = line;
    ApplyKeyword(read, SplitFirstWord(rest));
    Dispatch(read, line);
  }
  LogLine(Format("File has: %i lines of code", lines.LineNumber()));
  AssembleCadstarBoard(read);
  CloseOutputOrLog(trace);
  CloseOutputOrLog(tdt);
  if (read.RecordCutOff || BracketsLeftOpen(bytes)) ReportFileEndsEarly(LastLineNumber(bytes));
}
