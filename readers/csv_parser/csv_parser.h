// A line-based reader of delimited text: one row per line, split at a
// chosen field separator, with no, mandatory or optional enclosure of the
// fields. The pick-and-place list reader is its user. It works on bytes;
// open_input loads a file for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fields of one line, in line order (possibly none).
using csv_row = std::vector<std::string>;

class csv_parser {
 public:
  enum EnclosureMode : uint8_t { kNoEnclosure = 1, kMandatoryEnclosure = 2, kOptionalEnclosure = 3 };

  // Loads the file. An empty path, a path that cannot be copied or a file
  // that cannot be read is refused with one "Fatal error : ..." line on the
  // standard error stream, and no row is read.
  bool open_input(const std::string& path);
  // Reads the given bytes, which must outlive the parser.
  void open_bytes(std::string_view bytes);

  // A NUL character leaves the setting as it was.
  void set_enclosure(char enclosure, uint8_t mode);
  void set_field_terminator(char terminator);
  void set_line_terminator(char terminator);

  // Drops up to |lines_to_skip| rows and starts the row count again.
  void skip_leading_lines();
  // The next line's fields; an empty row when nothing is open or left.
  csv_row next_row();
  // False once the end of the input has been met.
  bool more_rows() const { return more_rows_; }
  int rows_read() const { return rows_read_; }
  // Whether the line of the last row left an enclosure open (optional and
  // mandatory modes): its last field runs to the end of the line.
  bool enclosure_left_open() const { return enclosure_left_open_; }

  // Rows skip_leading_lines drops (its absolute value counts).
  int32_t lines_to_skip = 0;

 private:
  std::string_view read_line();
  void split_plain(std::string_view line, csv_row& row) const;
  void split_optional(std::string_view line, csv_row& row);
  void split_enclosed(std::string_view line, csv_row& row);

  char enclosure_char_ = '\0';
  char escape_char_ = '\\';
  char field_terminator_ = ',';
  char line_terminator_ = '\n';
  uint8_t enclosure_mode_ = kNoEnclosure;
  int rows_read_ = 0;
  bool more_rows_ = false;
  bool enclosure_left_open_ = false;
  std::string file_name_;
  std::string loaded_;      // the bytes open_input loaded
  std::string_view input_;  // what is read (cut at Ctrl-Z)
  size_t position_ = 0;
  std::string line_;  // the current line, without its line end
};
