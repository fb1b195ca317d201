// The KE2010, KE2050 and KE2070 writers on panels beyond the board table
// and on boards no real design gives. Each run must end (under the
// sanitizers) with the format's file length and only warning lines.
#include <gmock/gmock.h>

#include <limits>

#include "juki_test_support.h"
#include "machines/juki/juki_writers.h"

namespace {

struct Writer {
  const char* model;
  void (*write)(TStringGrid*, const std::string&);
  size_t fixed, per_placement, per_feeder;
  size_t board_table;  // where the board table starts
};

const Writer kWriters[] = {
    {"2010", WriteJukiKE2000, 28204 + 3702, 103 + 12, 614, 1231},
    {"2050", WriteJukiKE2000, 11872 + 2964, 96 + 12, 744, 1197},
    {"2070", WriteJukiKE2070, 101370, 112, 1043, 3757},
};

class JukiExtremeTest : public JukiWriterTest {
 protected:
  std::string Write(const Writer& writer) {
    Form1->Memo1->Lines.Clear();
    writer.write(nullptr, writer.model);
    return Output("program.POS");
  }
  static size_t Length(const Writer& w, size_t placed, size_t feeders) {
    return w.fixed + w.per_placement * placed + w.per_feeder * feeders;
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> warnings;
    for (const auto& line : LogLines())
      if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    return warnings;
  }
};

TEST_F(JukiExtremeTest, PanelsAroundTheBoardTableSize) {
  AddJukiReferenceBoard();
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.model);
    SetPanel("3", "2", "50", "40", "2", "5", "1.5", "2.5");
    const std::string three_by_two = Write(w);
    EXPECT_EQ(HexBytes(three_by_two, w.board_table, 3), "00 06 00");
    EXPECT_EQ(three_by_two.substr(w.board_table + 3 + 6 * 12, 94 * 12), std::string(94 * 12, '\0'));
    EXPECT_TRUE(Warnings().empty());

    SetPanel("12", "10", "50", "40", "2", "5", "1.5", "2.5");
    const std::string big = Write(w);
    EXPECT_EQ(big.size(), three_by_two.size());
    EXPECT_EQ(HexBytes(big, w.board_table, 3), "00 64 00");
    // The hundredth board: row 9, column 4.
    EXPECT_EQ(ReadLE32(big, w.board_table + 3 + 99 * 12), (52 * 3 + 5) * 10000u);
    EXPECT_EQ(ReadLE32(big, w.board_table + 3 + 99 * 12 + 4), (42 * 8 + 5) * 10000u);
    EXPECT_THAT(Warnings(), testing::ElementsAre("warning: the Juki board table holds 100 boards: 20 of the panel's "
                                                 "120 boards are left out"));
  }
}

TEST_F(JukiExtremeTest, EmptyBoard) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.model);
    EXPECT_EQ(Write(w).size(), Length(w, 0, 0));
    EXPECT_TRUE(UnexpectedJukiLogLines({}).empty());
    EXPECT_TRUE(Warnings().empty());
  }
}

// 300-character names with blanks and tabs, NaN and 1e12 mm, a feeder
// without components and one numbered beyond every field, a panel of a
// million boards: one warning for each kind of trouble.
TEST_F(JukiExtremeTest, HugeNamesWildNumbersAndAnEmptyFeeder) {
  AddExtremeBoard();
  const std::string tabbed = std::string(150, 'T') + "\t \t" + std::string(150, 'T');
  AddParts({{tabbed, tabbed, tabbed, 1e12f, -1e12f, -1e12f, 300}});
  FeederList.back().Used = 300;
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.model);
    const std::string program = Write(w);
    EXPECT_EQ(program.size(), Length(w, 3, 4));
    EXPECT_TRUE(UnexpectedJukiLogLines({ComponentList.front().Designator, "R2", tabbed}).empty())
        << testing::PrintToString(UnexpectedJukiLogLines({}));
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 4u) << testing::PrintToString(warnings);
    EXPECT_THAT(warnings[0], testing::HasSubstr("coordinate"));
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("too large for its")));
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("feeds no component")));
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("board table holds 100")));
  }
}

TEST_F(JukiExtremeTest, HundredThousandComponents) {
  AddManyParts(100000, 2000);
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.model);
    EXPECT_EQ(Write(w).size(), Length(w, 100000, 2000));
    // The counts no longer fit their two-byte slots in the header.
    EXPECT_LE(Warnings().size(), 1u);
  }
}

}  // namespace
