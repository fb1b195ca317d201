/*
 * StartReadOutcome clears one failure flag for the whole read and the Report functions set it, so
 * the run asks ReadFailed once the reader is done. Bracket and line counts over a file's bytes
 * tell a whole file from one cut short.
 */
#include "readers/read_outcome.h"

#include <algorithm>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"

namespace {
bool read_failed = false;
}  // namespace

void StartReadOutcome() { read_failed = false; }

void ReportFileEndsEarly(int line_number) {
  ReportReadFailed(Format("the file ends early at line %i", line_number));
}

void ReportReadFailed(const std::string& line) {
  LogLine(line);
  read_failed = true;
}

void ReportSubSheetNotRead(const std::string& path, const std::string& why) {
  LogBoardText("the sub-sheet " + path + " " + why);
  ReportReadFailed("the run stops; to read the top sheet alone, untick \"Read Schematic subsheets\"");
}

bool ReadFailed() { return read_failed; }

int BracketBalance(std::string_view text, QuoteEscapes escapes) {
  int balance = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Only with kBackslash, and only inside quotes, does a backslash skip the next character, so
    // an escaped quote does not end the text.
    if (quoted && c == '\\' && escapes == QuoteEscapes::kBackslash) {
      ++i;  // the next character is text, whatever it is
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++balance;
    if (c == ')') --balance;
  }
  return balance;
}

namespace {
struct BracketCount {
  long long end = 0;     // opening minus closing brackets of the whole file
  long long lowest = 0;  // the least that count was after a line
};

BracketCount CountBrackets(std::string_view bytes, QuoteEscapes escapes) {
  LineReader lines(bytes);
  std::string line;
  BracketCount count;
  // Each line is balanced on its own, so a quote left open ends with its line. Lines ")" then "("
  // end at 0, but lowest is -1, so BracketsCloseExactly refuses them.
  while (lines.Next(line)) {
    count.end += BracketBalance(line, escapes);
    count.lowest = std::min(count.lowest, count.end);
  }
  return count;
}
}  // namespace

bool BracketsLeftOpen(std::string_view bytes, QuoteEscapes escapes) { return CountBrackets(bytes, escapes).end > 0; }

bool BracketsCloseExactly(std::string_view bytes, QuoteEscapes escapes) {
  const BracketCount count = CountBrackets(bytes, escapes);
  return count.end == 0 && count.lowest >= 0;
}

int LastLineNumber(std::string_view bytes) {
  // The lines LineReader gives, counted without copying them out.
  const std::string_view text = TextModeView(bytes);
  // A last line without its line end still counts: "a\nb" has one line end and gives 2.
  return CountLineEnds(text, 0, text.size()) + (!text.empty() && !EndsWithLineEnd(text) ? 1 : 0);
}

bool EndsInsideLine(std::string_view bytes) {
  const std::string_view text = TextModeView(bytes);
  return !text.empty() && !EndsWithLineEnd(text);
}
