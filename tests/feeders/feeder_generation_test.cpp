/*
 * Checks how GenerateFeeders turns the global ComponentList into FeederList, and how it numbers
 * feeders and components, links each component to its feeder both ways and sets
 * NumberOfComponents, NumberOfFeeders and NumberOfBoards. It also covers the helpers
 * JoinFeederDesignators, CountFeederComponents and ComputeFeederPositions. Each test starts from
 * the FeederBoardTest fixture and fills ComponentList through AddComponent(s). Some tests set the
 * board count in Form1->MaskEdit1 before calling GenerateFeeders. Feeders and components point at
 * each other, so the tests compare addresses, not copies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/form1.h"
#include "feeder_test_support.h"
#include "feeders/feeders.h"
#include "test_support.h"

namespace {

class FeederGeneration : public FeederBoardTest {};

// Lists each component's ID in list order. After GenerateFeeders this ID is the number of the
// feeder the component was put on, so one vector comparison checks the whole assignment.
std::vector<int> ComponentIDs() {
  std::vector<int> ids;
  for (const auto& c : ComponentList) ids.push_back(c.ID);
  return ids;
}

TEST_F(FeederGeneration, EqualNeighboursShareAFeeder) {
  AddComponents({{"R1", "10K", "0805"}, {"R2", "10K", "0805"}, {"R3", "4K7", "0805"}});
  // The board count is read from this text at generation time: "3" gives NumberOfBoards 3 below.
  Form1->MaskEdit1->SetText("3");
  GenerateFeeders();

  // R1 and R2 match in comment and pattern, so they share feeder 1 with Used 2. R3's comment
  // differs, so it opens feeder 2.
  ASSERT_EQ(FeederList.size(), 2u);
  const T_Feeder& first = FeederList.front();
  const T_Feeder& second = FeederList.back();
  EXPECT_EQ(first.FeederID, 1);
  EXPECT_EQ(first.Used, 2);
  EXPECT_EQ(second.FeederID, 2);
  EXPECT_EQ(second.Used, 1);
  EXPECT_EQ(ComponentIDs(), (std::vector<int>{1, 1, 2}));
  // ComponentType takes the designator letter. DesignatorList stays empty after generation and is
  // filled only by JoinFeederDesignators.
  EXPECT_EQ(first.ComponentType, "R");
  EXPECT_TRUE(first.DesignatorList.empty());

  auto c = ComponentList.begin();
  EXPECT_EQ(c->Feeder, &first);
  EXPECT_EQ((++c)->Feeder, &first);
  EXPECT_EQ((++c)->Feeder, &second);
  // The feeder keeps its components in ComponentList order, so R1 comes before R2.
  ASSERT_EQ(first.Components.size(), 2u);
  EXPECT_EQ(first.Components.front()->Designator, "R1");
  EXPECT_EQ(first.Components.back()->Designator, "R2");

  EXPECT_EQ(NumberOfComponents, 3);
  EXPECT_EQ(NumberOfFeeders, 2);
  EXPECT_EQ(NumberOfBoards, 3);
}

// An empty ComponentList gives no feeders and zero counts. A single part afterwards gets feeder 1,
// so numbering restarts on each call.
TEST_F(FeederGeneration, SingleComponentAndEmptyList) {
  GenerateFeeders();
  EXPECT_TRUE(FeederList.empty());
  EXPECT_EQ(NumberOfFeeders, 0);
  EXPECT_EQ(NumberOfComponents, 0);

  AddComponent({"U1", "LM358", "SO8"});
  GenerateFeeders();
  ASSERT_EQ(FeederList.size(), 1u);
  EXPECT_EQ(FeederList.front().FeederID, 1);
  EXPECT_EQ(ComponentList.front().ID, 1);
}

// A board count that is not a number yields 0 boards, but the feeders are still generated.
TEST_F(FeederGeneration, BoardCountThatIsNoNumberIsZero) {
  AddComponent({"R1", "1K", "0603"});
  Form1->MaskEdit1->SetText("x");
  GenerateFeeders();
  EXPECT_EQ(NumberOfBoards, 0);
  EXPECT_EQ(FeederList.size(), 1u);
}

TEST_F(FeederGeneration, OnlyNeighboursAreCompared) {
  // An unsorted list is walked as given: the second 10K never meets the
  // first, and as it does not sort after its neighbour R3 it joins R3's
  // feeder instead of opening one.
  AddComponents({{"R1", "10K", "0805"}, {"R2", "4K7", "0805"}, {"R3", "4K7", "1206"}, {"R4", "10K", "1206"}});
  GenerateFeeders();
  // Traced: R1 opens 1, R2 differs in comment and opens 2, R3 differs from R2 in pattern and opens
  // 3, and R4 joins 3.
  EXPECT_EQ(ComponentIDs(), (std::vector<int>{1, 2, 3, 3}));
}

// A second GenerateFeeders call rebuilds the list. The Cost edited in between is back to 0, and
// the feeder lists its one component once, not twice.
TEST_F(FeederGeneration, RegenerationStartsFromNothing) {
  AddComponents({{"R1", "10K", "0805"}, {"C1", "100nF", "0603"}});
  GenerateFeeders();
  FeederList.front().Cost = 5;
  GenerateFeeders();
  ASSERT_EQ(FeederList.size(), 2u);
  EXPECT_EQ(FeederList.front().Cost, 0);
  EXPECT_EQ(FeederList.front().Components.size(), 1u);
}

TEST_F(FeederGeneration, JoinFeederDesignatorsPutsABlankBeforeEach) {
  AddComponents({{"R1", "10K", "0805"}, {"R2", "10K", "0805"}, {"R5", "10K", "0805"}});
  GenerateFeeders();
  T_Feeder& feeder = FeederList.front();
  // Each designator gets a leading blank, so three parts give " R1 R2 R5" and no parts give "".
  // The result is also stored in DesignatorList.
  EXPECT_EQ(JoinFeederDesignators(feeder), " R1 R2 R5");
  EXPECT_EQ(feeder.DesignatorList, " R1 R2 R5");
  // The string is built from the current Components list, so a removal shows on the next call.
  feeder.Components.pop_back();
  EXPECT_EQ(JoinFeederDesignators(feeder), " R1 R2");
  feeder.Components.clear();
  EXPECT_EQ(JoinFeederDesignators(feeder), "");
}

// The count follows the components' Feeder pointers and the feeders' current numbers, not the
// feeder's own Components list. Once R1 is unlinked and R2 points at the capacitor feeder, the
// resistor feeder counts 0 though its list still holds both. Renumbering that feeder to 1 brings
// the count back to 1, and the count is stored in Used.
TEST_F(FeederGeneration, CountFeederComponentsFollowsRenumbering) {
  AddComponents({{"R1", "10K", "0805"}, {"R2", "10K", "0805"}, {"C1", "1nF", "0603"}});
  GenerateFeeders();
  T_Feeder& resistors = FeederList.front();
  T_Feeder& capacitors = FeederList.back();
  EXPECT_EQ(CountFeederComponents(resistors), 2);
  // R2 moved onto the capacitor feeder by a grid edit, still listed here.
  ComponentList.begin()->Feeder = nullptr;
  std::next(ComponentList.begin())->Feeder = &capacitors;
  EXPECT_EQ(CountFeederComponents(resistors), 0);
  capacitors.FeederID = 1;  // renumbered to the resistors' number
  EXPECT_EQ(CountFeederComponents(resistors), 1);
  EXPECT_EQ(resistors.Used, 1);
}

// Each case fixes the X, Y and rotation that ComputeFeederPositions derives from the feeder number
// and TYPE. Feeder 31 lies on the opposite side with rotation 180, unlike 30. Feeder 2 lands at
// the same place for types 4 and 5 but elsewhere for 15, so TYPE enters the result.
TEST_F(FeederGeneration, PickPositionsOnTheTwoSidedBank) {
  struct Case {
    int id;
    int type;
    float x, y, rotation;
  };
  const Case cases[] = {
      {1, 0, 77.42f, -35.9f, 0},   {30, 2, 749.42f, -40.9f, 0}, {31, 1, 770.42f, 372.9f, 180},
      {31, 3, 767.42f, 375.9f, 180}, {2, 4, 111.42f, -46.9f, 0}, {2, 5, 111.42f, -46.9f, 0},
      {2, 15, 100.42f, -35.9f, 0},
  };
  for (const auto& c : cases) {
    T_Feeder& feeder = FeederList.emplace_back();
    feeder.FeederID = c.id;
    feeder.TYPE = c.type;
  }
  ComputeFeederPositions();
  ComputeFeederPositions();  // recomputed from the slot, never added twice
  auto feeder = FeederList.begin();
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(feeder->PosX, c.x) << "feeder " << c.id << " type " << c.type;
    EXPECT_FLOAT_EQ(feeder->PosY, c.y) << "feeder " << c.id << " type " << c.type;
    EXPECT_EQ(feeder->Rotation, c.rotation) << "feeder " << c.id;
    ++feeder;
  }
}

// The expected X is far beyond the int range, so the slot arithmetic must not wrap in int. The
// rotation-180 side is kept even at this number.
TEST_F(FeederGeneration, HugeFeederNumberDoesNotOverflow) {
  T_Feeder& feeder = FeederList.emplace_back();
  feeder.FeederID = 2000000000;
  ComputeFeederPositions();
  EXPECT_FLOAT_EQ(feeder.PosX, 46000000054.42f);
  EXPECT_EQ(feeder.Rotation, 180);
}

}  // namespace
