// How a read ended. A reader that meets a file it cannot finish (cut off
// inside an open structure, a record cut short) says so here instead of
// handing the run half a board; the run then writes no outputs.
#pragma once

#include <string>
#include <string_view>

// Called by the run before every reader: the read has not failed yet.
void StartReadOutcome();

// Logs "the file ends early at line N" and marks the read failed.
void ReportFileEndsEarly(int line_number);
// Logs `line` (why the read failed) and marks the read failed.
void ReportReadFailed(const std::string& line);

// A schematic's sub-sheet at `path` was not read whole: logs the sheet and
// `why` ("is cut", "cannot be opened", ...), then how to read the top sheet
// alone, and marks the read failed.
void ReportSubSheetNotRead(const std::string& path, const std::string& why);

// Whether a reader reported a failed read since StartReadOutcome.
bool ReadFailed();

// How a bracketed format writes a double quote inside a quoted text.
// kBackslash (P-CAD): a backslash takes the next character as text, so
// "12\" ruler" is one text and "C:\\" ends after its backslash.
enum class QuoteEscapes { kNone, kBackslash };

// Opening minus closing brackets outside double quotes.
int BracketBalance(std::string_view text, QuoteEscapes escapes = QuoteEscapes::kNone);
// Whether the brackets of a bracketed text file (CADSTAR, CADIF, P-CAD) are
// left open at its end, as a file cut off leaves them. Quotes end with
// their line, so a stray quote cannot hide the rest of the file.
bool BracketsLeftOpen(std::string_view bytes, QuoteEscapes escapes = QuoteEscapes::kNone);
// Whether they close at its end, every one, and none closes before it was
// opened (at a line's end): how a whole file reads them.
bool BracketsCloseExactly(std::string_view bytes, QuoteEscapes escapes);

// The number of the last line of a text file's bytes (as LineReader counts
// them, at every line end FindLineEnd knows): the line to name when the
// file ends early.
int LastLineNumber(std::string_view bytes);

// Whether a text file's bytes stop inside a line, without its line end: a
// file cut there ends in half a record, but editors save whole files so
// too. A CR at the very end ends the last line, as a CR that no LF follows
// ends any line: a CR LF file cut between its CR and LF has ended the line,
// as a CR-only file cut after a CR has.
bool EndsInsideLine(std::string_view bytes);
