#include "readers/read_outcome.h"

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

bool ReadFailed() { return read_failed; }

int BracketBalance(std::string_view text, QuoteEscapes escapes) {
  int balance = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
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

bool BracketsLeftOpen(std::string_view bytes, QuoteEscapes escapes) {
  LineReader lines(bytes);
  std::string line;
  long long balance = 0;
  while (lines.Next(line)) balance += BracketBalance(line, escapes);
  return balance > 0;
}

int LastLineNumber(std::string_view bytes) {
  LineReader reader(bytes);
  std::string line;
  while (reader.Next(line)) {
  }
  return reader.LineNumber();
}

bool EndsInsideLine(std::string_view bytes) {
  const std::string_view text = TextModeView(bytes);
  return !text.empty() && text.back() != '\n' && text.back() != '\r';
}
