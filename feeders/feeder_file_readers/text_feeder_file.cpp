// Text feeder files: the Yamaha VIOS text program. The line "End_of_BD"
// and every line whose first word is "&F" open a block; a line whose first
// word is ")" closes it. Every line inside a block, the opening line
// included, becomes one component named by the last "refDesRef" word its
// block has read so far, its own included. Lines end as in every text file (LF, CR LF, CR alone); no line
// holds its line end.
#include <string>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "feeders/feeder_file_readers/reader_frame.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"

std::vector<FeederTextPart> FeederTextComponents;

namespace {

// The longest line the reader takes; a longer one ends the read.
constexpr size_t kMaxLineLength = 1520;

// Every line of a block is a component, and its log line copies the
// designator: one long designator above a million empty lines would ask for
// gigabytes. Each component counts one, and its designator's bytes, against
// the budget the board readers keep for what they place; a real program has
// a few hundred lines.
constexpr size_t kMaxComponentsAndDesignatorBytes = 2'000'000;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

enum class BlockMark { None, Opens, Closes };

// "End_of_BD" alone on its line, blanks and tabs around it allowed, opens a
// block; text after it makes it no mark. "&F" opens one and ")" closes it as
// the first word of a line with more after it: a blank follows each in the
// program this one writes.
BlockMark LineBlockMark(const std::string& line) {
  std::string rest = line;
  const std::string first = NextWord(rest);
  if (TrimBlanksAndTabs(first) == "End_of_BD" && TrimBlanksAndTabs(rest).empty()) return BlockMark::Opens;
  if (rest.empty()) return BlockMark::None;
  if (first == "&F") return BlockMark::Opens;
  if (first == ")") return BlockMark::Closes;
  return BlockMark::None;
}

// The line's "refDesRef" word, if any, becomes the designator; then the line
// is one component with its log line. False, with nothing added, when that
// would overrun the budget (`spent` so far).
bool ParseFeederTextLine(std::string line, std::string& designator, size_t& spent) {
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
  const size_t cost = 1 + designator.size();
  if (spent + cost > kMaxComponentsAndDesignatorBytes) return false;
  spent += cost;
  // The file gives no positions; the parts sit at the origin, and the line
  // shows it as "%5.2f" gives 0.
  LogBoardText("Pattern  " + designator + "   0.00   0.00");
  FeederTextComponents.push_back({designator});
  return true;
}

}  // namespace

void ReadFeederText(std::string_view bytes) {
  FeederTextComponents.clear();
  bool in_block = false;  // every read starts outside a block
  std::string designator;
  size_t spent = 0;
  bool budget_reached = false;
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
    if (!in_block || budget_reached || ParseFeederTextLine(line, designator, spent)) continue;
    budget_reached = true;
    LogLine(Format("Warning: more than %zu components and designator characters; line %i and the lines after it "
                   "make no component",
                   kMaxComponentsAndDesignatorBytes, line_number));
  }
  LogLine(Format("File has: %i lines of code", line_number));
}

void ReadFeederTextFile(TStringGrid* grid) {
  std::string bytes;
  if (!ReadFeederGridFile(grid, bytes)) return;
  SetStatus("*.txt");
  ReadFeederText(bytes);
}
