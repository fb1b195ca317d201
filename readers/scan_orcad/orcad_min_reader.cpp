// The OrCAD Layout ASCII (.MIN) reader. The file is a tree of bracketed
// records; the reader only looks at the first word of each line. A section
// keyword selects the section, and every line of an open section goes to
// its handler, which reads the rest of its record itself. The symbols,
// padstacks and components are joined once the whole file is read.
#include <array>
#include <string_view>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_orcad/orcad_min_read.h"
#include "readers/scan_orcad/orcad_record_text.h"
#include "readers/side_file.h"

namespace orcad {
namespace {

struct SectionKeyword {
  std::string_view word;
  int state;
  bool trace_line;
  bool opens_record;  // a line a padstack record never runs into
};

constexpr int kKeep = -1;

// "(Color" and "(Attr" lines belong to the record around them and leave the
// section open. ")" closes any section.
constexpr std::array<SectionKeyword, 13> kKeywords = {{
    {"(COMP", kStateComponents, false, true},
    {"(SYM", kStateSymbols, false, true},
    {"(LAYER", kStateLayers, true, true},
    {"(Package", kStatePackages, true, true},
    {"(THRU", kStatePadStacks, false, true},
    {"(Color", kKeep, false, false},
    {"(Attr", kKeep, false, false},
    {"(Text", kStateTexts, false, false},
    {"(Net", kStateNets, false, true},
    {"(Weight", kStateNets, false, false},
    {"(C(Net", kStateConnections, false, true},
    {"(Obs", kStateObstacles, false, true},
    {")", kStateOutside, true, false},
}};

void ApplyKeyword(OrcadMinRead& read, OutputFile& trace, std::string_view word, const std::string& line) {
  if (word.empty()) return;
  for (const SectionKeyword& keyword : kKeywords) {
    if (word != keyword.word) continue;
    if (keyword.state != kKeep) read.ReaderState = keyword.state;
    if (keyword.trace_line) TraceLine(trace, line);
    return;
  }
}

void DispatchLine(OrcadMinRead& read, LineReader& lines, OutputFile& trace, const std::string& line) {
  switch (read.ReaderState) {
    case kStateComponents: ReadOrcadComp(read, lines, trace, line); break;
    case kStateSymbols: ReadOrcadSym(read, lines, trace, line); break;
    case kStatePadStacks: ReadOrcadPadStack(read, lines, line); break;
    case kStateObstacles: ReadOrcadObstacle(read, lines, line); break;
    case kStateConnections:
    case kStateNets: SkipOrcadNet(lines, line); break;
    case kStatePackages: ReadOrcadPackage(trace, line); break;
    default: break;  // outside any section, layers and texts: nothing to read
  }
}

}  // namespace

bool OpensRecord(std::string_view first_word) {
  for (const SectionKeyword& keyword : kKeywords)
    if (first_word == keyword.word) return keyword.opens_record;
  return false;
}

}  // namespace orcad

void ReadOrcadMIN(std::string_view bytes) {
  using namespace orcad;
  ResetBoardData();
  OrcadMinRead read;
  OutputFile trace, tdt;
  if (!OpenReaderTraces(trace, tdt)) return;

  LineReader lines(bytes);
  std::string line;
  bool framed = false;  // the file opens with "(MIN", which its last ")" closes
  while (lines.Next(line)) {
    if (lines.LineNumber() == 1) framed = FirstWordOf(line) == "(MIN";
    ApplyKeyword(read, trace, FirstWordOf(line), line);
    DispatchLine(read, lines, trace, line);
  }
  // A file cut between two records of a section is left in that section.
  if (framed && read.ReaderState != kStateOutside && !ReadFailed()) ReportFileEndsEarly(lines.LineNumber());
  CloseOutputOrLog(trace);
  LogLine(Format("File has: %i lines of code", lines.LineNumber()));
  AssembleOrcadBoard(read);
  CloseOutputOrLog(tdt);
}
