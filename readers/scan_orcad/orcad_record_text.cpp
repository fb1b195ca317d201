/*
 * Splits MIN record text into words for the section readers. RecordWords holds the whole text and
 * a position; Word, Token and Name each skip fillers and then move that position past what they
 * return, so a record is read once from front to back. The free functions blank brackets outside
 * quotes, find a line's first word, join a record's lines until "))" appears, and turn file
 * lengths into millimetres. A record that the end of the file cuts off is reported through
 * ReportFileEndsEarly.
 */
#include "readers/scan_orcad/orcad_record_text.h"

#include <cmath>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/read_outcome.h"

namespace orcad {
namespace {
// The cast keeps bytes above 127 from reading as negative, so they are never fillers.
bool IsFiller(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

void RecordWords::SkipFillers() {
  while (pos_ < text_.size() && IsFiller(text_[pos_])) ++pos_;
}

bool RecordWords::AtEnd() {
  SkipFillers();
  return pos_ >= text_.size();
}

std::string RecordWords::Word() {
  SkipFillers();
  // Only a blank ends a word, and a word at the end of the text runs to its last character.
  size_t end = text_.find(' ', pos_);
  if (end == std::string::npos) end = text_.size();
  std::string word = text_.substr(pos_, end - pos_);
  pos_ = end;
  return word;
}

std::string RecordWords::Token() {
  SkipFillers();
  if (pos_ >= text_.size()) return {};
  // A quoted token is read as a name, so the blanks inside it stay part of the token.
  if (text_[pos_] == '"') return Name();
  size_t end = pos_;
  while (end < text_.size() && text_[end] != ' ' && text_[end] != '(' && text_[end] != ')') ++end;
  std::string token = text_.substr(pos_, end - pos_);
  pos_ = end;
  return token;
}

std::string RecordWords::Name(bool keep_quotes) {
  SkipFillers();
  if (pos_ >= text_.size() || text_[pos_] != '"') return keep_quotes ? Word() : RemoveQuotes(Word());
  const size_t close = text_.find('"', pos_ + 1);
  // An opening quote that is never closed takes the rest of the record.
  const size_t end = close == std::string::npos ? text_.size() : close + 1;
  // For "10 uF" x, close is 6 and end is 7, so the name is 10 uF and the cursor stops before x.
  std::string name = keep_quotes ? text_.substr(pos_, end - pos_) : text_.substr(pos_ + 1, close - pos_ - 1);
  pos_ = end;
  return name;
}

bool Contains(const std::string& word, const char* part) { return word.find(part) != std::string::npos; }

bool IsOneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

bool SkipCommonAttribute(const std::string& word, RecordWords& words) {
  if (Contains(word, "N") || Contains(word, "~FV") || Contains(word, "VIA")) return true;
  if (Contains(word, "Uid")) {
    words.Word();
    return true;
  }
  if (Contains(word, "Fixed")) return true;
  if (Contains(word, "Enabled")) {
    words.Word();
    return true;
  }
  return Contains(word, "Locked");
}

std::string BlankBrackets(std::string text, bool closing_too) {
  bool quoted = false;
  for (char& c : text) {
    // A quote mark flips the quoted state before the test, so brackets between two quotes are
    // kept.
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '(' || (closing_too && c == ')'))) c = ' ';
  }
  return text;
}

std::string_view FirstWordOf(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && IsFiller(line[start])) ++start;
  const size_t end = line.find(' ', start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

namespace {
bool GatherToClosingBrackets(LineReader& lines, std::string& record) {
  size_t searched = 0;
  std::string next;
  while (record.find("))", searched) == std::string::npos) {
    // The two brackets may meet across the join.
    searched = record.empty() ? 0 : record.size() - 1;
    if (!lines.Next(next)) return false;
    record += next;
  }
  return true;
}
}  // namespace

std::string GatherRecord(LineReader& lines, std::string line, const char* record_name) {
  const int first_line = lines.LineNumber();
  // Blank lines at the very end of a section are no record.
  if (!GatherToClosingBrackets(lines, line) && !FirstWordOf(line).empty())
    ReportRecordCutOff(record_name, first_line, lines);
  return line;
}

void ReportRecordCutOff(const char* record_name, int first_line, const LineReader& lines) {
  // What was read of a cut record (a part without its position, a symbol
  // without its last pins) would be placed as if whole.
  LogLine(Format("the file ends inside the %s record of line %i", record_name, first_line));
  ReportFileEndsEarly(lines.LineNumber());
}

// At the header's rate of 2363 units to the millimetre, a word of 2363 comes out as 1 mm.
float OrcadMm(const std::string& word) { return StoreAsFloat(OrcadUnitsToMm(TextToFloat(word)), word); }

}  // namespace orcad
