// Reads comma-separated rows from the bytes of a grid table file: the
// tables this program writes and spreadsheet exports. Commas separate
// fields; a row ends where a line of any text file ends (LF, CR LF, CR CR
// LF, a CR alone: FindLineEnd); fields in double quotes hold commas, line
// breaks and doubled quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TCharBuffer {
 public:
  explicit TCharBuffer(std::string_view bytes) : Size(bytes.size()), bytes_(bytes) {}

  // Rows remain while Pos < Size.
  const size_t Size;
  size_t Pos = 0;

  // One byte; at the end of the bytes 0 is returned and Pos stays.
  char GetChar();
  char PeekChar() const;
  void SetPos(size_t p);
  // Called right after a double quote inside a quoted field: true when that
  // quote closes the field (blanks and tabs may stand before the comma, the
  // line end or the end of the bytes). Pos is the same afterwards.
  bool ConfirmEndOfTextField();

  // Replaces values with the fields of the next row. False when the bytes
  // end inside a quoted field: the row is then incomplete and Error() says
  // so; the fields finished before it are in values.
  bool ExtractRowValues(std::vector<std::string>& values);
  const std::string& Error() const { return error_; }

 private:
  std::string_view bytes_;
  std::string error_;
};
