#include "readers/scan_kicad/kicad_logical_lines.h"

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/mapped_file.h"
#include "model/run_limit.h"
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
  // first character, most of the rest by the letter after it.
  if (word.size() < 2 || word[0] != '(') return false;
  for (std::string_view w : words)
    if (w[1] == word[1] && word == w) return true;
  return false;
}

// Which bytes of a block of 16 are "(", ")", a line feed, or a quote,
// carriage return or Ctrl-Z (`other`: they need more than counting), one
// bit per byte; of the latter, which are quotes, and which bytes are
// backslashes.
struct BlockMasks {
  uint32_t open = 0, close = 0, feed = 0, other = 0, quote = 0, backslash = 0;
};
constexpr size_t kBlockSize = 16;

// Without a population-count instruction in the baseline, std::popcount
// is a library call; this is a few instructions inline.
// Bit k set when an odd number of the bits 0 to k of a 16-bit mask are:
// of a block's quotes, the bytes from an opening quote to before its
// closing one.
uint32_t PrefixParity16(uint32_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  return x & 0xFFFF;
}

int CountBits(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555);
  x = (x & 0x33333333) + ((x >> 2) & 0x33333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F;
  return static_cast<int>((x * 0x01010101) >> 24);
}

// CountBits of two 16-bit masks at once: the first in the low half.
void CountBitsOfPair(uint32_t low, uint32_t high, int& low_count, int& high_count) {
  uint32_t x = low | (high << 16);
  x = x - ((x >> 1) & 0x55555555);
  x = (x & 0x33333333) + ((x >> 2) & 0x33333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F;
  x += x >> 8;
  low_count = static_cast<int>(x & 0xFF);
  high_count = static_cast<int>((x >> 16) & 0xFF);
}

#if defined(__SSE2__)
BlockMasks ClassifyBlock(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  auto bits = [&v](char c) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
  };
  const uint32_t quote = bits('"');
  return BlockMasks{bits('('), bits(')'), bits('\n'), quote | bits('\r') | bits('\x1a'), quote, bits('\\')};
}
#else
BlockMasks ClassifyBlock(const char* p) {
  BlockMasks m;
  for (size_t k = 0; k < kBlockSize; ++k) {
    const uint32_t bit = uint32_t{1} << k;
    if (p[k] == '(') m.open |= bit;
    else if (p[k] == ')') m.close |= bit;
    else if (p[k] == '\n') m.feed |= bit;
    else if (p[k] == '"' || p[k] == '\r' || p[k] == '\x1a') m.other |= bit;
    if (p[k] == '"') m.quote |= bit;
    if (p[k] == '\\') m.backslash |= bit;
  }
  return m;
}
#endif

// From `i` on, the first byte of a quoted text that ends it or needs a
// look: a quote, a backslash, a line end or Ctrl-Z (`end` when none comes).
// Quoted texts (uuids, layer and net names) make up much of a KiCad 6 file.
size_t SkipQuotedPlain(const char* data, size_t i, size_t end) {
#if defined(__SSE2__)
  for (; i + kBlockSize <= end; i += kBlockSize) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    auto hits = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const __m128i stops = _mm_or_si128(_mm_or_si128(hits('"'), hits('\\')),
                                       _mm_or_si128(_mm_or_si128(hits('\n'), hits('\r')), hits('\x1a')));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(stops));
    if (mask != 0) return i + static_cast<size_t>(std::countr_zero(mask));
  }
#endif
  while (i < end && data[i] != '"' && data[i] != '\\' && data[i] != '\n' && data[i] != '\r' && data[i] != '\x1a') ++i;
  return i;
}

// The bytes the depth count looks at.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (unsigned char c : {'(', ')', '"', '\r', '\n', '\x1a'}) special[c] = true;
  return special;
}();

// The bytes that end a line, and so a quoted text left open.
constexpr std::array<bool, 256> kEndsLine = [] {
  std::array<bool, 256> ends{};
  for (unsigned char c : {'\n', '\r', '\x1a'}) ends[c] = true;
  return ends;
}();

}  // namespace

bool IsFoldedKicadGroup(std::string_view first_word) { return IsOneOf(first_word, kFoldedGroups); }
bool EndsFoldedKicadGroup(std::string_view first_word) { return IsOneOf(first_word, kItemsOutsideGroups); }

// KiCad 6 on escapes a quote inside a text with a backslash.
KicadLineSource::KicadLineSource(std::string_view bytes)
    : data_(WithoutByteOrderMark(bytes)), end_(data_.size()) {}

void KicadLineSource::StopAtCtrlZ(size_t at) {
  end_ = at;
  NoteTextEnd(data_.data() + at, data_.data() + data_.size());
}

bool KicadLineSource::NextPhysical(std::string_view& line, int& depth_after) {
  if (has_pending_) {
    line = pending_;
    depth_after = pending_depth_;
    has_pending_ = false;
    return true;
  }
  const char* data = data_.data();
  size_t i = pos_;
  if (i < end_ && data[i] == '\x1a') StopAtCtrlZ(i);
  if (i >= end_) return false;
  int d = depth_;
  size_t next = std::string_view::npos;  // where the next line begins, once a CR has ended this one
  auto line_goes_on = [data, this](size_t at) {
    return at < end_ && data[at] != '\n' && data[at] != '\r' && data[at] != '\x1a';
  };
  // From inside a quoted text to past its closing quote, or to the end of
  // the line, which ends the text as well.
  auto skip_quoted = [&] {
    for (;;) {
      i = SkipQuotedPlain(data, i, end_);
      // A backslash: the byte after it is taken as text, unless the line
      // ends there. A run of them is walked here, not one block search per
      // backslash, so that a text of escapes costs about what one of
      // letters does.
      while (i + 1 < end_ && data[i] == '\\' && !kEndsLine[static_cast<unsigned char>(data[i + 1])]) i += 2;
      if (i < end_ && data[i] == '\\') ++i;
      if (!line_goes_on(i)) return;
      if (data[i] == '"') {
        ++i;
        return;
      }
    }
  };
  for (;;) {
    // Plain bytes, parentheses and quoted texts 16 at a time, up to the
    // next byte that needs the rules below; parentheses inside quotes do
    // not count. A block that might close more groups than are open takes
    // the byte rules as well.
    bool in_quote = false;
    while (i + kBlockSize <= end_) {
      const BlockMasks m = ClassifyBlock(data + i);
      const uint32_t stops = m.feed | (m.other & ~m.quote) | m.backslash;
      const int plain = stops != 0 ? std::countr_zero(stops) : static_cast<int>(kBlockSize);
      const uint32_t upto = (uint32_t{1} << plain) - 1;
      const uint32_t parity = PrefixParity16(m.quote & upto);
      const uint32_t outside = ~(parity ^ (in_quote ? 0xFFFFu : 0u)) & upto;
      int opens, closes;
      CountBitsOfPair(m.open & outside, m.close & outside, opens, closes);
      if (d < closes) break;
      d += opens - closes;
      // The parity of all the block's quotes taken, in its last bit.
      in_quote ^= ((parity >> 15) & 1) != 0;
      i += static_cast<size_t>(plain);
      if (stops != 0) break;
    }
    if (in_quote) skip_quoted();
    while (i < end_ && !kSpecial[static_cast<unsigned char>(data[i])]) ++i;
    if (i == end_ || data[i] == '\n') break;
    const char c = data[i];
    if (c == '\x1a') {
      StopAtCtrlZ(i);
      break;
    }
    ++i;
    if (c == '(') {
      ++d;
    } else if (c == ')') {
      if (d > 0) --d;
    } else if (c == '"') {
      skip_quoted();
    } else if (c == '\r') {
      // A carriage return ends the line, with the line feed after it if one
      // follows (FindLineEnd's rule).
      --i;
      next = FindLineEnd(data_.substr(0, end_), i).next;
      break;
    }
  }
  line = std::string_view(data + pos_, i - pos_);
  pos_ = next != std::string_view::npos ? next : i < end_ ? i + 1 : i;
  ++physical_number_;
  depth_after = d;
  return true;
}

// The last line handed out is done with; a line read ahead is not.
void KicadLineSource::ReleasePassedBytes() {
  const size_t keep = has_pending_ ? static_cast<size_t>(pending_.data() - data_.data()) : pos_;
  if (keep - released_ < kReleaseStep) return;
  ReleaseMappedPages(data_.data() + released_, data_.data() + keep);
  released_ = keep;
}

void KicadLineSource::Unread(std::string_view line, int depth_after) {
  pending_ = line;
  pending_depth_ = depth_after;
  has_pending_ = true;
}

bool KicadLineSource::Next(KicadLine& line) {
  ReleasePassedBytes();
  std::string_view text;
  int after;
  if (!NextPhysical(text, after)) {
    const bool ends_with_line_end = end_ == 0 || EndsWithLineEnd(data_.substr(0, end_));
    if (!ends_with_line_end || final_empty_done_) return false;
    final_empty_done_ = true;
    line.text = {};
    line.first_line = physical_number_ + 1;
    line.depth_before = line.depth_after = depth_;
    return true;
  }
  line.first_line = physical_number_;
  line.depth_before = depth_;
  depth_ = after;
  if (depth_ > line.depth_before && IsFoldedKicadGroup(FirstWordOf(text))) {
    folded_.assign(text);
    std::string_view more;
    while (depth_ > line.depth_before && NextPhysical(more, after)) {
      if (EndsFoldedKicadGroup(FirstWordOf(more))) {
        Unread(more, after);
        break;
      }
      depth_ = after;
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

// Lines are passed over while the group is still open after them, by the
// rules of NextPhysical. Blocks of 16 bytes without quotes, carriage
// returns or Ctrl-Z, in which the group cannot close, are counted whole.
void KicadLineSource::SkipInside(int depth) {
  if (has_pending_) {
    if (pending_depth_ <= depth) return;
    depth_ = pending_depth_;
    has_pending_ = false;
  }
  const char* data = data_.data();
  while (depth_ > depth && pos_ < end_) {
    size_t i = pos_;
    int d = depth_;
    for (BlockMasks m; i + kBlockSize <= end_; i += kBlockSize) {
      m = ClassifyBlock(data + i);
      const int closes = CountBits(m.close);
      if (m.other != 0 || d - closes <= depth) break;
      if (m.feed != 0) {
        const int last = 31 - std::countl_zero(m.feed);
        const uint32_t upto = (uint32_t{2} << last) - 1;
        depth_ = d + CountBits(m.open & upto) - CountBits(m.close & upto);
        pos_ = i + static_cast<size_t>(last) + 1;
        physical_number_ += CountBits(m.feed);
      }
      d += CountBits(m.open) - closes;
    }
    // Then the line the blocks stopped in, by the line rules.
    std::string_view line;
    int after;
    const size_t line_start = pos_;
    const int number = physical_number_;
    if (!NextPhysical(line, after)) return;
    if (after <= depth) {
      // The line that closes the group: read again by Next.
      pos_ = line_start;
      physical_number_ = number;
      return;
    }
    depth_ = after;
  }
}
