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
  // pad) counts one item more for each this many bytes of the copy.
  static constexpr size_t kBytesPerItem = 32;

  // Items that one copy of a text of `bytes` bytes counts beyond the item
  // holding it. A copy shorter than kBytesPerItem is within a constant of
  // the item's own size, so a board of short names counts its items only,
  // while what is held stays bounded however long the file's texts are.
  static constexpr size_t CopyItems(size_t bytes) { return bytes / kBytesPerItem; }

  // Whether the part `designator` may place `items` items, its copies of
  // texts included. The first part refused is logged, and every part after
  // it is refused too.
  bool Take(std::string_view designator, size_t items);
  // Whether `items` items that a reader takes before it places (copies of a
  // footprint's name into each part) fit in what is left; when they do,
  // they are taken. Nothing is logged: the reader refuses the part that
  // could not hold them when its turn to be placed comes.
  bool Hold(size_t items);
  // Refuses the part `designator` and every part after it, logging the
  // first part refused.
  void Refuse(std::string_view designator);
  bool Spent() const { return spent_; }

 private:
  size_t left_ = kMaxItems;
  bool spent_ = false;
};
