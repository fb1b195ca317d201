// The P-CAD ACCEL ASCII board reader (first line "ACCEL_ASCII"). The file is
// one bracketed tree, written one item per line; the reader knows its
// sections by the first word of a line (it counts brackets only to find the
// end of a pattern definition) and hands every line to the handler of the
// section it stands in. After the last line the library, the netlist and the
// placements are joined into the board.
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
#include "readers/scan_pcad/pcad_read.h"
#include "readers/side_file.h"

namespace pcad {
namespace {
constexpr int kKeep = -1;

struct SectionKeyword {
  std::string_view word;
  int state;    // kKeep: the state stays
  bool traced;  // the line goes to the trace as read
};

// In the order they are tested, outside pattern definitions: a definition's
// lines are all its own until its block closes (its polygon points, closing
// brackets and layer blocks used to end it or keep it open past its end, so
// a definition's layer 3 block became board outline, and the board outline
// after a placed pattern was taken for a definition's).
constexpr std::array<SectionKeyword, 24> kSections = {{
    {"(pattern", kPattern, false},
    {"(layerDef", kKeep, false},
    {"(layerContents", kLayerContents, false},
    {"(asciiHeader", kHeader, false},
    {"(pad", kKeep, false},
    {"(pcbPoly", kPolygon, false},
    {"(pt", kIdle, false},
    {"(net", kIdle, false},
    {"(node", kIdle, false},
    {"(compInst", kNetlist, true},
    {"(compDef", kNetlist, true},
    {"(Err", kKeep, false},
    {"(patternDefExtended", kPatternDef, false},
    // A placed pattern's graphics: they stay with the placement.
    {"(patternGraphicsNameRef", kKeep, false},
    {"(attr", kKeep, false},
    {"(Text", kIdle, false},
    {"(Net", kNetRecords, false},
    {"(netClass", kIdle, false},
    {"(Weight", kNetRecords, false},
    {"(fromTo", kNetRecords, false},
    {"(C(Net", kIdle, false},
    {"(padStyleDef", kPadStyle, false},
    {"(padShape", kIdle, false},
    {")", kIdle, false},
}};

// Settings follow the board's items; nothing after them is read.
constexpr std::string_view kEndOfBoard = "(pcbPrintSettings";

void ApplySectionKeyword(PcadRead& read, const std::string& word, const std::string& line) {
  for (const SectionKeyword& keyword : kSections) {
    if (word != keyword.word) continue;
    if (keyword.traced) TraceLine(read.Trace, line);
    if (keyword.state != kKeep) read.State = keyword.state;
    if (keyword.state == kPatternDef) read.DefinitionDepth = 0;
    if (keyword.state == kPattern) {
      // A placed pattern is no part of the definition read before it.
      read.PatternLayer.clear();
      read.Open = -1;
    }
    return;
  }
}

void Dispatch(PcadRead& read, const std::string& line) {
  switch (read.State) {
    case kPattern: ReadPcadPattern(read, line); break;
    case kHeader: ReadPcadHeader(read, line); break;
    case kLayerContents: ReadPcadLayerContents(read, line); break;
    case kPadStyle: ReadPcadPadStyleDef(read, line); break;
    case kPatternDef: ReadPcadPatternDef(read, line); break;
    case kNetlist: ReadPcadNetlistLine(read, line); break;
    case kNetRecords: SkipPcadFromTo(read, line); break;
    default: break;
  }
}

bool NextLine(PcadRead& read, std::string& line) {
  if (!read.HandedBack) return read.Lines.Next(line);
  line = std::move(*read.HandedBack);
  read.HandedBack.reset();
  return true;
}

// The section a file that ends without closing it was cut off in.
const char* OpenSectionName(int state) {
  switch (state) {
    case kPattern: return "Pattern";
    case kHeader: return "asciiHeader";
    case kLayerContents: return "layerContents";
    case kPadStyle: return "padStyleDef";
    case kPatternDef: return "PatternDef";
    case kNetlist: return "CompInst";
    case kNetRecords: return "fromTo";
    case kPolygon: return "pcbPoly";
    default: return nullptr;
  }
}

}  // namespace

QuoteEscapes PcadQuoteEscapes(std::string_view bytes, bool& cut) {
  cut = BracketsLeftOpen(bytes, QuoteEscapes::kBackslash);
  if (cut && BracketsCloseExactly(bytes, QuoteEscapes::kNone)) {
    cut = false;
    return QuoteEscapes::kNone;
  }
  return QuoteEscapes::kBackslash;
}

}  // namespace pcad

void ReadPcadPCB(std::string_view bytes) {
  using namespace pcad;
  ResetBoardData();
  // The trace and the empty ".TDT" the line readers of this family leave
  // beside it.
  OutputFile trace, tdt;
  if (!OpenReaderTraces(trace, tdt)) return;

  LineReader lines(bytes);
  PcadRead read(lines, trace);
  bool cut = false;
  read.Escapes = PcadQuoteEscapes(bytes, cut);
  std::string line;
  bool stopped = false;
  while (NextLine(read, line)) {
    std::string rest = line;
    const std::string word = SplitFirstWord(rest);
    if (word == kEndOfBoard) {
      read.State = kIdle;
      stopped = true;
      break;
    }
    const bool in_definition = read.State == kPatternDef && read.DefinitionDepth > 0;
    if (!in_definition && !word.empty()) ApplySectionKeyword(read, word, line);
    if (read.State == kPatternDef) read.DefinitionDepth += BracketBalance(line, read.Escapes);
    Dispatch(read, line);
    if (read.State == kPatternDef && read.DefinitionDepth <= 0) {
      read.State = kIdle;  // the definition's block has closed
      read.Open = -1;
    }
  }
  if (!stopped) {
    if (const char* section = OpenSectionName(read.State))
      LogLine(Format("Error in %s Line %i Unexpected end of file", section, lines.LineNumber()));
  }
  // The tree closes at the end of the file, after the settings that are
  // not read. A board cut off inside it would leave its last line's half an
  // outline segment to (0, 0) or its last placement without a designator:
  // the read fails.
  if (cut) ReportFileEndsEarly(LastLineNumber(bytes));
  CloseOutputOrLog(trace);
  if (!read.UnitsGiven) LogLine("No fileUnits in this file: lengths without a unit are read in mil");
  LogLine(Format("File has: %i lines of code", lines.LineNumber()));
  AssemblePcadBoard(read);
  CloseOutputOrLog(tdt);
}
