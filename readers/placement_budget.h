// How much of a footprint's geometry a reader copies onto the board. A file
// gives each footprint once and places it by a short line per part, so a
// few lines can ask for the same large footprint thousands of times, or for
// a long text copied into every pad. Readers that copy geometry per part
// take it from one budget: past it, the first part that does not fit is
// named in one log line, and it and every part after it keep their place
// but no geometry. Real boards stay far below it.
#pragma once

#include <cstddef>
#include <string_view>

class PlacementBudget {
 public:
  // Pads and outline items (lines, arcs, corners) placed in one read.
  static constexpr size_t kMaxItems = 2'000'000;
  // A text copied into an item that cannot share it (a designator in every
  // pad) counts one item for each this many bytes, so that what is held
  // stays bounded however long the file's texts are.
  static constexpr size_t kBytesPerItem = 32;

  // Whether the part `designator` may place `items` items copying
  // `copied_bytes` bytes of texts. The first part refused is logged, and
  // every part after it is refused too.
  bool Take(std::string_view designator, size_t items, size_t copied_bytes = 0);
  // Whether `copied_bytes` bytes that a reader copies before it places (a
  // footprint's name into each part) fit in what is left; when they do,
  // they are taken. Nothing is logged: the reader refuses the part that
  // could not hold them when its turn to be placed comes.
  bool Hold(size_t copied_bytes);
  // Refuses the part `designator` and every part after it, logging the
  // first part refused.
  void Refuse(std::string_view designator);
  bool Spent() const { return spent_; }

 private:
  size_t left_ = kMaxItems;
  bool spent_ = false;
};
