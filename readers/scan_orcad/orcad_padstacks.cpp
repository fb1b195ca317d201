// Padstacks. A "(THRU" record is two header lines (number, name and flags)
// and one line per layer. Of the layers only 1 (top) and 2 (bottom)
// decide the stack's side: a stack undefined on one of them stands on the
// other; defined on both, it goes through the board. The last shape read
// gives the stack its shape and size.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_orcad/orcad_min_read.h"
#include "readers/scan_orcad/orcad_record_text.h"

namespace orcad {
namespace {

// Every stack starts from a round through-hole pad of size 0, never from
// the stack (or the obstacle) read before it.
T_PadStack NewStack() {
  T_PadStack stack;
  stack.Shape = "ROUND";
  stack.Layer = "MUL";
  stack.is_throughhole = true;
  return stack;
}

struct StackRecord {
  T_PadStack stack = NewStack();
  int layer_number = 0;  // none before the first L
  bool top_undefined = false;
  bool bottom_undefined = false;
};

void ReadHeader(const OrcadMinRead& read, StackRecord& record, const std::string& header, int line_number) {
  RecordWords words(BlankBrackets(header, true));
  words.Word();  // "THRU"
  record.stack.Number = TextToInt(words.Word());
  bool unexpected = false;
  while (!words.AtEnd()) {
    const std::string word = words.Word();
    if (word == "N") {
      record.stack.PadName = words.Name();
    } else if (Contains(word, "Uid")) {
      words.Word();
    } else if (Contains(word, "DirectHit")) {
      const std::string value = words.Word();
      LogBoardText(
          Format("THRU %s %s %s ", read.CurrentLibraryRef.c_str(), record.stack.PadName.c_str(), value.c_str()));
    } else if (Contains(word, "BlockHolder") || Contains(word, "TestPt")) {
      words.Word();
    } else if (Contains(word, "LgThermal")) {
      words.Word();
    } else if (!Contains(word, "NonPlated") && !Contains(word, "Off")) {
      unexpected = true;
    }
  }
  // One line for the header, however many of its words are unknown.
  if (unexpected) LogBoardText(Format("Error in $PADSTACKS Line %i Unexpected input %s", line_number, header.c_str()));
}

void SetShape(StackRecord& record, float size_x, float size_y, const char* shape) {
  record.stack.SizeX = size_x;
  record.stack.SizeY = size_y;
  record.stack.Shape = shape;
  if (record.layer_number == 1) {
    record.top_undefined = false;
    record.stack.Layer = "TOP";
  } else if (record.layer_number == 2) {
    record.bottom_undefined = false;
    record.stack.Layer = "BOTTOM";
  }
}

enum class LineEnd { NextLine, RecordEnds };

// One layer line. The record ends at a token that a closing bracket
// follows directly ("UNDEF)"); values taken as words carry their brackets
// away ("930))"), so after them the record goes on with the next line.
LineEnd ReadLayerLine(StackRecord& record, const std::string& line, int line_number) {
  RecordWords words(BlankBrackets(line, false));
  bool unexpected = false;
  LineEnd end = LineEnd::NextLine;
  while (!words.AtEnd()) {
    const std::string token = words.Token();
    if (token.empty()) {
      end = LineEnd::RecordEnds;
      break;
    }
    if (token == "L") {
      record.layer_number = TextToInt(words.Word());
    } else if (token == "UNDEF") {
      if (record.layer_number == 1) record.top_undefined = true;
      if (record.layer_number == 2) record.bottom_undefined = true;
    } else if (token == "Oblong" || token == "Rect") {
      const float size_x = OrcadMm(words.Word());
      const float size_y = OrcadMm(words.Word());
      words.Word(), words.Word();
      SetShape(record, size_x, size_y, "RECTANGLE");
    } else if (token == "Square") {
      const float size = OrcadMm(words.Word());
      SetShape(record, size, size, "RECTANGLE");
    } else if (token == "Round") {
      // The value is the radius.
      const float size = 2.0f * OrcadMm(words.Word());
      SetShape(record, size, size, "ROUND");
    } else if (token == "R") {
      words.Word();
    } else {
      unexpected = true;
    }
  }
  if (unexpected) LogBoardText(Format("Error in $PADSTACKS Line %i Unexpected input %s", line_number, line.c_str()));
  return end;
}

// The layer lines up to the one that ends the record. A line that opens a
// record of its own ends the stack before it and is left to the reader, so
// a stack that never closes does not swallow the next. False when the file
// ends first.
bool ReadLayerLines(StackRecord& record, LineReader& lines) {
  std::string line;
  while (true) {
    LineReader ahead = lines;
    if (!ahead.Next(line)) return false;
    if (OpensRecord(FirstWordOf(line))) return true;
    lines = ahead;
    if (ReadLayerLine(record, line, lines.LineNumber()) == LineEnd::RecordEnds) return true;
  }
}

void DecideSide(StackRecord& record) {
  T_PadStack& stack = record.stack;
  if (record.top_undefined && record.bottom_undefined) return;  // as the shapes left it
  if (record.top_undefined) {
    stack.Layer = "BOTTOM";
    stack.is_throughhole = false;
  } else if (record.bottom_undefined) {
    stack.Layer = "TOP";
    stack.is_throughhole = false;
  } else {
    stack.Layer = "MUL";
    stack.is_throughhole = true;
  }
}

}  // namespace

void ReadOrcadPadStack(OrcadMinRead& read, LineReader& lines, const std::string& line) {
  // Lines of the section that begin no stack are passed over one by one.
  const std::string_view first = FirstWordOf(line);
  if (first != "(THRU" && first != "THRU") return;
  const int first_line = lines.LineNumber();
  StackRecord record;
  std::string header = line;
  std::string second;
  bool complete = lines.Next(second);
  header += second;
  ReadHeader(read, record, header, lines.LineNumber());
  if (complete) complete = ReadLayerLines(record, lines);
  if (!complete) ReportRecordCutOff("padstack", first_line, lines);
  DecideSide(record);
  const T_PadStack& stack = read.PadStackList.emplace_back(record.stack);
  LogBoardText(Format("Radstack %.3f %.3f %s, %s, %s", stack.SizeX, stack.SizeY, stack.PadName.c_str(),
                      stack.Layer.c_str(), stack.Shape.c_str()));
}

}  // namespace orcad
