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
  EXPECT_TRUE(budget.Fits(5));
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

// A text the string holds within itself costs nothing; a longer one each
// of its bytes.
TEST_F(ItemBudgetTest, ACopyCostsTheBytesHeldOutsideTheString) {
  const size_t inline_bytes = std::string().capacity();
  EXPECT_EQ(PlacedItemBudget::CopyCost(""), 0u);
  EXPECT_EQ(PlacedItemBudget::CopyCost(std::string(inline_bytes, 'R')), 0u);
  EXPECT_EQ(PlacedItemBudget::CopyCost(std::string(inline_bytes + 1, 'R')), inline_bytes + 1);
  EXPECT_EQ(PlacedItemBudget::CopyCost(std::string(100'000, 'R')), 100'000u);
}

}  // namespace
