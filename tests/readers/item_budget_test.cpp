// The budget of pads and outline items that the board readers share: it
// takes exactly two million, refuses the rest from the first refusal on,
// and says so in one line naming the first part it refused.
#include <gmock/gmock.h>

#include <string>

#include "readers/item_budget.h"
#include "test_support.h"

namespace {

class ItemBudgetTest : public BoardTest {};

TEST_F(ItemBudgetTest, TakesTheBudgetWholeThenRefusesEveryLaterPartOnce) {
  PlacedItemBudget budget;
  EXPECT_TRUE(budget.Take(PlacedItemBudget::kItems - 5, "R1"));
  EXPECT_TRUE(budget.Take(5, "R2"));
  EXPECT_TRUE(budget.Take(0, "R3"));
  EXPECT_FALSE(budget.Take(1, "R4"));
  EXPECT_TRUE(budget.Spent());
  EXPECT_FALSE(budget.Take(0, "R5"));  // the parts after the first refused get nothing
  EXPECT_THAT(LogLines(), testing::ElementsAre("Warning: more than 2000000 pads and outline items to place; R4 and "
                                               "the parts after it keep their place without them"));
}

TEST_F(ItemBudgetTest, ABigPartPastWhatIsLeftIsRefusedAndSoAreTheSmallOnesAfterIt) {
  PlacedItemBudget budget;
  EXPECT_TRUE(budget.Take(10, "R1"));
  EXPECT_FALSE(budget.Take(PlacedItemBudget::kItems, "U2"));
  EXPECT_FALSE(budget.Take(1, "R3"));
  EXPECT_THAT(LogLines(), testing::ElementsAre(testing::HasSubstr("; U2 and the parts after it")));
}

// Hold takes silently what fits and leaves the naming to Refuse, which
// logs once however often it is called.
TEST_F(ItemBudgetTest, HoldTakesWithoutALineAndRefuseNamesThePartOnce) {
  PlacedItemBudget budget;
  EXPECT_TRUE(budget.Hold(PlacedItemBudget::kItems - 1));
  EXPECT_FALSE(budget.Hold(2));
  EXPECT_FALSE(budget.Spent());
  EXPECT_TRUE(budget.Hold(1));
  EXPECT_THAT(LogLines(), testing::IsEmpty());
  budget.Refuse("U7");
  budget.Refuse("U8");
  EXPECT_TRUE(budget.Spent());
  EXPECT_FALSE(budget.Hold(0));
  EXPECT_FALSE(budget.Take(0, "U9"));
  EXPECT_THAT(LogLines(), testing::ElementsAre(testing::HasSubstr("; U7 and the parts after it")));
}

// A copy counts one item per 32 bytes: a pattern or designator of a real
// board counts nothing, so 100,000 parts of 18-byte names never reach the
// budget, while half a megabyte copied into every pad does after a few.
TEST_F(ItemBudgetTest, ACopyCountsOneItemPerThirtyTwoBytes) {
  const struct {
    size_t bytes, items;
  } cases[] = {{0, 0}, {18, 0}, {31, 0}, {32, 1}, {63, 1}, {64, 2}, {500'000, 15'625}};
  for (const auto& c : cases) EXPECT_EQ(PlacedItemBudget::CopyCost(std::string(c.bytes, 'R')), c.items) << c.bytes;
}

}  // namespace
