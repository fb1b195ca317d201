#include "readers/scan_kicad/kicad_logical_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Which bytes of a block of 64 are "(", ")", a line feed, or a quote or
// carriage return (which need the byte-by-byte rules), one bit per byte.
struct BlockMasks {
  uint64_t open = 0, close = 0, feed = 0, other = 0;
};

#if defined(__SSE2__)
BlockMasks ClassifyBlock(const char* p) {
  BlockMasks m;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    auto bits = [&v](char c) {
      return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)))));
    };
    m.open |= bits('(') << (16 * k);
    m.close |= bits(')') << (16 * k);
    m.feed |= bits('\n') << (16 * k);
    m.other |= (bits('"') | bits('\r')) << (16 * k);
  }
  return m;
}
#else
BlockMasks ClassifyBlock(const char* p) {
  BlockMasks m;
  for (int k = 0; k < 64; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    if (p[k] == '(') m.open |= bit;
    else if (p[k] == ')') m.close |= bit;
    else if (p[k] == '\n') m.feed |= bit;
    else if (p[k] == '"' || p[k] == '\r') m.other |= bit;
  }
  return m;
}
#endif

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

size_t KicadLineSource::CarriageReturnAhead::Find(std::string_view data, size_t from, size_t to) {
  if (from > searched_to_) {
    searched_to_ = from;
    found_ = std::string_view::npos;
  }
  while (found_ == std::string_view::npos && searched_to_ < to) {
    const size_t block_end = std::min(data.size(), std::max(to, searched_to_ + kBlock));
    const void* hit = std::memchr(data.data() + searched_to_, '\r', block_end - searched_to_);
    if (hit) {
      found_ = static_cast<const char*>(hit) - data.data();
      searched_to_ = found_;
    } else {
      searched_to_ = block_end;
    }
  }
  return found_ != std::string_view::npos && found_ >= from && found_ < to ? found_ : std::string_view::npos;
}

KicadLineSource::KicadLineSource(std::string_view bytes) : data_(TextModeView(bytes)) {
  ends_with_line_feed_ = data_.empty() || data_.back() == '\n';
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
  const size_t cr = carriage_returns_.Find(data_, start - data_.data(), start - data_.data() + length);
  if (cr != std::string_view::npos) length = cr - (start - data_.data());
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
// text at the end of its line). Blocks of 64 bytes without quotes or
// carriage returns, in which the group cannot close, are counted whole.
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
    for (BlockMasks m; i + 64 <= size; i += 64) {
      m = ClassifyBlock(data + i);
      const int closes = std::popcount(m.close);
      if (m.other != 0 || d - closes <= depth) break;
      if (m.feed != 0) {
        const int last = 63 - std::countl_zero(m.feed);
        const uint64_t upto = last == 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1;
        depth_ = d + std::popcount(m.open & upto) - std::popcount(m.close & upto);
        pos_ = i + static_cast<size_t>(last) + 1;
        physical_number_ += std::popcount(m.feed);
      }
      d += std::popcount(m.open) - closes;
    }
    // The rest of one line, byte by byte.
    for (bool line_end = false; !line_end;) {
      while (i < size && !kSpecial[static_cast<unsigned char>(data[i])]) ++i;
      if (i == size) {
        if (d <= depth || i == pos_) return;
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
        if (d <= depth) return;
        pos_ = i;
        depth_ = d;
        ++physical_number_;
        line_end = true;
      }
    }
  }
}
