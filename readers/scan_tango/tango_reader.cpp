// The Tango PCB ASCII reader (first line ";Tango-PCB PLUS V2"). Every line
// is one record; its keyword sets the record state, and the line goes to
// the handler of that state. Lines are read whole, however long.
#include <array>
#include <string_view>

#include "app/form1.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_tango/tango_read.h"
#include "readers/side_file.h"

namespace tango {
namespace {

enum class KeywordEffect { kNone, kTrace, kCountIgnored };

struct RecordKeyword {
  std::string_view word;
  int state;
  KeywordEffect effect;
};

constexpr std::array<RecordKeyword, 11> kKeywords = {{
    {";Tango-PCB", kStateNone, KeywordEffect::kCountIgnored},
    {"PNT", kStatePolygon, KeywordEffect::kTrace},
    {"POLY", kStatePolygon, KeywordEffect::kTrace},
    {"COMP", kStateComp, KeywordEffect::kNone},
    {"PAD", kStatePad, KeywordEffect::kNone},
    {"BOARD", kStateBoard, KeywordEffect::kCountIgnored},
    {"ARC", kStateLineArc, KeywordEffect::kNone},
    {"NET", kStateNet, KeywordEffect::kNone},
    {"LINE", kStateLineArc, KeywordEffect::kNone},
    {"TEXT", kStateText, KeywordEffect::kNone},
    {"VIA", kStateVia, KeywordEffect::kNone},
}};

void ApplyKeyword(TangoRead& read, OutputFile& trace, const std::string& word, const std::string& line) {
  if (word.empty()) {
    TraceLine(trace, line);
    return;
  }
  for (const RecordKeyword& keyword : kKeywords) {
    if (word != keyword.word) continue;
    read.ReaderState = keyword.state;
    if (keyword.effect == KeywordEffect::kTrace) TraceLine(trace, line);
    if (keyword.effect == KeywordEffect::kCountIgnored) CountIgnoredLine(trace, line);
    return;
  }
}

// True when the line's record has all its fields (or is no record).
bool DispatchLine(TangoRead& read, OutputFile& trace, const std::string& line) {
  switch (read.ReaderState) {
    case kStateComp: return ReadTangoComp(read, trace, line);
    case kStatePad: return ReadTangoPad(read, trace, line);
    case kStateText: return ReadTangoText(read, trace, line);
    case kStateLineArc: return ReadTangoLineArc(read, trace, line);
    case kStateNet: return ReadTangoNet(read, trace, line);
    case kStateBoard: return ReadTangoBoard(read, trace, line);
    case kStateVia: return ReadTangoVia(read, trace, line);
    case kStatePolygon: CountIgnoredLine(trace, line); return true;
    default: TraceLine(trace, line); return true;
  }
}

}  // namespace
}  // namespace tango

void ReadTangoPCB(std::string_view bytes) {
  using namespace tango;
  ResetBoardData();
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  OutputFile trace;
  if (!OpenReaderTrace(trace, input_path, BasePath + ".TST")) return;

  TangoRead read;
  LineReader lines(bytes);
  std::string line;
  bool last_record_complete = true;
  while (lines.Next(line)) {
    read.LineNumber = lines.LineNumber();
    std::string rest = line;
    ApplyKeyword(read, trace, SplitFirstWord(rest), line);
    last_record_complete = DispatchLine(read, trace, line);
  }
  AssembleTangoBoard();
  CloseOutputOrLog(trace);
  // Every field of a record stands on its line: a last record short of
  // fields is a file cut off in it.
  if (!last_record_complete) ReportFileEndsEarly(lines.LineNumber());
}
