// The lines of the Fuji PGO program files. A program is a list of units
// ("UNIT" lines, never indented); a unit holds blocks; a block whose name
// ends in "-" holds key lines, one ending in "+" a column line and rows, and
// one with neither sign nested ELEMENT and LEVELn records. Nothing closes a
// record: the indentation alone shows the nesting.
//
// The dialects differ in two things only: what one level of indentation is
// (4 blanks in the CP642 program, a tab in the CP732 and Flexa files) and
// whether values stand bare (CP642: numbers bare, texts quoted by the
// writer) or every value between double quotes (CP732). The fixed parts of
// each program are tables of PgoKey and row texts, written as the machine's
// reference programs show them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/text_file.h"

struct PgoStyle {
  std::string_view indent;  // one level of nesting
  bool quote_values;        // every key value between double quotes
};

inline constexpr PgoStyle kCp642Style{"    ", false};
inline constexpr PgoStyle kCp732Style{"\t", true};

// A key line of a fixed single-record block. With a quoting style the value
// is the bare text; otherwise it is written as given (a text with its
// double quotes, a number bare, "" for an empty text).
struct PgoKey {
  const char* key;
  const char* value;
};

// A record given whole: its opening line at `level`, then its key lines
// or its column line and rows one level deeper, every line as written
// (the CP732 tables, every field already quoted).
struct PgoRecord {
  int level;
  std::span<const char* const> lines;
};

// `level` times the style's indentation.
std::string PgoIndent(const PgoStyle& style, int level);
// The text between double quotes, as it stands.
std::string PgoQuoted(std::string_view text);

// "UNIT","name" at the start of the line.
std::string PgoUnitLine(std::string_view name);
// "BLOCK","name" after `level` indentations.
std::string PgoBlockLine(const PgoStyle& style, int level, std::string_view name);
// "kind","name" for nested records: "ELEMENT", "LEVEL1", "LEVEL2".
std::string PgoRecordLine(const PgoStyle& style, int level, std::string_view kind, std::string_view name);
// "key",value: the value quoted when the style quotes values.
std::string PgoKeyLine(const PgoStyle& style, int level, std::string_view key, std::string_view value);
// The column names of a table, each quoted, separated by commas.
std::string PgoColumnLine(const PgoStyle& style, int level, std::span<const char* const> columns);
// A row text as it stands, after its indentation.
std::string PgoRowLine(const PgoStyle& style, int level, std::string_view row);

// The line and its line end (CR LF in a text-mode file, LF in a binary one).
void WritePgoLine(OutputFile& out, std::string_view line);
// Key lines of a fixed single-record block, in order.
void WritePgoKeys(OutputFile& out, const PgoStyle& style, int level, std::span<const PgoKey> keys);
// A fixed table: its column line, then its rows as they stand.
void WritePgoTable(OutputFile& out, const PgoStyle& style, int level, std::span<const char* const> columns,
                   std::span<const char* const> rows);
// Lines given whole (the CP732 tables, every field already quoted), each
// after `level` indentations.
void WritePgoLines(OutputFile& out, const PgoStyle& style, int level, std::span<const char* const> lines);
// Key lines whose table value is nullptr take the value `computed` gives
// for their key (a date, a name, a board size).
void WritePgoKeys(OutputFile& out, const PgoStyle& style, int level, std::span<const PgoKey> keys,
                  const std::function<std::string(std::string_view key)>& computed);
// Records given whole, in order.
void WritePgoRecords(OutputFile& out, const PgoStyle& style, std::span<const PgoRecord> records);
