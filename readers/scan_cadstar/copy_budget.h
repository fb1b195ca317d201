// What the assembly of a CADSTAR archive or a CADIF file may copy out of
// its library. Every placement copies its definition's pads and outline,
// and every component the footprint name and value its definition and part
// give it, so a short file of many placements of a huge definition, or of
// one name that is half the file, could ask for more memory than there is.
// One budget bounds both: an item placed counts one, and a text copied
// counts every byte past its first 64, so a short name costs nothing more
// than the record that holds it. Real boards stay far below it.
#pragma once

#include <cstddef>

namespace cadstar {

class CopyBudget {
 public:
  static constexpr size_t kMaxItems = 2'000'000;

  static size_t TextCost(size_t bytes) { return bytes > kFreeTextBytes ? bytes - kFreeTextBytes : 0; }

  // Takes `cost` when it fits. Once something did not fit, nothing after it
  // does: a board is cut at one part, and the parts after it all go without.
  bool Take(size_t cost) {
    if (!spent_ && cost <= kMaxItems - used_) {
      used_ += cost;
      return true;
    }
    spent_ = true;
    return false;
  }
  bool Spent() const { return spent_; }

 private:
  static constexpr size_t kFreeTextBytes = 64;
  size_t used_ = 0;
  bool spent_ = false;
};

}  // namespace cadstar
