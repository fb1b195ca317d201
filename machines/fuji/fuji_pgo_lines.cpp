/*
 * Builds each line of a PGO program as a string from a style and a nesting level, and writes
 * finished lines to an OutputFile. Every builder starts from PgoIndent and PgoQuoted; the writers
 * only compose builders. WritePgoTable puts the column line before the rows at the same level, and
 * WritePgoRecords writes a record's first line with the rest one level deeper. PgoQuoted copies a
 * double quote inside the text as it stands.
 */
#include "machines/fuji/fuji_pgo_lines.h"

// A level of 0 or below gives an empty string; level 2 gives 8 blanks with kCp642Style and two
// tabs with kCp732Style.
std::string PgoIndent(const PgoStyle& style, int level) {
  std::string indent;
  for (int i = 0; i < level; ++i) indent += style.indent;
  return indent;
}

std::string PgoQuoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

// Takes no style or level, so a unit line stands at the line start in every dialect.
std::string PgoUnitLine(std::string_view name) { return "\"UNIT\"," + PgoQuoted(name); }

std::string PgoBlockLine(const PgoStyle& style, int level, std::string_view name) {
  return PgoRecordLine(style, level, "BLOCK", name);
}

std::string PgoRecordLine(const PgoStyle& style, int level, std::string_view kind, std::string_view name) {
  return PgoIndent(style, level) + PgoQuoted(kind) + "," + PgoQuoted(name);
}

std::string PgoKeyLine(const PgoStyle& style, int level, std::string_view key, std::string_view value) {
  std::string line = PgoIndent(style, level) + PgoQuoted(key) + ",";
  // "NAME",Board1 turns into "NAME","Board1" with kCp732Style; kCp642Style writes the value
  // exactly as passed.
  if (style.quote_values) {
    line += PgoQuoted(value);
  } else {
    line += value;
  }
  return line;
}

std::string PgoColumnLine(const PgoStyle& style, int level, std::span<const char* const> columns) {
  std::string line = PgoIndent(style, level);
  // Commas go only between columns; an empty span leaves the indentation alone.
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line += ',';
    line += PgoQuoted(columns[i]);
  }
  return line;
}

std::string PgoRowLine(const PgoStyle& style, int level, std::string_view row) {
  return PgoIndent(style, level) + std::string(row);
}

void WritePgoLine(OutputFile& out, std::string_view line) {
  out.Write(line);
  out.Write("\n");
}

void WritePgoKeys(OutputFile& out, const PgoStyle& style, int level, std::span<const PgoKey> keys) {
  for (const PgoKey& key : keys) WritePgoLine(out, PgoKeyLine(style, level, key.key, key.value));
}

void WritePgoTable(OutputFile& out, const PgoStyle& style, int level, std::span<const char* const> columns,
                   std::span<const char* const> rows) {
  WritePgoLine(out, PgoColumnLine(style, level, columns));
  WritePgoLines(out, style, level, rows);
}

void WritePgoLines(OutputFile& out, const PgoStyle& style, int level, std::span<const char* const> lines) {
  for (const char* line : lines) WritePgoLine(out, PgoRowLine(style, level, line));
}

void WritePgoKeys(OutputFile& out, const PgoStyle& style, int level, std::span<const PgoKey> keys,
                  const std::function<std::string(std::string_view key)>& computed) {
  // A non-null table value is used as given; computed is called only for nullptr values, with the
  // key, and its result goes through the same quoting rule.
  for (const PgoKey& key : keys)
    WritePgoLine(out, PgoKeyLine(style, level, key.key, key.value ? std::string(key.value) : computed(key.key)));
}

void WritePgoRecords(OutputFile& out, const PgoStyle& style, std::span<const PgoRecord> records) {
  for (const PgoRecord& record : records) {
    // A record without lines writes nothing, not even an opening line, and front() and subspan(1)
    // never see an empty span.
    if (record.lines.empty()) continue;
    WritePgoLine(out, PgoRowLine(style, record.level, record.lines.front()));
    // For a one-line record subspan(1) is empty, so only the opening line is written.
    WritePgoLines(out, style, record.level + 1, record.lines.subspan(1));
  }
}
