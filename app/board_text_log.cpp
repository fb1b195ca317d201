#include "app/board_text_log.h"

#include <algorithm>
#include <string>

#include "app/form1.h"
#include "model/ascii_text.h"

void LogBoardText(std::string_view line) {
  std::string shown(line);
  ControlsToUnderscores(shown);
  LogLine(shown);
}

void LogIndentedBoardText(std::string_view line) {
  const size_t indent = std::min(line.find_first_not_of('\t'), line.size());
  std::string shown(line.substr(indent));
  ControlsToUnderscores(shown);
  LogLine(std::string(line.substr(0, indent)) + shown);
}
