// An Eagle XML file taken apart one tag at a time, whatever its line
// layout. Eagle writes one element per line, and the reader's handlers read
// the pieces of that layout: a tag with what follows it on its line (the
// text of a "<text>" or "<description>" and the closing tag after that
// text), or a line of a text that runs over several lines. A file rewritten
// with its lines joined, with the whole board on one line or with a tag's
// attributes on lines of their own gives the same pieces.
//
// '<' is always escaped inside XML texts and attribute values, so each '<'
// starts a tag, a comment or a declaration, and a tag ends at the first '>'
// outside quotes. A '<' before that '>' is a tag left open (or an
// unescaped '<'): the layout cannot be followed, and the first such place
// is kept as the reason a read fails.
//
// A piece is a view of the file wherever the file already holds it as the
// handlers read it (Eagle's own layout: nearly every piece); only a tag
// with line ends or tabs between its attributes, or a blank before its
// '>', is copied, in whole runs, and mended in the copy.
#pragma once

#include <string>
#include <string_view>

class EagleXmlPieces {
 public:
  explicit EagleXmlPieces(std::string_view bytes);

  // The next piece, blanks before and after it dropped, each line end
  // inside a tag (CR LF as much as LF or a CR alone) and each tab read as
  // one blank and blanks before a tag's '>' dropped ("<board >" is
  // "<board>"); false after the last. Comments are no pieces. The view
  // holds until the next call.
  bool Next(std::string_view& piece);
  // The line the piece last given starts on.
  int LineNumber() const { return piece_line_; }
  // The lines of the file, as LineReader counts them.
  int LineCount() const;
  // Why the layout cannot be followed; empty while it can.
  const std::string& Problem() const { return problem_; }

 private:
  // Moves to `to`, counting the line ends passed.
  void MoveTo(size_t to);
  // Past the blanks from here, counting the line ends passed.
  void SkipBlanks();
  // One past the first `end` from `from` on, or the end of the text.
  size_t EndOf(size_t from, std::string_view end) const;
  // Moves past the tag whose '<' is here: one past its '>' (the end of the
  // text for a tag cut off). False when a '<' comes first: the reading
  // stands at that '<'. Notes a tag that the piece cannot show as written.
  bool PassTag();
  // Notes the tag from `from` to here as one whose copy is mended.
  void NoteMendedTag(size_t from);
  // The tag at hand; false for a tag left open, which gives no piece and is
  // the problem noted.
  bool TakeTag();
  // The text after the piece's tag up to its line end, and the tag's own
  // closing tag when that follows the text on the same line.
  void TakeTextAfter(size_t piece_begin);
  // The piece from `begin` to here, trailing blanks dropped.
  std::string_view Piece(size_t begin);

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int piece_line_ = 0;
  std::string problem_;
  // Tags of the piece at hand that its copy mends (at most its opening and
  // its closing tag), as offsets in the text.
  struct Span {
    size_t from, to;
  };
  Span mended_[2] = {};
  int mended_count_ = 0;
  std::string copy_;
};
