/*
 * Runs the Juki FX-1 writer on fixture boards and checks the program file against hex goldens,
 * fixed offsets and a length formula, along with the board.TST and board.PIG side files, the log
 * and the status bar. Each test fills the shared board globals, calls Write, and then reads the
 * log that this run produced. Length gives the expected file size from placement and feeder
 * counts. Warnings keeps only the lines that begin with "warning: ".
 */
#include <gmock/gmock.h>

#include "juki_test_support.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_writers.h"

namespace {

using testing::ElementsAre;

class JukiFX1Test : public JukiWriterTest {
 protected:
  // Clearing the memo first makes LogLines hold only this run's lines; the program bytes are read
  // back from program.POS.
  std::string Write() {
    Form1->Memo1->Lines.Clear();
    WriteJukiFX1(nullptr);
    return Output("program.POS");
  }
  // Worked example: ten placements on three feeders give 32279 + 1080 + 2364 = 35723 bytes.
  static size_t Length(size_t placed, size_t feeders) { return 32279 + 108 * placed + 788 * feeders; }
  std::vector<std::string> Warnings() {
    std::vector<std::string> warnings;
    // rfind with position 0 matches the prefix only at the start, so a line that merely quotes a
    // warning is not counted.
    for (const auto& line : LogLines())
      if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    return warnings;
  }
};

// These two lines open the log of every run that can open its program file.
constexpr char kProgress[] = "Writing Juki FX-1 in development...";
constexpr char kNotYet[] = "This doesn't work yet!!!!!!!!!!!...";

TEST_F(JukiFX1Test, ReferenceBoardFiles) {
  AddJukiReferenceBoard();
  EXPECT_TRUE(SameBytes(Write(), ReadHexGolden(TestDataPath("machines/juki/reference/fx1.E51"))));
  // Each board.TST row is 14 characters: an index byte, four value bytes, each followed by a
  // blank, then CRLF.
  EXPECT_EQ(Output("board.TST"),
            "01 03 00 00 \r\n02 04 00 00 \r\n03 68 2A 00 \r\n04 C4 34 00 \r\n05 24 77 00 \r\n06 50 7C 00 \r\n"
            "07 B8 78 00 \r\n08 28 FB 00 \r\n09 FE E6 00 \r\n0A 7D EC 00 \r\n0B 31 E5 00 \r\n0C B1 6E 01 \r\n");
  EXPECT_EQ(Output("board.PIG").size(), 48u);
  // The reference board's three designators are logged twice, in the same order each time.
  EXPECT_THAT(LogLines(),
              ElementsAre(kProgress, kNotYet, ScratchFile("board.PIG"), "R1", "R2", "C1", "R1", "R2", "C1"));
  // The status bar text contains "file" and so differs from the log's progress line.
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing Juki FX-1 file in development...");
}

TEST_F(JukiFX1Test, EmptyBoardFiles) {
  EXPECT_TRUE(SameBytes(Write(), ReadHexGolden(TestDataPath("machines/juki/fx1_empty.E51"))));
  // substr(0, 56) covers the first four 14-character rows.
  EXPECT_EQ(Output("board.TST").substr(0, 56), "01 00 00 00 \r\n02 00 00 00 \r\n03 68 2A 00 \r\n04 A4 33 00 \r\n");
  EXPECT_THAT(LogLines(), ElementsAre(kProgress, kNotYet, ScratchFile("board.PIG")));
}

TEST_F(JukiFX1Test, CountsOfTenComponentsOnThreeFeeders) {
  AddManyParts(10, 3);
  const std::string program = Write();
  // ASSERT stops the test before HexBytes, whose .at would throw on a short file, can read the
  // fixed offsets.
  ASSERT_EQ(program.size(), Length(10, 3));
  EXPECT_EQ(HexBytes(program, 0x66, 4), "64 37 00 00");  // V(13220)
  EXPECT_EQ(HexBytes(program, 0x76, 4), "A0 40 00 00");  // W(13220)
}

TEST_F(JukiFX1Test, AnglesAndDesignators) {
  struct Case {
    const char* designator;
    float rotation;
    const char* field;
    const char* angle;
  };
  // Blanks are dropped from "R 12" (52 31 32), and "CONN123456789" fills the 8-byte field with its
  // first eight characters.
  const Case cases[] = {
      {"R 12", 1, "52 31 32 00 00 00 02 00", "00 5B"},
      {"C100001", 45, "43 31 30 30 30 30 31 00", "10 0E"},
      {"CONN123456789", 12.7f, "43 4F 4E 4E 31 32 33 34", "04 48"},
      {"R1", 359.5f, "52 31 00 00 00 00 02 00", "80 14"},
      {"R2", -90, "52 32 00 00 00 00 02 00", "E0 E4"},
  };
  // All five parts go on feeder 1 at the origin, and the records follow the order of AddParts.
  for (const Case& c : cases) AddParts({{c.designator, "1k", "0603", 0, 0, c.rotation, 1}});
  const std::string program = Write();
  ASSERT_EQ(program.size(), Length(5, 1));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].designator);
    // Records are 96 bytes apart and byte 23 holds the running number 1, 2, ...; with the 12-byte
    // list entry this makes Length's 108 per placement.
    const size_t at = 13188 + 96 * i;
    EXPECT_EQ(HexBytes(program, at, 8), cases[i].field);
    EXPECT_EQ(HexBytes(program, at + 16, 2), cases[i].angle);
    EXPECT_EQ(static_cast<uint8_t>(program[at + 23]), i + 1);
  }
  // The list follows the five records, one 788-byte feeder record and 180 more bytes: 13188 + 480
  // + 788 + 180 = 14636.
  const size_t designators = 13188 + 96 * 5 + 788 + 180;
  EXPECT_EQ(program.substr(designators, 12), std::string("R12") + std::string(9, '\0'));
  EXPECT_EQ(program.substr(designators + 24, 12), "CONN12345678");
}

TEST_F(JukiFX1Test, PcbOriginFromEdit25) {
  // The seventh SetPanel value, 12.5, ends up in PanelSettings.PCBOriginX and in the first four
  // bytes at 0x2B9 + 8; the empty eighth value leaves the next four bytes zero.
  SetPanel("1", "1", "50", "40", "2", "5", "12.5", "");
  const std::string program = Write();
  EXPECT_EQ(HexBytes(program, 0x2B9 + 8, 8), "48 E8 01 00 00 00 00 00");
  EXPECT_EQ(PanelSettings.PCBOriginX, 12.5f);
}

TEST_F(JukiFX1Test, TailTableRows) {
  const std::string program = Write();
  // The file ends with 288 rows of 16 bytes, and 14303 zero bytes come just before them.
  const size_t table = program.size() - 288 * 16;
  EXPECT_EQ(program.substr(table - 14303, 14303), std::string(14303, '\0'));
  EXPECT_EQ(HexBytes(program, table, 16), "00 11 7E 0C 00 11 00 00 00 01 00 00 01 01 00 00");
  EXPECT_EQ(HexBytes(program, table + 10 * 16, 16), "00 00 7E 10 00 11 00 04 00 01 00 00 01 03 00 0C");
  // Row 24 * 11 + 16 + 1 = 281.
  EXPECT_EQ(HexBytes(program, table + (24 * 11 + 16 + 1) * 16, 16),
            "00 00 7E 0E 00 11 00 08 00 01 00 00 01 B2 00 12");
  EXPECT_EQ(HexBytes(program, table + 287 * 16, 16), "00 00 7E 2E 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(JukiFX1Test, UnopenableProgramTouchesNoSideFile) {
  // The program path lies in a directory that does not exist, so the program file cannot be
  // opened.
  Form1->Edit2->SetText(ScratchFile("missing/program.E51"));
  WriteJukiFX1(nullptr);
  // Only one log line is written, and board.PIG is not created.
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_FALSE(Exists("board.PIG"));
}

TEST_F(JukiFX1Test, ExtremeInput) {
  AddExtremeBoard();
  // 150 T's, a tab, a blank, a tab and 150 T's: 303 characters.
  const std::string tabbed = std::string(150, 'T') + "\t \t" + std::string(150, 'T');
  // Designator, value and footprint are all the tabbed text; x is 1e12, y and rotation are -1e12,
  // and the feeder is 300.
  AddParts({{tabbed, tabbed, tabbed, 1e12f, -1e12f, -1e12f, 300}});
  FeederList.back().Used = 300;
  // Length(3, 4) = 32279 + 324 + 3152 = 35755.
  EXPECT_EQ(Write().size(), Length(3, 4));
  // After dropping progress lines, warnings, the PIG name and the known designators, only the
  // not-yet line remains.
  EXPECT_THAT(UnexpectedJukiLogLines({ComponentList.front().Designator, "R2", tabbed}), ElementsAre(kNotYet));
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 3u) << testing::PrintToString(warnings);
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("coordinate")));
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("too large for its")));
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("feeds no component")));
}

TEST_F(JukiFX1Test, HundredThousandComponents) {
  AddManyParts(100000, 2000);
  // Length(100000, 2000) = 32279 + 10800000 + 1576000 = 12408279 bytes.
  EXPECT_EQ(Write().size(), Length(100000, 2000));
  EXPECT_EQ(Warnings().size(), 1u) << testing::PrintToString(Warnings());  // the feeder bytes
}

}  // namespace
