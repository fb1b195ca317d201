#include "feeders/charbuffer.h"

#include "model/text_file.h"

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreakByte(char c) { return c == '\n' || c == '\r'; }

}  // namespace

char TCharBuffer::GetChar() {
  if (Pos >= Size) return 0;
  return bytes_[Pos++];
}

char TCharBuffer::PeekChar() const { return Pos < Size ? bytes_[Pos] : 0; }

void TCharBuffer::SetPos(size_t p) { Pos = p < Size ? p : Size; }

bool TCharBuffer::ConfirmEndOfTextField() {
  const size_t back = Pos;
  bool closes = false;
  while (true) {
    if (Pos >= Size) {
      closes = true;
      break;
    }
    const char c = GetChar();
    if (IsBlankOrTab(c)) continue;
    closes = c == ',' || IsLineBreakByte(c);
    break;
  }
  SetPos(back);
  return closes;
}

bool TCharBuffer::ExtractRowValues(std::vector<std::string>& values) {
  values.clear();
  error_.clear();
  if (Pos >= Size) return true;

  std::string field;
  bool quoted = false;
  // A quoted field has just been appended: the comma or line end after it
  // adds no further field.
  bool just_closed = false;
  while (Pos < Size) {
    const char c = GetChar();
    if (quoted) {
      if (c == '"') {
        if (PeekChar() == '"') {  // a doubled quote is one quote of the text
          field += '"';
          ++Pos;
        } else if (ConfirmEndOfTextField()) {
          values.push_back(std::move(field));
          field.clear();
          quoted = false;
          just_closed = true;
        }
        // Otherwise a stray quote inside the text: dropped.
        continue;
      }
      if (IsLineBreakByte(c)) {
        // A line break inside a cell comes back as CR LF, one for each line
        // end the file has there, in whatever form: a lone LF, a CR run
        // that ends in LF, or each CR of a run without one.
        field += "\r\n";
        SetPos(FindLineEnd(bytes_, Pos - 1).next);
        continue;
      }
      field += c;
      continue;
    }

    if (c == '"') {
      // Text before an opening quote in the same field is thrown away.
      quoted = true;
      just_closed = false;
      field.clear();
    } else if (c == ',') {
      if (just_closed) {
        just_closed = false;
      } else {
        values.push_back(std::move(field));
        field.clear();
      }
    } else if (IsLineBreakByte(c)) {
      // This byte begins its line end: a row starts past a whole one, and
      // a quoted field ends at a quote. A CR run that ends in LF is one
      // line end; each CR of a run without one ends a row.
      SetPos(FindLineEnd(bytes_, Pos - 1).next);
      if (!just_closed) values.push_back(std::move(field));
      return true;
    } else {
      // After a closing quote only blanks and tabs can come here: before a
      // comma they begin the next field, before a line end they go.
      field += c;
    }
  }

  if (quoted) {
    error_ = "Unterminated string at end of file.";
    return false;
  }
  if (!just_closed) values.push_back(std::move(field));
  return true;
}
