// The Protel 98/99 ASCII schematic reader. A sheet gives its parts'
// designators, values and patterns (no placement), and names its sub-sheet
// files for the run to read after it. A record's keyword is the first word
// of its line, so a quoted text that holds one starts nothing.
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "model/sheet_placing.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/field_routines.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_schad/schematic_subsheet.h"

char* NextToken(char*& cursor, char*& tokenEnd) {
  while (*cursor == ' ' || *cursor == '\t') ++cursor;
  char* end = cursor;
  while (*end != '\0' && *end != ' ' && *end != '\t') ++end;
  tokenEnd = end;
  if (*end == '\0') return end;
  *end = '\0';
  return end + 1;
}

namespace {

// Set while a sheet is only outlined, for the run's count of what its
// hierarchy places before any of it is placed: its parts and the sheets it
// names are counted there, through the same reading, and nothing is placed
// or logged.
SheetOutline* Outlining = nullptr;

std::string_view FirstWord(std::string_view line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const size_t end = line.find_first_of(" \t", start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool StartsWith(std::string_view line, std::string_view keyword) { return FirstWord(line).substr(0, keyword.size()) == keyword; }

// Past the line's first word and seven integers; false when one is missing.
bool SkipWordAndIntegers(char*& cursor) {
  char* token_end;
  cursor = NextToken(cursor, token_end);
  for (int i = 0; i < 7; ++i) {
    char* after;
    std::strtol(cursor, &after, 0);
    if (after == cursor) return false;
    cursor = after;
  }
  return true;
}

// From the next apostrophe to the one after it, or to the end of the line;
// the cursor stays behind the closing apostrophe.
std::string QuotedText(char*& cursor) {
  std::string_view rest(cursor);
  const size_t open = rest.find('\'');
  if (open == std::string_view::npos) {
    cursor += rest.size();
    return {};
  }
  const size_t close = rest.find('\'', open + 1);
  const size_t end = close == std::string_view::npos ? rest.size() : close;
  std::string text(rest.substr(open + 1, end - open - 1));
  cursor += close == std::string_view::npos ? rest.size() : close + 1;
  RemoveApostrophes(text);
  return text;
}

std::string PatternOf(std::string line) {
  char* cursor = line.data();
  SkipWordAndIntegers(cursor);
  QuotedText(cursor);  // the library reference
  return QuotedText(cursor);
}

std::string CommentOf(std::string line) {
  char* cursor = line.data();
  SkipWordAndIntegers(cursor);
  return QuotedText(cursor);
}

// "word i i i i i i i 'designator": the designator ends at its first blank.
std::string DesignatorOf(const std::string& line) {
  std::string words = line;  // NextToken ends words in place
  char* cursor = words.data();
  const bool scanned = SkipWordAndIntegers(cursor);
  while (*cursor == ' ' || *cursor == '\t' || *cursor == '\n') ++cursor;
  if (!scanned || *cursor != '\'') {
    LogBoardText("Protel schematic: designator line not understood: " + line);
    return {};
  }
  char* start = cursor + 1;
  while (*start == ' ' || *start == '\t') ++start;
  char* end = start;
  while (*end != '\0' && *end != ' ' && *end != '\t') ++end;
  std::string designator(start, end);
  RemoveApostrophes(designator);
  return designator;
}

// The name is the line's first text in apostrophes; a sheet cut inside it
// leaves the name to the line's end, which then names no file.
void ListSubSheet(const std::string& name_line) {
  const size_t open = name_line.find('\'');
  if (open == std::string::npos) return;
  const size_t close = name_line.find('\'', open + 1);
  const size_t length = close == std::string::npos ? std::string::npos : close - open - 1;
  const std::string path = SubSheetPath(std::string_view(name_line).substr(open + 1, length));
  if (Outlining) {
    Outlining->sheets.push_back(path);
    return;
  }
  const bool binary = SubSheetIsBinary(path, 0);
  if (binary) {
    LogBoardText("Protel98 Schematic Subsheet Binary file.." + path + "we can't process this");
    LogBoardText(path);
  }
  FileList.push_back({path, binary});
}

void ResetFiducials() { Fiducial1X = Fiducial1Y = Fiducial2X = Fiducial2Y = Fiducial3X = Fiducial3Y = 0; }

// Skips lines up to and including one that starts with `end`; false at the
// end of the input.
bool SkipBlock(LineReader& lines, std::string_view end) {
  std::string line;
  while (lines.Next(line))
    if (StartsWith(line, end)) return true;
  return false;
}

// The header: true when the sheet section starts, false when the reading
// ends. An "EndSheet" here ends the reading before any sheet section, so
// the sheet is not read whole.
bool ReadHeader(LineReader& lines) {
  std::string line;
  while (lines.Next(line)) {
    if (StartsWith(line, "EndSheet")) return false;
    if (StartsWith(line, "[Font_Table]")) {
      if (!SkipBlock(lines, "EndFont")) return false;
    } else if (StartsWith(line, "Library")) {
      if (!SkipBlock(lines, "EndLibrary") || !SkipBlock(lines, "EndFuture")) return false;
    } else if (StartsWith(line, "Sheet")) {
      return true;
    }
  }
  return false;
}

// False when the input ends before the record's designator and comment
// lines: a part record cut short.
bool ReadPart(LineReader& lines, const std::string& part_line, int id, std::string& line) {
  if (Outlining) {
    ++Outlining->parts;
    line = part_line;
    return lines.Next(line) && lines.Next(line);
  }
  T_Component& component = ComponentList.emplace_back();
  component.ID = id;
  component.Layer = "TOP";
  component.is_top = true;
  component.is_throughhole = true;
  component.Pattern = PatternOf(part_line);
  line = part_line;
  if (!lines.Next(line)) return false;
  component.Designator = DesignatorOf(line);
  if (!lines.Next(line)) return false;
  component.Comment = CommentOf(line);
  return true;
}

// The sheet's own end: the word alone on its line. A file cut inside
// " EndSheetSymbol" leaves " EndSheet" as its last line, which is why the
// reader also asks that no sheet symbol is open.
bool IsEndSheetLine(std::string_view line) { return TrimBlanksAndTabs(line) == "EndSheet"; }

// True when the section is closed by its EndSheet line; false when the
// input ends before it.
bool ReadSheetSection(LineReader& lines) {
  int parts = 0;
  bool symbol_open = false;
  std::string line;
  while (lines.Next(line)) {
    if (FirstWord(line) == "SheetSymbol") {
      symbol_open = true;
      if (!lines.Next(line)) return false;
      ListSubSheet(line);
    }
    if (FirstWord(line) == "Part" && !ReadPart(lines, std::string(line), ++parts, line)) return false;
    if (FirstWord(line) == "EndSheetSymbol") symbol_open = false;
    if (!symbol_open && IsEndSheetLine(line)) return true;
  }
  return false;
}

}  // namespace

// A sheet not closed by its EndSheet line is cut (a missing last line end
// is no cut): the run fails on it, top sheet or sub-sheet, rather than
// pass its first parts for the whole sheet.
void ReadProtelSchematic(std::string_view bytes) {
  // The top sheet's read, or one outside the run's loop of sub-sheets.
  if (!CurrentSheetPlacing) ForgetFolderListings();
  ResetFiducials();
  LineReader lines(TextModeView(bytes));
  const bool whole = ReadHeader(lines) && ReadSheetSection(lines);
  ResetFiducials();
  FirstFiducialPending = false;
  if (!whole) ReportFileEndsEarly(LastLineNumber(bytes));
}

SheetOutline OutlineProtelSchematic(std::string_view bytes) {
  SheetOutline outline;
  Outlining = &outline;
  struct Done {
    ~Done() { Outlining = nullptr; }
  } done;
  LineReader lines(TextModeView(bytes));
  if (ReadHeader(lines)) ReadSheetSection(lines);
  return outline;
}
