// Log lines that show board texts (designators, patterns, comments, values,
// net and layer names): CR, LF, tabs, the other control characters and DEL
// become "_" as the writers' files have them, so no text splits the
// on-screen log or hides in it; so do the C1 controls written in UTF-8
// (U+0085 breaks a line, U+009B starts a terminal's control sequence),
// which the files keep. The log is no record of a file: no warning.
#pragma once

#include <string>
#include <string_view>

void LogBoardText(std::string_view line);
// The same for a line that must show even past the run's 16 MB of log (a
// board read without some of its parts).
void LogBoardWarning(std::string_view line);
// The same for a line that a format indents with tabs of its own: those
// stay, the board texts after them are shown as above.
void LogIndentedBoardText(std::string_view line);
// A line a writer wrote to its file, whose board texts went through the
// writer's own replacement of control characters and whose tabs are the
// format's: only the C1 controls written in UTF-8, which the file keeps,
// are shown as "_".
void LogWrittenLine(std::string_view line);
// A text as a log line shows it for each pad, line, record or piece that
// repeats it: whole when short (kRepeatedTextWhole bytes or fewer), else
// its first 64 bytes and "...". The line that read the text, or the first
// to name it, shows it whole once.
inline constexpr size_t kRepeatedTextWhole = 64;
std::string RepeatedText(std::string_view text);
