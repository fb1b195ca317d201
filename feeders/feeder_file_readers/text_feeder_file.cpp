// Text feeder files: the Yamaha VIOS text program. The line "End_of_BD"
// (with its carriage return: the file is read without line-end translation)
// and every line whose first word is "&F" open a block; a line whose first
// word is ")" closes it. Every line inside a block, the opening line
// included, becomes one component named by its "refDesRef" word.
#include <string>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "feeders/feeder_file_readers/reader_frame.h"
#include "model/c_format.h"
#include "model/text_helpers.h"

std::list<T_Component> FeederTextComponents;

namespace {

// The longest line the reader takes; a longer one ends the read.
constexpr size_t kMaxLineLength = 1520;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void ParseFeederTextLine(std::string line, std::string& designator) {
  line = BracketsToBlank(line);
  NextWord(line);
  NextWord(line);
  for (;;) {
    const std::string word = NextWord(line);
    if (word.empty() || Contains(word, "patternGraphicsRef") || Contains(word, "patternGraphicsNameRef") ||
        Contains(word, "attr"))
      break;
    if (word == "refDesRef") designator = RemoveQuotes(NextWord(line));
  }
  // The file gives no positions; the parts sit at the origin.
  LogBoardText(Format("Pattern  %s  %5.2f  %5.2f", designator.c_str(), 0.0, 0.0));
  T_Component& component = FeederTextComponents.emplace_back();
  component.Designator = designator;
  component.Layer = "TOP";
}

}  // namespace

void ReadFeederText(std::string_view bytes) {
  FeederTextComponents.clear();
  bool in_block = false;  // every read starts outside a block
  std::string designator;
  int line_number = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    ++line_number;
    if (end - pos > kMaxLineLength) {
      LogLine(Format("Line %i is longer than %zu characters: reading stopped", line_number, kMaxLineLength));
      break;
    }
    const std::string line(bytes.substr(pos, end - pos));
    pos = end + 1;
    std::string rest = line;
    const std::string first = NextWord(rest);
    if (first == "End_of_BD\r" || first == "&F") {
      in_block = true;
      designator.clear();
    }
    if (first == ")") in_block = false;
    if (in_block) ParseFeederTextLine(line, designator);
  }
  LogLine(Format("File has: %i lines of code", line_number));
}

void ReadFeederTextFile(TStringGrid* grid) {
  std::string bytes;
  if (!ReadFeederGridFile(grid, bytes)) return;
  SetStatus("*.txt");
  ReadFeederText(bytes);
}
