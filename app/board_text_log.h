// Log lines that show board texts (designators, patterns, comments, values,
// net and layer names): CR, LF, tabs, the other control characters and DEL
// become "_" as the writers' files have them, so no text splits the
// on-screen log or hides in it. The log is no record of a file: no warning.
#pragma once

#include <string_view>

void LogBoardText(std::string_view line);
// The same for a line that a format indents with tabs of its own: those
// stay, the board texts after them are shown as above.
void LogIndentedBoardText(std::string_view line);
