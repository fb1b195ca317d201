// Text feeder files: the Yamaha VIOS text program. The line "End_of_BD"
// and every line whose first word is "&F" open a block; a line whose first
// word is ")" closes it. Every line inside a block, the opening line
// included, becomes one component named by its "refDesRef" word. Lines end
// as in every text file (LF, CR LF, CR alone); no line holds its line end.
#include <string>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "feeders/feeder_file_readers/reader_frame.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"

std::list<T_Component> FeederTextComponents;

namespace {

// The longest line the reader takes; a longer one ends the read.
constexpr size_t kMaxLineLength = 1520;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

enum class BlockMark { None, Opens, Closes };

// The marks as the program has always found them in its CR LF files, where
// a line's last word carried the line's CR: "End_of_BD" only as the whole
// line, "&F" and ")" only with a blank after them on their line.
BlockMark LineBlockMark(const std::string& line) {
  std::string rest = line;
  const std::string first = NextWord(rest);
  if (first == "End_of_BD" && rest.empty()) return BlockMark::Opens;
  if (rest.empty()) return BlockMark::None;
  if (first == "&F") return BlockMark::Opens;
  if (first == ")") return BlockMark::Closes;
  return BlockMark::None;
}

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
    const LineEnd end = FindLineEnd(bytes, pos);
    ++line_number;
    if (end.text_end - pos > kMaxLineLength) {
      LogLine(Format("Line %i is longer than %zu characters: reading stopped", line_number, kMaxLineLength));
      break;
    }
    const std::string line(bytes.substr(pos, end.text_end - pos));
    pos = end.next;
    const BlockMark mark = LineBlockMark(line);
    if (mark == BlockMark::Opens) {
      in_block = true;
      designator.clear();
    }
    if (mark == BlockMark::Closes) in_block = false;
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
