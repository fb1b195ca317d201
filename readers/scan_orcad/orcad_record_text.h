// Taking MIN records apart. A record may run over many lines and, for an
// outline of many points, over a megabyte; its words are taken with a
// cursor, so a record is read once from front to back whatever its length.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/geometry.h"

class LineReader;

namespace orcad {

class RecordWords {
 public:
  explicit RecordWords(std::string text) : text_(std::move(text)) {}

  // The next blank-separated word: codes 0-32 before it are skipped, the
  // word runs to the next blank (brackets glued to it stay with it).
  std::string Word();
  // The next token of a layer line: a double-quoted text without its
  // quotes, or the run of characters up to a blank or a bracket. A bracket
  // stays where it is, so the token after "UNDEF)" is empty.
  std::string Token();
  // A designator, value or name: a double-quoted text whole, blanks
  // included ("10 uF"), without its quotes (or with them, when asked);
  // else the next word without any double quotes (or as written).
  std::string Name(bool keep_quotes = false);
  // Only codes 0-32 are left.
  bool AtEnd();
  // Drops the rest of the text.
  void Clear() { pos_ = text_.size(); }

 private:
  void SkipFillers();

  std::string text_;
  size_t pos_ = 0;
};

bool Contains(const std::string& word, const char* part);
bool IsOneOf(const std::string& word, std::initializer_list<const char*> words);

// The attribute words that component and obstacle records share, after
// their "N": a word holding a capital N (NonElectric, NoNet, ...), "~FV" or
// "VIA", and Fixed and Locked are passed over; Uid and Enabled with the word
// after them. True when `word` was one of them.
bool SkipCommonAttribute(const std::string& word, RecordWords& words);

// The text with its brackets made blanks, outside double-quoted texts, so
// that a value such as "10 (uF)" or a name such as "(QFP44)_1" keeps them:
// every '(' , and every ')' too when `closing_too`.
std::string BlankBrackets(std::string text, bool closing_too);

// The first blank-separated word of a line (codes 0-32 before it skipped).
std::string_view FirstWordOf(std::string_view line);

// The record that `line` begins: the line and the lines after it, joined
// with nothing between them, up to the first that makes the text hold "))"
// anywhere. A record that the end of the file cuts off ends there, and the
// read fails with a line naming it (`record_name`).
std::string GatherRecord(LineReader& lines, std::string line, const char* record_name);

// That failure, for records that end otherwise; `first_line` is the number
// of the record's first line, `lines` the reader that met the end.
void ReportRecordCutOff(const char* record_name, int first_line, const LineReader& lines);

// A length word of the file (2363 units to the millimetre) in millimetres.
float OrcadMm(const std::string& word);


}  // namespace orcad
