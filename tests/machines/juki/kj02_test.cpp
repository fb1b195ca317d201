/*
 * Checks the Juki KJ02 writer, which writes program.POS and no board.TST dump, against golden
 * files and field offsets. The program is 20774 fixed bytes plus 28 per placed component and 203
 * per feeder. Component record i starts at 3382 + 28 × i, and the feeder records follow the last
 * component. Each test builds a board through the fixture, clears the log, runs WriteJukiKJ02 with
 * a null grid, and checks bytes, log lines and warnings.
 */
#include <gmock/gmock.h>

#include "juki_test_support.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_writers.h"

namespace {

using testing::ElementsAre;

class JukiKJ02Test : public JukiWriterTest {
 protected:
  std::string Write() {
    Form1->Memo1->Lines.Clear();
    WriteJukiKJ02(nullptr);
    return Output("program.POS");
  }
  // For example, Length(10, 3) = 20774 + 280 + 609 = 21663.
  static size_t Length(size_t placed, size_t feeders) { return 20774 + 28 * placed + 203 * feeders; }
  std::vector<std::string> Warnings() {
    std::vector<std::string> warnings;
    for (const auto& line : LogLines())
      if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    return warnings;
  }
};

// These three lines open the log of every run that opens its file, in this order.
constexpr char kGenerating[] = "generating Juki KJ02 file...";
constexpr char kProgress[] = "Writing Juki KJ02 file in progress...";
constexpr char kContact[] = "Contact the author if you can help with fixes...";

TEST_F(JukiKJ02Test, ReferenceBoardFile) {
  AddJukiReferenceBoard();
  EXPECT_TRUE(SameBytes(Write(), ReadHexGolden(TestDataPath("machines/juki/reference/kj02.J12"))));
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kProgress, kContact, "R1", "R2", "C1"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), kProgress);
  EXPECT_FALSE(Exists("board.TST"));
}

TEST_F(JukiKJ02Test, EmptyBoardFile) {
  EXPECT_TRUE(SameBytes(Write(), ReadHexGolden(TestDataPath("machines/juki/kj02_empty.J12"))));
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kProgress, kContact));
}

TEST_F(JukiKJ02Test, CountsOfTenComponentsOnThreeFeeders) {
  AddManyParts(10, 3);
  const std::string program = Write();
  ASSERT_EQ(program.size(), Length(10, 3));
  EXPECT_EQ(HexBytes(program, 0x3C, 4), "0A 00 7C 03");  // C, P
  EXPECT_EQ(HexBytes(program, 0x44, 4), "03 00 B3 10");  // F, Q
}

TEST_F(JukiKJ02Test, ComponentFields) {
  struct Case {
    const char* designator;
    float rotation;
    const char* field;
    const char* angle;
  };
  // The 11-byte field loses blanks ("R 12" becomes R12), is cut to 11 characters ("ABCDEFGHIJKL"
  // keeps "ABCDEFGHIJK") and is zero-padded.
  const Case cases[] = {
      {"R 12", 1, "52 31 32 00 00 00 00 00 00 02 00", "00 16"},
      {"ABCDEFGHI", 90, "41 42 43 44 45 46 47 48 49 00 00", "08 07"},
      {"ABCDEFGHIJKL", 12.7f, "41 42 43 44 45 46 47 48 49 4A 4B", "01 12"},
      {"R1", 359.5f, "52 31 00 00 00 00 00 00 00 02 00", "20 05"},
      {"R2", -90, "52 32 00 00 00 00 00 00 00 02 00", "F7 F9"},
  };
  // All five parts share feeder 1 and the point (1.5, -2), so the position bytes and the tail
  // bytes are the same in each record.
  for (const Case& c : cases) AddParts({{c.designator, "1k", "0603", 1.5f, -2, c.rotation, 1}});
  const std::string program = Write();
  ASSERT_EQ(program.size(), Length(5, 1));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].designator);
    // The fifth record starts at 3382 + 28 × 4 = 3494.
    const size_t at = 3382 + 28 * i;
    EXPECT_EQ(HexBytes(program, at, 11), cases[i].field);
    EXPECT_EQ(HexBytes(program, at + 11, 8), "98 3A 00 00 E0 B1 FF FF");
    EXPECT_EQ(HexBytes(program, at + 19, 2), cases[i].angle);
    EXPECT_EQ(HexBytes(program, at + 21, 7), "00 00 00 00 BB 03 00");
  }
}

// Both texts keep their blanks; the part name follows CheckBox21.
TEST_F(JukiKJ02Test, FeederTextsKeepTheirBlanks) {
  AddParts({{"R1", "10K 1%", "0603", 0, 0, 0, 1}});
  // With one component, the first feeder record starts right after its 28-byte record.
  const size_t feeder = 3382 + 28;
  std::string program = Write();
  EXPECT_EQ(HexBytes(program, feeder, 7), "31 30 4B 20 31 25 00");
  EXPECT_EQ(HexBytes(program, feeder + 21, 7), "31 30 4B 20 31 25 00");
  Form1->CheckBox21->SetChecked(true);
  program = Write();
  // With CheckBox21 set, the first text becomes the ValueFootprint with blanks removed,
  // "10K1%[0603]" (11 bytes), followed by zeros. The second text still keeps its blank.
  EXPECT_EQ(program.substr(feeder, 17), std::string("10K1%[0603]") + std::string(6, '\0'));
  EXPECT_EQ(HexBytes(program, feeder + 21, 7), "31 30 4B 20 31 25 00");
}

TEST_F(JukiKJ02Test, ExcludedComponentsLeaveTheCountsToTheRecords) {
  // Only R1 and U2 are written: J1 is through-hole, U1's "NF" is left out while lower-case "nf" is
  // kept, and X1 has no feeder.
  AddParts({{"R1", "1k", "0603", 0, 0, 0, 1},
            {"J1", "1k", "0603", 0, 0, 0, 1, true},
            {"U1", "NF", "0603", 0, 0, 0, 1},
            {"U2", "nf", "0603", 0, 0, 0, 1},
            {"X1", "1k", "0603", 0, 0, 0, 0}});
  const std::string program = Write();
  ASSERT_EQ(program.size(), Length(2, 1));
  EXPECT_EQ(HexBytes(program, 0x3C, 2), "02 00");
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kProgress, kContact, "R1", "U2"));
}

TEST_F(JukiKJ02Test, UnopenableProgram) {
  Form1->Edit2->SetText(ScratchFile("missing/program.J12"));
  WriteJukiKJ02(nullptr);
  // The run leaves a single log line.
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(JukiKJ02Test, ExtremeInput) {
  AddExtremeBoard();
  const std::string tabbed = std::string(150, 'T') + "\t \t" + std::string(150, 'T');
  AddParts({{tabbed, tabbed, tabbed, 1e12f, -1e12f, -1e12f, 300}});
  FeederList.back().Used = 300;
  const std::string program = Write();
  EXPECT_EQ(program.size(), Length(3, 4));
  // Length(3, 3) - 17392 = 4075 = 3382 + 3 × 28 + 3 × 203, the start of the fourth feeder record
  // (feeder 300). Its byte 56 holds the feeder number.
  EXPECT_EQ(static_cast<uint8_t>(program[Length(3, 3) - 17392 + 56]), 0x2C);  // 300 as one byte
  EXPECT_THAT(UnexpectedJukiLogLines({ComponentList.front().Designator, "R2", tabbed}),
              ElementsAre(kGenerating, kContact));
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 3u) << testing::PrintToString(warnings);
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("coordinate")));
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("too large for its")));
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("feeds no component")));
}

TEST_F(JukiKJ02Test, HundredThousandComponents) {
  AddManyParts(100000, 2000);
  EXPECT_EQ(Write().size(), Length(100000, 2000));
  EXPECT_FALSE(Warnings().empty());  // C, P, F and the feeder bytes overflow
}

}  // namespace
