#include "model/component_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <vector>

#include "model/globals.h"
#include "test_support.h"

namespace {
T_Component Part(const std::string& designator, int number = 0, const std::string& comment = "") {
  T_Component c;
  c.Designator = designator;
  c.DesignatorNumber = number;
  c.Comment = comment;
  return c;
}

T_Component NumericPart(const std::string& designator, int number, const std::string& comment, float value) {
  T_Component c = Part(designator, number, comment);
  c.is_numeric = true;
  c.Comment_Value = value;
  return c;
}

std::vector<std::string> SortedDesignators(std::list<T_Component> parts) {
  parts.sort(ComponentSortLess);  // stable merge sort, as the run sorts
  std::vector<std::string> names;
  for (const T_Component& c : parts) names.push_back(c.Designator);
  return names;
}

class ComponentOrderTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SetDesignatorSortOrder("RLCDQU");
  }
};
}  // namespace

TEST_F(ComponentOrderTest, ListedLettersFirstThenOthersByCode) {
  const std::list<T_Component> parts = {Part("TP1", 1), Part("U1", 1), Part("J1", 1), Part("Q1", 1),
                                        Part("FID1", 1), Part("D1", 1), Part("C1", 1), Part("L1", 1),
                                        Part("R5", 5), Part("", 0), Part("r12", 12)};
  EXPECT_EQ(SortedDesignators(parts),
            (std::vector<std::string>{"R5", "L1", "C1", "D1", "Q1", "U1", "", "FID1", "J1", "TP1", "r12"}));
}

TEST_F(ComponentOrderTest, DesignatorNumberOrdersWithinOneValue) {
  EXPECT_EQ(SortedDesignators({Part("R10", 10, "10k"), Part("R2", 2, "10k")}),
            (std::vector<std::string>{"R2", "R10"}));
}

TEST_F(ComponentOrderTest, NumericValuesCompareAsNumbersOnlyWhenBothAreNumeric) {
  const T_Component r4k7 = NumericPart("R1", 1, "4700", 4700);
  const T_Component r10k = NumericPart("R2", 2, "10000", 10000);
  EXPECT_TRUE(ComponentSortLess(r4k7, r10k));
  EXPECT_FALSE(ComponentSortLess(r10k, r4k7));
  // One side without a number: the comment texts decide ("10000" < "4700").
  const T_Component text4k7 = Part("R1", 1, "4700");
  EXPECT_TRUE(ComponentSortLess(r10k, text4k7));
  // Equal numbers with different texts are one value.
  const T_Component other = NumericPart("R3", 3, "4.7k", 4700);
  EXPECT_FALSE(ComponentGroupLess(r4k7, other));
  EXPECT_FALSE(ComponentGroupLess(other, r4k7));
}

TEST_F(ComponentOrderTest, LaterTextKeysDecideInOrder) {
  T_Component a = Part("C1", 1, "100n");
  T_Component b = Part("C2", 2, "100n");
  for (std::string T_Component::*key : {&T_Component::Pattern, &T_Component::Percentage, &T_Component::Voltage,
                                        &T_Component::Material, &T_Component::Power}) {
    a.*key = "B";
    b.*key = "A";
    EXPECT_TRUE(ComponentGroupLess(b, a));
    EXPECT_TRUE(ComponentSortLess(b, a));  // beats the designator number
    a.*key = b.*key = "same";
  }
  // Current and Layer are not keys.
  a.Current = "1A";
  b.Layer = "BOTTOM";
  EXPECT_FALSE(ComponentGroupLess(a, b));
  EXPECT_FALSE(ComponentGroupLess(b, a));
  EXPECT_TRUE(ComponentSortLess(a, b));
  EXPECT_FALSE(ComponentSortLess(b, a));
  EXPECT_FALSE(ComponentSortLess(a, a));
}

TEST_F(ComponentOrderTest, EmptyTextSortsBeforeAnyOther) {
  T_Component a = Part("U1", 1, "");
  T_Component b = Part("U2", 2, "LM358");
  EXPECT_TRUE(ComponentGroupLess(a, b));
  a.Comment = b.Comment;
  b.Pattern = "SO8";
  EXPECT_TRUE(ComponentGroupLess(a, b));
}

TEST_F(ComponentOrderTest, SortOrderEdgeCases) {
  SetDesignatorSortOrder("CRC");  // a repeated letter keeps its first place
  EXPECT_TRUE(ComponentSortLess(Part("C9", 9), Part("R1", 1)));
  SetDesignatorSortOrder("");  // no order: first character code alone, empty first
  EXPECT_EQ(SortedDesignators({Part("R1", 1), Part("C1", 1), Part("", 0)}),
            (std::vector<std::string>{"", "C1", "R1"}));
}

TEST_F(ComponentOrderTest, BytesAbove127RankAfterListedLetters) {
  // "Ω1" starts with the UTF-8 lead byte 0xCE; taken as signed it used to rank
  // before the listed letters.
  EXPECT_EQ(SortedDesignators({Part("Ω1", 1), Part("Z1", 1), Part("R1", 1)}),
            (std::vector<std::string>{"R1", "Z1", "Ω1"}));
  // A listed non-ASCII byte still ranks by its place.
  SetDesignatorSortOrder("\xCE" "R");
  EXPECT_EQ(SortedDesignators({Part("R1", 1), Part("Ω1", 1)}), (std::vector<std::string>{"Ω1", "R1"}));
  // Inside text keys, bytes above 127 sort after ASCII.
  EXPECT_TRUE(ComponentGroupLess(Part("R1", 1, "10 Z"), Part("R2", 2, "10 Ω")));
}

TEST_F(ComponentOrderTest, SortOrderKeepsAtMost31Characters) {
  SetDesignatorSortOrder(std::string(31, 'A') + "R");
  EXPECT_EQ(DesignatorSortOrder, std::string(31, 'A'));
  // "R" was cut off, so it ranks by code after "Q", which is unlisted too.
  EXPECT_TRUE(ComponentSortLess(Part("Q1", 1), Part("R1", 1)));
  SetDesignatorSortOrder(std::string("RC\0U", 4));
  EXPECT_EQ(DesignatorSortOrder, "RC");
}

// The fast list sort must give exactly the merge sort's order, ties and all.
// Values are numeric by their comment, as the classifier makes them, and no
// text comment falls between two numeric ones, so the order is consistent.
TEST(SortComponentList, MatchesTheListMergeSort) {
  SetDesignatorSortOrder("RLCDQU");
  std::list<T_Component> board;
  const char* comments[] = {"10K", "10K", "4K7", "a very long comment text", "", "100nF", "zz"};
  const float values[] = {10000, 10000, 4700, 0, 0, 1e-7f, 0};
  const char* patterns[] = {"0603", "0805", "0603", "SO8", "a pattern longer than eight", "0603", "0603"};
  uint32_t state = 7;
  for (int i = 0; i < 500; ++i) {
    state = state * 1103515245u + 12345u;
    T_Component& c = board.emplace_back();
    c.Designator = std::string(1, "RCLUJr\xc2"[state % 7]) + std::to_string(state % 50);
    c.DesignatorNumber = static_cast<int>(state % 50);
    const int value = static_cast<int>((state >> 4) % 7);
    c.Comment = comments[value];
    c.Pattern = patterns[(state >> 8) % 7];
    c.is_numeric = values[value] != 0;
    c.Comment_Value = values[value];
    if ((state >> 16) % 9 == 0) c.Voltage = "50V";
    c.MidX = static_cast<float>(i);  // identifies each record
  }
  auto expected = board;
  expected.sort(ComponentSortLess);
  SortComponentList(board);
  ASSERT_EQ(board.size(), expected.size());
  auto a = board.begin();
  for (auto b = expected.begin(); b != expected.end(); ++a, ++b) EXPECT_EQ(a->MidX, b->MidX);
}
