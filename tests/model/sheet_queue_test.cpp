// The sub-sheet loop's counts saturate one past the budget, whatever they
// add or multiply: a hierarchy 64 levels deep or more places 2^64 sheets
// and more, which would wrap to a count within the budget.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/sheet_queue.h"

namespace {

TEST(SheetCountTest, CountsSaturateOnePastTheBudget) {
  const uint64_t cap = kCappedUnits;
  const uint64_t budget = kPlacedSheetBudget * kUnitsPerItem;
  const struct {
    const char* name;
    uint64_t got;
    uint64_t expected;
  } cases[] = {
      {"the budget in units, exactly", ItemUnits(kPlacedSheetBudget), budget},
      {"one item past it", ItemUnits(kPlacedSheetBudget + 1), cap},
      {"2^40 times 2^40", TimesCapped(uint64_t{1} << 40, uint64_t{1} << 40), cap},
      {"2^63 times 2", TimesCapped(uint64_t{1} << 63, 2), cap},
      {"anything times 0", TimesCapped(0, UINT64_MAX), 0},
      {"2^63 plus 2^63", AddCapped(uint64_t{1} << 63, uint64_t{1} << 63), cap},
      {"the cap plus 1", AddCapped(cap, 1), cap},
      {"the budget plus 1", AddCapped(budget, 1), cap},
      {"within it", AddCapped(budget - 10, 10), budget},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

}  // namespace
