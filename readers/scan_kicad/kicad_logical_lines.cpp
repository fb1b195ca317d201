#include "readers/scan_kicad/kicad_logical_lines.h"

#include <array>

#include "model/text_helpers.h"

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

std::string_view FirstWordOf(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 32) ++start;
  size_t end = start;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
  return std::string_view(text).substr(start, end - start);
}

}  // namespace

bool IsFoldedKicadGroup(std::string_view first_word) {
  for (std::string_view group : kFoldedGroups)
    if (first_word == group) return true;
  return false;
}

bool EndsFoldedKicadGroup(std::string_view first_word) {
  for (std::string_view item : kItemsOutsideGroups)
    if (first_word == item) return true;
  return false;
}

KicadLineSource::KicadLineSource(std::string_view bytes) : reader_(bytes) {
  std::string_view text = TextModeView(bytes);
  ends_with_line_feed_ = text.empty() || text.back() == '\n';
}

bool KicadLineSource::NextPhysical(std::string& line) {
  if (has_pending_) {
    line.swap(pending_);
    has_pending_ = false;
    return true;
  }
  if (!reader_.Next(line)) return false;
  ++physical_number_;
  StripCarriageReturns(line);
  return true;
}

// Parentheses inside quoted texts do not count; KiCad 6 on escapes a quote
// inside a text with a backslash.
void KicadLineSource::CountDepth(const std::string& text) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth_;
    } else if (c == ')' && depth_ > 0) {
      --depth_;
    }
  }
}

bool KicadLineSource::Next(KicadLine& line) {
  std::string text;
  if (!NextPhysical(text)) {
    if (!ends_with_line_feed_ || final_empty_done_) return false;
    final_empty_done_ = true;
    line.text.clear();
    line.first_line = physical_number_ + 1;
    line.depth_before = line.depth_after = depth_;
    return true;
  }
  line.first_line = physical_number_;
  line.depth_before = depth_;
  CountDepth(text);
  if (depth_ > line.depth_before && IsFoldedKicadGroup(FirstWordOf(text))) {
    std::string more;
    while (depth_ > line.depth_before && NextPhysical(more)) {
      if (EndsFoldedKicadGroup(FirstWordOf(more))) {
        pending_.swap(more);
        has_pending_ = true;
        break;
      }
      CountDepth(more);
      size_t start = 0;
      while (start < more.size() && static_cast<unsigned char>(more[start]) <= 32) ++start;
      if (start < more.size()) {
        text += ' ';
        text.append(more, start, std::string::npos);
      }
    }
  }
  line.depth_after = depth_;
  line.text = std::move(text);
  return true;
}
