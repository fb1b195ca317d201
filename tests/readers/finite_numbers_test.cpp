// Parts with a position, size or angle that is no finite number, of their
// own or on one of their pads, are not placed; one line names the first.
#include "readers/finite_numbers.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using FiniteNumbersTest = BoardTest;

T_Component& Part(const std::string& designator) {
  T_Component& c = ComponentList.emplace_back();
  c.Designator = designator;
  c.MidX = c.MidY = 10;
  return c;
}

T_Pad& PadOf(const std::string& designator, const std::string& name) {
  T_Pad& pad = PadList.emplace_back();
  pad.Designator = designator;
  pad.Name = name;
  return pad;
}

std::vector<std::string> Designators() {
  std::vector<std::string> names;
  for (const T_Component& c : ComponentList) names.push_back(c.Designator);
  return names;
}

TEST_F(FiniteNumbersTest, PartsWithNumbersNoBoardHoldsAreNotPlaced) {
  Part("R1");
  Part("R2").Rotation = kInf;
  Part("R3").MidY = kNaN;
  Part("R4").SizeX = -kInf;
  Part("R6").Rotation = std::numeric_limits<float>::max();  // 1e300 as StoreAsFloat holds it
  // Finite, however absurd: the range check of the run is left to judge it.
  Part("R5").MidX = -3.3e38f;
  Part("U1");
  PadOf("U1", "1");
  PadOf("U1", "2").Y = kInf;
  PadOf("R1", "1").X = -3.3e38f;
  PadOf("", "via").SizeX = kNaN;  // a free pad is no part
  RemovePartsWithNonFiniteNumbers();
  EXPECT_EQ(Designators(), (std::vector<std::string>{"R1", "R5"}));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"part R2 is not placed: its rotation is not a finite number (inf) "
                                                  "(4 more parts with such numbers not placed either)"}));
}

TEST_F(FiniteNumbersTest, APadNamesItsPartAndAGoodBoardIsLeftAlone) {
  Part("C1");
  PadOf("C1", "2").Y = kInf;
  RemovePartsWithNonFiniteNumbers();
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"part C1 is not placed: its pad 2's Y is not a finite number (inf)"}));

  Form1->Memo1->Lines.Clear();
  Part("C2").Rotation = 720;
  PadList.clear();
  PadOf("C2", "1");
  RemovePartsWithNonFiniteNumbers();
  EXPECT_EQ(Designators(), (std::vector<std::string>{"C2"}));
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
