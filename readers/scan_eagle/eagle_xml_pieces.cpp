#include "readers/scan_eagle/eagle_xml_pieces.h"

#include <algorithm>

#include "model/c_format.h"
#include "model/text_file.h"
#include "readers/read_outcome.h"

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The name of the opening tag a piece begins with ("text" of "<text x=..>");
// empty for a closing tag, a comment or a declaration.
std::string_view OpeningTagName(std::string_view piece) {
  if (piece.size() < 2 || piece[0] != '<' || piece[1] == '/' || piece[1] == '!' || piece[1] == '?') return {};
  size_t end = 1;
  while (end < piece.size() && !IsBlank(piece[end]) && piece[end] != '/' && piece[end] != '>') ++end;
  return piece.substr(1, end - 1);
}

}  // namespace

EagleXmlPieces::EagleXmlPieces(std::string_view bytes) : text_(TextModeView(bytes)) {}

int EagleXmlPieces::LineCount() const { return LastLineNumber(text_); }

void EagleXmlPieces::MoveTo(size_t to) {
  line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                       text_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
  pos_ = to;
}

size_t EagleXmlPieces::EndOf(size_t from, std::string_view end) const {
  const size_t at = text_.find(end, from);
  return at == std::string_view::npos ? text_.size() : at + end.size();
}

size_t EagleXmlPieces::TagEnd(size_t start, size_t& stray) const {
  // A declaration ("<!DOCTYPE eagle [ ... ]>") may hold markup in brackets.
  const bool declaration = start + 1 < text_.size() && text_[start + 1] == '!';
  int brackets = 0;
  char quote = 0;
  for (size_t at = start + 1; at < text_.size(); ++at) {
    const char c = text_[at];
    if (c == '<' && !(declaration && brackets > 0)) {
      stray = at;
      return std::string_view::npos;
    }
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (declaration && c == '[') {
      ++brackets;
    } else if (declaration && c == ']') {
      --brackets;
    } else if (c == '>' && brackets <= 0) {
      return at + 1;
    }
  }
  return text_.size();  // cut off inside the tag
}

void EagleXmlPieces::AppendTag(std::string& piece, size_t end) {
  // Line ends and tabs between attributes are blanks, as XML reads them in
  // attribute values too.
  for (size_t at = pos_; at < end; ++at) {
    const char c = text_[at];
    piece += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
  }
  MoveTo(end);
}

bool EagleXmlPieces::TakeTag(std::string& piece) {
  const int tag_line = line_;
  size_t stray = 0;
  const size_t end = TagEnd(pos_, stray);
  if (end == std::string_view::npos) {
    // The tag left open is no piece; the reading goes on at the '<'.
    MoveTo(stray);
    if (problem_.empty())
      problem_ = Format("the tag begun at line %i is not closed before the '<' at line %i: the file cannot be read",
                        tag_line, line_);
    return false;
  }
  AppendTag(piece, end);
  return true;
}

void EagleXmlPieces::TakeTextAfter(std::string& piece) {
  const std::string name(OpeningTagName(piece));  // the piece grows below
  size_t at = pos_;
  bool has_text = false;
  while (at < text_.size() && text_[at] != '\n' && text_[at] != '<') has_text |= !IsBlank(text_[at++]);
  piece.append(text_.substr(pos_, at - pos_));
  MoveTo(at);
  const std::string_view rest = text_.substr(at);
  const bool own_closing_tag = has_text && !name.empty() && rest.starts_with("</") &&
                               rest.substr(2).starts_with(name) && rest.size() > name.size() + 2 &&
                               (rest[name.size() + 2] == '>' || IsBlank(rest[name.size() + 2]));
  if (own_closing_tag) TakeTag(piece);
  while (!piece.empty() && IsBlank(piece.back())) piece.pop_back();
}

bool EagleXmlPieces::Next(std::string& piece) {
  piece.clear();
  for (;;) {
    size_t at = pos_;
    while (at < text_.size() && IsBlank(text_[at])) ++at;
    MoveTo(at);
    if (pos_ >= text_.size()) return false;
    piece_line_ = line_;
    const std::string_view rest = text_.substr(pos_);
    if (rest[0] != '<') {
      TakeTextAfter(piece);  // a line of a text that runs over several
      return true;
    }
    // Comments, and texts written as CDATA, say nothing of the board.
    if (rest.starts_with("<!--")) {
      MoveTo(EndOf(pos_ + 4, "-->"));
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      MoveTo(EndOf(pos_ + 9, "]]>"));
      continue;
    }
    if (rest.starts_with("<?")) {
      AppendTag(piece, EndOf(pos_ + 2, "?>"));
      return true;
    }
    if (!TakeTag(piece)) continue;
    TakeTextAfter(piece);
    return true;
  }
}
