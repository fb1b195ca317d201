#include "readers/scan_eagle/eagle_xml_pieces.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/c_format.h"
#include "model/text_file.h"
#include "readers/read_outcome.h"

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// What a byte means to the scan of a tag: most bytes mean nothing and are
// passed in a tight loop.
enum TagByte : uint8_t { kPlain, kOpen, kClose, kQuote, kBracket, kLineEnd, kLayout };

constexpr std::array<uint8_t, 256> kTagBytes = [] {
  std::array<uint8_t, 256> bytes{};
  bytes['<'] = kOpen;
  bytes['>'] = kClose;
  bytes['"'] = bytes['\''] = kQuote;
  bytes['['] = bytes[']'] = kBracket;
  bytes['\n'] = bytes['\r'] = kLineEnd;
  bytes['\t'] = kLayout;
  return bytes;
}();

// The name of the opening tag a piece begins with ("text" of "<text x=..>");
// empty for a closing tag, a comment or a declaration.
std::string_view OpeningTagName(std::string_view piece) {
  if (piece.size() < 2 || piece[0] != '<' || piece[1] == '/' || piece[1] == '!' || piece[1] == '?') return {};
  size_t end = 1;
  while (end < piece.size() && !IsBlank(piece[end]) && piece[end] != '/' && piece[end] != '>') ++end;
  return piece.substr(1, end - 1);
}

// A tag as the handlers read it, appended to `out`: each line end (whatever
// its bytes: LF, CR LF, CR CR LF or a CR alone) and each tab is one blank,
// as XML reads a line end in an attribute value as one line feed and that
// line feed as a blank; blanks before the closing '>' are dropped.
void AppendMendedTag(std::string_view tag, std::string& out) {
  const size_t start = out.size();
  for (size_t at = 0; at < tag.size();) {
    const size_t layout = tag.find_first_of("\r\n\t", at);
    if (layout == std::string_view::npos) {
      out.append(tag.substr(at));
      break;
    }
    out.append(tag.substr(at, layout - at));
    out += ' ';
    at = tag[layout] == '\t' ? layout + 1 : FindLineEnd(tag, layout).next;
  }
  if (out.size() - start < 2 || out.back() != '>') return;
  size_t blank = out.size() - 1;
  while (blank > start + 1 && out[blank - 1] == ' ') --blank;
  out.erase(blank, out.size() - 1 - blank);
}

}  // namespace

EagleXmlPieces::EagleXmlPieces(std::string_view bytes) : text_(TextModeView(bytes)) {}

int EagleXmlPieces::LineCount() const { return LastLineNumber(text_); }

void EagleXmlPieces::MoveTo(size_t to) {
  line_ += CountLineEnds(text_, pos_, to);
  pos_ = to;
}

void EagleXmlPieces::SkipBlanks() {
  // Most boards end their lines with LF alone, and where the blanks hold no
  // CR every LF ends one line: those are counted on the way, and only a
  // run with a CR is handed to the one rule.
  const size_t from = pos_;
  int feeds = 0;
  bool carriage_return = false;
  while (pos_ < text_.size() && IsBlank(text_[pos_])) {
    const char c = text_[pos_++];
    feeds += c == '\n';
    carriage_return |= c == '\r';
  }
  line_ += carriage_return ? CountLineEnds(text_, from, pos_) : feeds;
}

size_t EagleXmlPieces::EndOf(size_t from, std::string_view end) const {
  const size_t at = text_.find(end, from);
  return at == std::string_view::npos ? text_.size() : at + end.size();
}

void EagleXmlPieces::NoteMendedTag(size_t from) {
  if (mended_count_ < 2) mended_[mended_count_++] = Span{from, pos_};
}

bool EagleXmlPieces::PassTag() {
  const size_t start = pos_;
  // A declaration ("<!DOCTYPE eagle [ ... ]>") may hold markup in brackets:
  // declarations, whose quoted texts are texts, and comments and processing
  // instructions, which are read over whole (an apostrophe in a comment is
  // no quote).
  const bool declaration = start + 1 < text_.size() && text_[start + 1] == '!';
  int brackets = 0;
  char quote = 0;
  bool mend = false;
  const char* data = text_.data();
  size_t at = start + 1;
  while (at < text_.size()) {
    while (at < text_.size() && kTagBytes[static_cast<unsigned char>(data[at])] == kPlain) ++at;
    if (at >= text_.size()) break;
    const char c = data[at];
    switch (kTagBytes[static_cast<unsigned char>(c)]) {
      case kLineEnd: {
        // The line ends together: a run of CRs counts by whether an LF
        // follows it.
        const size_t from = at;
        while (at + 1 < text_.size() && kTagBytes[static_cast<unsigned char>(data[at + 1])] == kLineEnd) ++at;
        line_ += CountLineEnds(text_, from, at + 1);
        mend = true;
        break;
      }
      case kLayout: mend = true; break;
      case kOpen:
        if (declaration && brackets > 0) {
          const std::string_view markup = text_.substr(at);
          const std::string_view ends = markup.starts_with("<!--") ? "-->" : markup.starts_with("<?") ? "?>" : "";
          if (!ends.empty() && !quote) {
            pos_ = at;
            MoveTo(EndOf(at + 2, ends));
            at = pos_;
            continue;
          }
          break;
        }
        pos_ = at;
        return false;
      case kQuote:
        if (!quote) quote = c;
        else if (c == quote) quote = 0;
        break;
      case kBracket:
        if (declaration && !quote) brackets += c == '[' ? 1 : -1;
        break;
      case kClose:
        if (!quote && brackets <= 0) {
          pos_ = at + 1;
          if (mend || IsBlank(data[at - 1])) NoteMendedTag(start);
          return true;
        }
        break;
      default: break;
    }
    ++at;
  }
  pos_ = text_.size();  // cut off inside the tag
  if (mend) NoteMendedTag(start);
  return true;
}

bool EagleXmlPieces::TakeTag() {
  const int tag_line = line_;
  if (PassTag()) return true;
  // The tag left open is no piece; the reading goes on at the '<'.
  if (problem_.empty())
    problem_ = Format("the tag begun at line %i is not closed before the '<' at line %i: the file cannot be read",
                      tag_line, line_);
  return false;
}

void EagleXmlPieces::TakeTextAfter(size_t piece_begin) {
  bool has_text = false;
  while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r' && text_[pos_] != '<')
    has_text |= !IsBlank(text_[pos_++]);
  if (!has_text) return;
  const std::string_view name = OpeningTagName(text_.substr(piece_begin, pos_ - piece_begin));
  const std::string_view rest = text_.substr(pos_);
  const bool own_closing_tag = !name.empty() && rest.starts_with("</") && rest.substr(2).starts_with(name) &&
                               rest.size() > name.size() + 2 &&
                               (rest[name.size() + 2] == '>' || IsBlank(rest[name.size() + 2]));
  if (own_closing_tag) TakeTag();
}

std::string_view EagleXmlPieces::Piece(size_t begin) {
  size_t end = pos_;
  while (end > begin && IsBlank(text_[end - 1])) --end;
  const std::string_view piece = text_.substr(begin, end - begin);
  if (mended_count_ == 0) return piece;
  copy_.clear();
  size_t at = begin;
  for (int i = 0; i < mended_count_; ++i) {
    const size_t from = mended_[i].from, to = std::min(mended_[i].to, end);
    copy_.append(text_.substr(at, from - at));
    AppendMendedTag(text_.substr(from, to - from), copy_);
    at = to;
  }
  copy_.append(text_.substr(at, end - at));
  return copy_;
}

bool EagleXmlPieces::Next(std::string_view& piece) {
  for (;;) {
    SkipBlanks();
    if (pos_ >= text_.size()) return false;
    piece_line_ = line_;
    mended_count_ = 0;
    const size_t begin = pos_;
    const std::string_view rest = text_.substr(pos_);
    if (rest[0] != '<') {
      TakeTextAfter(begin);  // a line of a text that runs over several
      piece = Piece(begin);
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
      MoveTo(EndOf(pos_ + 2, "?>"));
      NoteMendedTag(begin);
      piece = Piece(begin);
      return true;
    }
    if (!TakeTag()) continue;
    TakeTextAfter(begin);
    piece = Piece(begin);
    return true;
  }
}
