// How many pads and outline items one read may place. A few lines of a file
// can place one large package thousands of times, or give thousands of
// parts one number whose pads each of them takes; past what any real board
// holds, the parts keep their place and value without pads and outlines.
// The readers that place geometry from a library or a shared number share
// this budget, and say in one line that it ran out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class PlacedItemBudget {
 public:
  static constexpr size_t kItems = 2'000'000;

  // Whether `items` more may be placed for `part`. The first refusal logs
  // the budget's line naming `part`; from then on every part is refused,
  // so that the parts after it are the ones left without geometry.
  bool Take(size_t items, std::string_view part);

  // What a copy of `text` held by a placed item costs: a text that the
  // string keeps outside itself counts its bytes, so that one long text
  // copied into every pad is bounded too; a short one costs nothing.
  static size_t CopyCost(const std::string& text);

  // Whether `items` more would be taken, without taking them.
  bool Fits(size_t items) const { return !spent_ && items <= left_; }
  bool Spent() const { return spent_; }

 private:
  size_t left_ = kItems;
  bool spent_ = false;
};
