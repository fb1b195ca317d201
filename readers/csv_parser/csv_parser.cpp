#include "readers/csv_parser/csv_parser.h"

#include <cstdio>
#include <cstdlib>

#include "model/text_file.h"

bool csv_parser::open_input(const std::string& path) {
  more_rows_ = false;
  input_ = {};
  position_ = 0;
  if (path.empty()) {
    std::fprintf(stderr, "Fatal error : invalid input file %s\n", path.c_str());
    return false;
  }
  file_name_ = path;
  if (!ReadFileBytes(path, loaded_)) {
    std::fprintf(stderr, "Fatal error : unable to open input file %s\n", path.c_str());
    file_name_.clear();
    loaded_.clear();
    return false;
  }
  open_bytes(loaded_);
  skip_leading_lines();
  return true;
}

void csv_parser::open_bytes(std::string_view bytes) {
  input_ = TextModeView(bytes);
  position_ = 0;
  more_rows_ = true;
  rows_read_ = 0;
}

void csv_parser::set_enclosure(char enclosure, uint8_t mode) {
  if (enclosure == '\0') return;
  enclosure_char_ = enclosure;
  enclosure_mode_ = mode;
}

void csv_parser::set_field_terminator(char terminator) {
  if (terminator != '\0') field_terminator_ = terminator;
}

void csv_parser::set_line_terminator(char terminator) {
  if (terminator != '\0') line_terminator_ = terminator;
}

void csv_parser::skip_leading_lines() {
  const int64_t count = std::llabs(static_cast<int64_t>(lines_to_skip));
  for (int64_t dropped = 0; more_rows_ && dropped < count; ++dropped) next_row();
  rows_read_ = 0;
}

// One line into line_. With the LF terminator a line ends at any line end
// of FindLineEnd (CR LF, CR CR LF as a CR LF file written again in text
// mode gives it, a CR alone); quoted fields do not run over lines, so a
// CR-only list reads as the same list with CR LF. Another terminator ends
// the line at itself alone. The look-ahead ends the rows as soon as the last
// line has been taken, so a file that ends with its terminator gives no
// empty row after its last line. Returns the line with its terminator
// appended when it had one; an empty view is a line of no characters at all
// (the end of the input).
std::string_view csv_parser::read_line() {
  line_.clear();
  if (!more_rows_) return {};
  LineEnd end{input_.size(), input_.size()};
  if (line_terminator_ == '\n') {
    end = FindLineEnd(input_, position_);
  } else if (const size_t at = input_.find(line_terminator_, position_); at != std::string_view::npos) {
    end = {at, at + 1};
  }
  line_.assign(input_.substr(position_, end.text_end - position_));
  position_ = end.next;
  if (position_ >= input_.size()) more_rows_ = false;
  if (end.Ended()) line_ += line_terminator_;
  return line_;
}

csv_row csv_parser::next_row() {
  csv_row row;
  enclosure_left_open_ = false;
  const std::string_view line = read_line();
  if (!line.empty()) {
    switch (enclosure_mode_) {
      case kNoEnclosure: split_plain(line, row); break;
      case kMandatoryEnclosure: split_enclosed(line, row); break;
      default: split_optional(line, row); break;
    }
  }
  ++rows_read_;
  return row;
}

namespace {
// The line without its terminator (a last line may have none).
std::string_view WithoutTerminator(std::string_view line, char terminator) {
  if (!line.empty() && line.back() == terminator) line.remove_suffix(1);
  return line;
}
}  // namespace

// Cut at every separator; nothing trimmed, enclosures are text.
void csv_parser::split_plain(std::string_view line, csv_row& row) const {
  const std::string_view text = WithoutTerminator(line, line_terminator_);
  size_t start = 0;
  while (true) {
    const size_t cut = text.find(field_terminator_, start);
    if (cut == std::string_view::npos) {
      row.emplace_back(text.substr(start));
      return;
    }
    row.emplace_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

// A field that opens with the enclosure (blanks before it allowed) runs to
// its closing enclosure, separators included, and a doubled enclosure
// inside it is one such character; text after the closing enclosure up to
// the separator is kept. A quoted value such as "1uF, 10V, X5R, 0402" is
// thus one field. An enclosure that never closes takes the rest of the
// line. Other fields are taken as they stand.
void csv_parser::split_optional(std::string_view line, csv_row& row) {
  const std::string_view text = WithoutTerminator(line, line_terminator_);
  const char quote = enclosure_char_;
  size_t i = 0;
  while (true) {
    std::string field;
    size_t open = i;
    while (open < text.size() && text[open] == ' ' && quote != ' ') ++open;
    if (quote != '\0' && open < text.size() && text[open] == quote) {
      i = open + 1;
      bool closed = false;
      while (i < text.size() && !closed) {
        if (text[i] != quote) {
          field += text[i++];
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
          field += quote;
          i += 2;
        } else {
          ++i;
          closed = true;
        }
      }
      if (!closed) enclosure_left_open_ = true;
    }
    const size_t cut = text.find(field_terminator_, i);
    const size_t stop = cut == std::string_view::npos ? text.size() : cut;
    field.append(text.substr(i, stop - i));
    row.push_back(std::move(field));
    if (cut == std::string_view::npos) return;
    i = cut + 1;
  }
}

// Only enclosed text makes fields. An enclosure right after the escape
// character is text; a line without any enclosed field is one field, and a
// field still open at the end of the line takes the rest of it.
void csv_parser::split_enclosed(std::string_view line, csv_row& row) {
  const char quote = enclosure_char_;
  int open_count = 0;
  size_t start = 0;
  for (size_t k = 0; k < line.size(); ++k) {
    if (line[k] != quote) continue;
    if (k > 0 && line[k - 1] == escape_char_) continue;
    if (++open_count == 1) {
      start = k + 1;
    } else {
      row.emplace_back(line.substr(start, k - start));
      open_count = 0;
    }
  }
  if (row.empty()) {
    row.emplace_back(line);
  } else if (open_count == 1) {
    row.emplace_back(line.substr(start));
  }
  enclosure_left_open_ = open_count == 1;
}
