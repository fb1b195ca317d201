#include "readers/scan_kicad/kicad_logical_lines.h"

#include <array>
#include <cstring>

#include "model/text_file.h"

namespace {

constexpr std::array<std::string_view, 17> kFoldedGroups = {
    "(pad",     "(fp_line", "(fp_arc",    "(fp_circle", "(fp_rect", "(fp_text", "(property", "(model", "(gr_line",
    "(gr_arc",  "(gr_circle", "(gr_rect", "(gr_text",   "(segment", "(arc",     "(via",      "(target"};

// Items of a board or footprint. A custom pad's primitives ("(gr_poly",
// "(gr_line", ...), a polygon's "(arc" and a KiCad 8 pad's "(property" do
// stand inside folded groups and are not among them.
constexpr std::array<std::string_view, 17> kItemsOutsideGroups = {
    "(pad",     "(fp_line", "(fp_arc",  "(fp_circle", "(fp_rect", "(fp_poly", "(fp_curve", "(fp_text",  "(model",
    "(footprint", "(module", "(segment", "(via",     "(zone",     "(gr_text", "(dimension", "(target"};

std::string_view FirstWordOf(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 32) ++start;
  size_t end = start;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
  return text.substr(start, end - start);
}

template <size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  // Every word here opens a group: most lines are ruled out by their
  // first character.
  if (word.empty() || word[0] != '(') return false;
  for (std::string_view w : words)
    if (word == w) return true;
  return false;
}

// The bytes the depth count looks at.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (unsigned char c : {'(', ')', '"', '\r', '\n'}) special[c] = true;
  return special;
}();

}  // namespace

bool IsFoldedKicadGroup(std::string_view first_word) { return IsOneOf(first_word, kFoldedGroups); }
bool EndsFoldedKicadGroup(std::string_view first_word) { return IsOneOf(first_word, kItemsOutsideGroups); }

// KiCad 6 on escapes a quote inside a text with a backslash; a quoted text
// left open ends with its line.
int KicadDepthAfter(std::string_view text, int depth) {
  const size_t size = text.size();
  for (size_t i = 0; i < size;) {
    const char c = text[i++];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth > 0) --depth;
    } else if (c == '"') {
      while (i < size && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      ++i;
    }
  }
  return depth;
}

KicadLineSource::KicadLineSource(std::string_view bytes) : data_(TextModeView(bytes)) {
  ends_with_line_feed_ = data_.empty() || data_.back() == '\n';
  has_carriage_returns_ = data_.find('\r') != std::string_view::npos;
}

bool KicadLineSource::NextPhysical(std::string_view& line) {
  if (has_pending_) {
    line = pending_;
    has_pending_ = false;
    return true;
  }
  if (pos_ >= data_.size()) return false;
  const char* start = data_.data() + pos_;
  const size_t left = data_.size() - pos_;
  const void* feed = std::memchr(start, '\n', left);
  size_t length = feed ? static_cast<const char*>(feed) - start : left;
  pos_ += feed ? length + 1 : length;
  ++physical_number_;
  // The line ends at its first carriage return, whatever follows it.
  if (has_carriage_returns_)
    if (const void* cr = std::memchr(start, '\r', length)) length = static_cast<const char*>(cr) - start;
  line = std::string_view(start, length);
  return true;
}

void KicadLineSource::Unread(std::string_view line) {
  pending_ = line;
  has_pending_ = true;
}

bool KicadLineSource::Next(KicadLine& line) {
  std::string_view text;
  if (!NextPhysical(text)) {
    if (!ends_with_line_feed_ || final_empty_done_) return false;
    final_empty_done_ = true;
    line.text = {};
    line.first_line = physical_number_ + 1;
    line.depth_before = line.depth_after = depth_;
    return true;
  }
  line.first_line = physical_number_;
  line.depth_before = depth_;
  depth_ = KicadDepthAfter(text, depth_);
  if (depth_ > line.depth_before && IsFoldedKicadGroup(FirstWordOf(text))) {
    folded_.assign(text);
    std::string_view more;
    while (depth_ > line.depth_before && NextPhysical(more)) {
      if (EndsFoldedKicadGroup(FirstWordOf(more))) {
        Unread(more);
        break;
      }
      depth_ = KicadDepthAfter(more, depth_);
      size_t start = 0;
      while (start < more.size() && static_cast<unsigned char>(more[start]) <= 32) ++start;
      if (start < more.size()) {
        folded_ += ' ';
        folded_.append(more.substr(start));
      }
    }
    text = folded_;
  }
  line.depth_after = depth_;
  line.text = text;
  return true;
}

// The bytes are scanned once, without splitting them into lines: a line
// is passed over when the group is still open after it, by the same rules
// as KicadDepthAfter (a line ends at its first carriage return, a quoted
// text at the end of its line).
void KicadLineSource::SkipInside(int depth) {
  if (has_pending_) {
    const int after = KicadDepthAfter(pending_, depth_);
    if (after <= depth) return;
    depth_ = after;
    has_pending_ = false;
  }
  const char* data = data_.data();
  const size_t size = data_.size();
  size_t i = pos_;
  int d = depth_;
  while (depth_ > depth && i < size) {
    // Numbers and blanks, nearly all of a zone, are passed in a tight loop.
    while (i < size && !kSpecial[static_cast<unsigned char>(data[i])]) ++i;
    if (i == size) {
      if (d <= depth) return;
      pos_ = i;
      depth_ = d;
      ++physical_number_;
      return;
    }
    const char c = data[i++];
    if (c == '(') {
      ++d;
    } else if (c == ')') {
      if (d > 0) --d;
    } else if (c == '"') {
      while (i < size && data[i] != '\n' && data[i] != '\r') {
        if (data[i] == '"') {
          ++i;
          break;
        }
        i += data[i] == '\\' && i + 1 < size && data[i + 1] != '\n' && data[i + 1] != '\r' ? 2 : 1;
      }
    } else if (c == '\r') {
      while (i < size && data[i] != '\n') ++i;
    }
    if (c == '\n' || i == size) {
      // The end of a line: passed over while the group stays open.
      if (d <= depth) return;
      pos_ = i;
      depth_ = d;
      ++physical_number_;
    }
  }
}
