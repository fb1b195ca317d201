// How many pads and outline items one read may place. A few lines of a file
// can place one large package thousands of times, or give thousands of
// parts one number whose pads each of them takes; past what any real board
// holds, the parts keep their place and value without pads and outlines.
// The readers that place geometry from a library or a shared number share
// this budget, and say in one line that it ran out.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/copied_bytes.h"

class PlacedItemBudget {
 public:
  static constexpr size_t kItems = 2'000'000;
  // A text copied into an item that cannot share it (a designator in every
  // pad) counts one item more for each this many bytes of the copy.
  static constexpr size_t kBytesPerItem = kCopiedBytesPerItem;

  // Whether `items` more may be placed for `part`. The first refusal logs
  // the budget's line naming `part`; from then on every part is refused,
  // so that the parts after it are the ones left without geometry.
  bool Take(size_t items, std::string_view part);

  // Takes `items` when they fit and says whether they did, logging
  // nothing: for what a reader holds before it knows which part to name
  // (it calls Refuse for that part when its turn comes).
  bool Hold(size_t items);

  // Refuses `part` and every part after it; the first refusal logs the
  // budget's line naming `part`.
  void Refuse(std::string_view part);

  bool Spent() const { return spent_; }

  // The items one copy of `text` counts beyond the item holding it. A copy
  // shorter than kBytesPerItem is within a constant of the item's own size,
  // so a board of short names counts its items only, while what one long
  // text copied into every pad holds stays bounded.
  static constexpr size_t CopyItems(size_t bytes) { return bytes / kBytesPerItem; }
  static constexpr size_t CopyCost(std::string_view text) { return CopyItems(text.size()); }

 private:
  size_t left_ = kItems;
  bool spent_ = false;
};
