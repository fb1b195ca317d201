// The part types of a board: one entry per distinct pattern, ascending by
// the pattern's bytes, whatever the components' placement state.
#include "machines/fuji/fuji_pattern_lists.h"

#include <gmock/gmock.h>

#include <vector>

#include "machines/fuji/fuji_fixture.h"
#include "model/component_order.h"

namespace {

// Designators A, B, C, D with the sort order "": the list stands sorted,
// as the pipeline leaves it.
struct GroupingCase {
  const char* name;
  std::vector<std::vector<const char*>> components;  // pattern, comment, designator
  std::vector<std::vector<const char*>> expected;    // pattern, comment
};

std::list<T_Component> ComponentsOf(const GroupingCase& c) {
  std::list<T_Component> components;
  int number = 0;
  for (const auto& fields : c.components) {
    T_Component& component = components.emplace_back();
    component.Pattern = fields[0];
    component.Comment = fields[1];
    component.Designator = fields[2];
    component.DesignatorNumber = ++number;
  }
  return components;
}

const GroupingCase kCases[] = {
    {"empty list", {}, {}},
    {"first of two patterns names the comment",
     {{"0805", "10k", "A1"}, {"0603", "100n", "B2"}, {"0805", "22k", "C3"}, {"SOT23", "BC847", "D4"}},
     {{"0603", "100n"}, {"0805", "10k"}, {"SOT23", "BC847"}}},
    {"letter case and a trailing blank stay distinct",
     {{"sot23", "a", "A1"}, {"SOT23", "b", "B2"}, {"SOT23 ", "c", "C3"}, {"SOT23", "d", "D4"}},
     {{"SOT23", "b"}, {"SOT23 ", "c"}, {"sot23", "a"}}},
    {"an empty pattern sorts first", {{"0805", "10k", "A1"}, {"", "x", "B2"}}, {{"", "x"}, {"0805", "10k"}}},
};

class PatternListsTest : public BoardTest {};

TEST_F(PatternListsTest, GroupingCases) {
  SetDesignatorSortOrder("");
  for (const GroupingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const PatternLists lists = BuildPatternLists(ComponentsOf(c));
    std::vector<std::vector<std::string>> got;
    for (const T_Pattern& entry : lists.PatternList) got.push_back({entry.Pattern, entry.Comment});
    std::vector<std::vector<std::string>> want;
    for (const auto& entry : c.expected) want.push_back({entry[0], entry[1]});
    EXPECT_EQ(got, want);
    EXPECT_EQ(lists.PatternRunList.size(), c.components.size());
  }
}

// Each run has Count 1 unless it matches the first component in every
// sort key; the pattern entry counts its runs and the runs keep the index
// they had before the sort.
TEST_F(PatternListsTest, CountsAndIndexes) {
  SetDesignatorSortOrder("");
  std::list<T_Component> components(3);
  for (T_Component& c : components) {
    c.Designator = "R";
    c.Comment = "10k";
    c.Pattern = "0805";
  }
  components.back().Pattern = "1206";
  components.back().DesignatorNumber = 9;
  const PatternLists lists = BuildPatternLists(components);
  ASSERT_EQ(lists.PatternRunList.size(), 2u);
  EXPECT_EQ(lists.PatternRunList.front().Index, 1);
  EXPECT_EQ(lists.PatternRunList.front().Count, 2);  // the first two are equal in every key
  EXPECT_EQ(lists.PatternRunList.front().Designator, "R");
  EXPECT_EQ(lists.PatternRunList.back().Pattern, "1206");
  EXPECT_EQ(lists.PatternRunList.back().Index, 2);
  EXPECT_EQ(lists.PatternRunList.back().Count, 1);
  ASSERT_EQ(lists.PatternList.size(), 2u);
  EXPECT_EQ(lists.PatternList.front().Count, 1);
  EXPECT_TRUE(lists.PatternList.back().Designator.empty());
}

class FixturePatternListsTest : public FujiWriterTest {};

// Unplaced parts (not fitted, through-hole, without a feeder) still give
// their part type; the component list is left as it was.
TEST_F(FixturePatternListsTest, EveryComponentNamesItsPattern) {
  AddFujiFixtureBoard();
  const PatternLists lists = BuildPatternLists(ComponentList);
  std::vector<std::string> patterns;
  std::vector<int> counts;
  for (const T_Pattern& entry : lists.PatternList) {
    patterns.push_back(entry.Pattern);
    counts.push_back(entry.Count);
  }
  EXPECT_THAT(patterns, testing::ElementsAre("0603", "0805", "HDR3"));
  EXPECT_THAT(counts, testing::ElementsAre(2, 3, 1));
  EXPECT_EQ(lists.PatternList.front().Comment, "NF");
  EXPECT_EQ(ComponentList.front().Designator, "R1");
}

}  // namespace
