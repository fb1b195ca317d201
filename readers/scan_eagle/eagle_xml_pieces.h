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
#pragma once

#include <string>
#include <string_view>

class EagleXmlPieces {
 public:
  explicit EagleXmlPieces(std::string_view bytes);

  // The next piece, blanks before and after it dropped and the line ends
  // inside a tag read as blanks; false after the last. Comments are no
  // pieces.
  bool Next(std::string& piece);
  // The line the piece last given starts on.
  int LineNumber() const { return piece_line_; }
  // The lines of the file, as LineReader counts them.
  int LineCount() const;
  // Why the layout cannot be followed; empty while it can.
  const std::string& Problem() const { return problem_; }

 private:
  // Moves to `to`, counting the line ends passed.
  void MoveTo(size_t to);
  // One past the first `end` from `from` on, or the end of the text.
  size_t EndOf(size_t from, std::string_view end) const;
  // One past the '>' of the tag whose '<' is at `start` (the end of the
  // text for a tag cut off); npos when a '<' comes first, with `stray` at it.
  size_t TagEnd(size_t start, size_t& stray) const;
  // Appends the text from here to `end` as one line and moves there.
  void AppendTag(std::string& piece, size_t end);
  // The tag at hand into `piece`; false for a tag left open, which gives no
  // piece and is the problem noted.
  bool TakeTag(std::string& piece);
  // The text after the piece's tag up to its line end, and the tag's own
  // closing tag when that follows the text on the same line.
  void TakeTextAfter(std::string& piece);

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int piece_line_ = 0;
  std::string problem_;
};
