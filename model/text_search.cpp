#include "model/text_search.h"

#include <string.h>

#include <array>
#include <cstdint>

namespace {

// glibc's memmem runs the two-way search for needles of 256 bytes or more,
// linear in both lengths. Below that it compares the needle at each place
// its hash of two bytes matches: on a periodic text ("aaaa…" against
// "aaa…ab") that is the needle's length for every byte, 0.1 s for one
// 800 KB text. Tiny needles keep memmem, whose factor is small and whose
// common case is fastest; the others between take Knuth-Morris-Pratt, whose
// table fits on the stack.
constexpr size_t kTinyNeedle = 8;
constexpr size_t kTwoWayNeedle = 256;

bool ContainsByPrefixTable(std::string_view text, std::string_view part) {
  // border[i]: the length of the longest proper border of part[0..i].
  std::array<uint8_t, kTwoWayNeedle> border{};
  for (size_t i = 1, k = 0; i < part.size(); ++i) {
    while (k > 0 && part[i] != part[k]) k = border[k - 1];
    if (part[i] == part[k]) ++k;
    border[i] = static_cast<uint8_t>(k);
  }
  for (size_t i = 0, k = 0; i < text.size(); ++i) {
    while (k > 0 && text[i] != part[k]) k = border[k - 1];
    if (text[i] == part[k] && ++k == part.size()) return true;
  }
  return false;
}

}  // namespace

bool ContainsText(std::string_view text, std::string_view part) {
  if (part.size() >= text.size()) return part == text;
  if (part.empty()) return true;
  if (part.size() > kTinyNeedle && part.size() < kTwoWayNeedle) return ContainsByPrefixTable(text, part);
  return memmem(text.data(), text.size(), part.data(), part.size()) != nullptr;
}
