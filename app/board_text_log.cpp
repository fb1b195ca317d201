/*
 * Sends board texts to the on-screen log after two control-character replacements, keeping a
 * format's own leading tabs where asked; written lines get only the UTF-8 C1 pass, and repeated
 * texts longer than kRepeatedTextWhole bytes are cut and end in "...".
 */
#include "app/board_text_log.h"

#include <algorithm>
#include <string>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/utf8_text.h"

namespace {

std::string ShownInLog(std::string_view text) {
  std::string shown(text);
  ControlsToUnderscores(shown);
  Utf8C1ControlsToUnderscores(shown);
  return shown;
}

}  // namespace

void LogBoardText(std::string_view line) { LogLine(ShownInLog(line)); }

void LogBoardWarning(std::string_view line) { LogClosingLine(ShownInLog(line)); }

void LogIndentedBoardText(std::string_view line) {
  // A line of only tabs gives npos, clamped to its size: all tabs stay and the shown rest is
  // empty.
  const size_t indent = std::min(line.find_first_not_of('\t'), line.size());
  LogLine(std::string(line.substr(0, indent)) + ShownInLog(line.substr(indent)));
}

void LogWrittenLine(std::string_view line) {
  std::string shown(line);
  Utf8C1ControlsToUnderscores(shown);
  LogLine(shown);
}

std::string RepeatedText(std::string_view text) {
  if (text.size() <= kRepeatedTextWhole) return std::string(text);
  return std::string(CutBeforeSplitCharacter(text, kRepeatedTextWhole)) + "...";
}
