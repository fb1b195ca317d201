// The PADS ASCII reader (first line "!PADS-POWERPCB", extension ASC).
// Section headers are words between asterisks at the start of a line; the
// lines section goes to its handler, every other section is passed over.
// The component placements are not read, so the file gives the run the
// board outline and no component.
#include <array>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_pads/pads_read.h"
#include "readers/side_file.h"

namespace pads {
namespace {

struct SectionKeyword {
  std::string_view word;
  int state;
  bool trace_line;
};

constexpr int kKeep = -1;

constexpr std::array<SectionKeyword, 20> kKeywords = {{
    {"*PARTTYPE*", kStateDecals, false},
    {"*PARTDECAL*", kStateDecals, false},
    {"*REUSE*", kStateReuse, false},
    {"*LINES*", kStateLines, false},
    {"*PCB*", kStateHeader, false},
    {"*UNITS*", kKeep, false},
    {"*CLUSTER*", kStateReuse, false},
    {"*TEXT*", kStateNone, false},
    {"*NET*", kKeep, false},
    {"*CONN*", kStateNone, false},
    {"*END*", kStateEnd, true},
    {"*GET*", kStateEnd, true},
    {"*PART*", kStateParts, false},
    {"*ROUTE*", kStateRoutes, false},
    {"*SIGNAL*", kStateRoutes, false},
    {"*POUR*", kStateNone, false},
    {"*TESTPOINT*", kStateTestPoints, false},
    {"*STANDARD*", kStateNone, false},
    {"*VIA*", kStateNone, false},
    {"JUMPER", kStateNone, false},
}};

bool IsSectionHeader(std::string_view word) { return word.size() > 2 && word.front() == '*' && word.back() == '*'; }

// False for a comment line ("*REMARK*"), which neither changes the section
// nor reaches a handler.
bool ApplyKeyword(PadsRead& read, OutputFile& trace, const std::string& word, const std::string& line) {
  if (word == "*REMARK*") return false;
  if (word == "*PARTDECAL*") read.HasDecals = true;
  for (const SectionKeyword& keyword : kKeywords) {
    if (word != keyword.word) continue;
    if (keyword.state != kKeep) read.ReaderState = keyword.state;
    if (keyword.trace_line) TraceLine(trace, line);
    return true;
  }
  // A section this reader does not know ends the one before it.
  if (IsSectionHeader(word)) read.ReaderState = kStateNone;
  return true;
}


}  // namespace

PadsUnit PadsUnitOfHeader(const std::string& first_line) {
  std::string_view header = first_line;
  if (!header.empty() && header.front() == '!') header.remove_prefix(1);
  header = header.substr(0, header.find('!'));
  const size_t dash = header.rfind('-');
  const std::string_view word = dash == std::string_view::npos ? std::string_view() : header.substr(dash + 1);
  if (word == "BASIC") return PadsUnit::kBasic;
  if (word == "MILS") return PadsUnit::kMils;
  if (word == "METRIC") return PadsUnit::kMetric;
  if (word == "INCHES") return PadsUnit::kInches;
  LogBoardText("PADS file unit \"" + std::string(word) + "\" is not known: its lengths are read as basic units");
  return PadsUnit::kBasic;
}

}  // namespace pads

void ReadPadsASCII(std::string_view bytes) {
  using namespace pads;
  ResetBoardData();
  OutputFile trace, tdt;
  if (!OpenReaderTraces(trace, tdt)) return;

  PadsRead read;
  LineReader lines(bytes);
  std::string line;
  if (lines.Next(line)) {
    read.Unit = PadsUnitOfHeader(line);
  }
  while (lines.Next(line)) {
    read.LineNumber = lines.LineNumber();
    std::string rest = line;
    if (!ApplyKeyword(read, trace, SplitFirstWord(rest), line)) continue;
    if (read.ReaderState != kStateLines && InsidePiece(read)) EndPieceEarly(read);
    if (read.ReaderState == kStateLines) ReadPadsLines(read, trace, line);
  }
  CloseOutputOrLog(trace);
  LogLine(Format("File has: %i lines of code", lines.LineNumber()));
  if (InsidePiece(read)) ReportFileEndsEarly(lines.LineNumber());
  MoveBoardToOutlineExtent(read.Board, OutlineCorners::kMove);
  if (!read.HasBoard && !read.HasDecals)
    LogLine("This PADS file holds no board data (no board outline, no part decals): nothing to place");
  else
    LogLine("PADS component placements are not read: only the board outline is taken from this file");
  CloseOutputOrLog(tdt);
}
