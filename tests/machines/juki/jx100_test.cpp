/*
 * Runs the Juki JX100LED writer and checks the program against hex goldens, the length formula and
 * fixed record offsets, along with the side files, the log and the status bar. Each test fills the
 * board globals, calls Write, and reads this run's log. Length gives the expected size from
 * placement and feeder counts, and Warnings keeps the lines that begin with "warning: ".
 */
#include <gmock/gmock.h>

#include "juki_test_support.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_writers.h"

namespace {

using testing::ElementsAre;

class JukiJX100Test : public JukiWriterTest {
 protected:
  // Clearing the memo makes LogLines hold only this run's lines.
  std::string Write() {
    Form1->Memo1->Lines.Clear();
    WriteJukiJX100(nullptr);
    return Output("program.POS");
  }
  // Worked example: Length(3, 2) = 29283 + 336 + 2086 = 31705.
  static size_t Length(size_t placed, size_t feeders) { return 29283 + 112 * placed + 1043 * feeders; }
  std::vector<std::string> Warnings() {
    std::vector<std::string> warnings;
    for (const auto& line : LogLines())
      if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    return warnings;
  }
};

// This is the only fixed log line; the FX-1 writer also logs a second one.
constexpr char kProgress[] = "Writing Juki JX100LED in progress...";

TEST_F(JukiJX100Test, ReferenceBoardFiles) {
  AddJukiReferenceBoard();
  const std::string program = Write();
  EXPECT_TRUE(SameBytes(program, ReadHexGolden(TestDataPath("machines/juki/reference/jx100.gx8"))));
  // board.TST rows are 14 characters each, as for the FX-1.
  EXPECT_EQ(Output("board.TST"),
            "01 03 00 00 \r\n02 04 00 00 \r\n03 68 2A 00 \r\n04 FC 3A 00 \r\n05 58 81 00 \r\n06 A0 F3 00 \r\n"
            "07 00 FE 00 \r\n08 C0 5E 01 \r\n09 9E 5F 01 \r\n0A 19 69 01 \r\n0B 91 69 01 \r\n0C 11 F3 01 \r\n");
  EXPECT_EQ(Output("board.PIG").size(), 48u);
  // The PIG name comes after the progress line, then each designator is logged twice.
  EXPECT_THAT(LogLines(), ElementsAre(kProgress, ScratchFile("board.PIG"), "R1", "R2", "C1", "R1", "R2", "C1"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing Juki JX100LED file in progress...");
}

TEST_F(JukiJX100Test, EmptyBoardFile) {
  EXPECT_TRUE(SameBytes(Write(), ReadHexGolden(TestDataPath("machines/juki/jx100_empty.gx8"))));
  EXPECT_THAT(LogLines(), ElementsAre(kProgress, ScratchFile("board.PIG")));
}

// Only Edit25 and Edit26 of the panel reach the file, in the row at 3737.
TEST_F(JukiJX100Test, PanelValuesOtherThanTheOriginLeaveTheFileAlone) {
  AddJukiReferenceBoard();
  const std::string reference = Write();
  // Panel counts, sizes and gaps, and BoardSizeX, leave the file byte for byte the same as the
  // reference file.
  SetPanel("7", "9", "120", "80", "4", "6", "1.5", "2.5");
  PanelSettings.BoardSizeX = 77;
  EXPECT_TRUE(SameBytes(Write(), reference));
  SetPanel("7", "9", "120", "80", "4", "6", "-3", "12.5");
  std::string moved = Write();
  // Only bytes 8 to 15 of this row change, filled from "-3" and "12.5"; the first eight stay zero.
  EXPECT_EQ(HexBytes(moved, 3737, 16), "00 00 00 00 00 00 00 00 D0 8A FF FF 48 E8 01 00");
  // Copying the reference's eight bytes back lets the rest of the file be compared whole.
  moved.replace(3737 + 8, 8, reference.substr(3737 + 8, 8));
  EXPECT_TRUE(SameBytes(moved, reference));
}

TEST_F(JukiJX100Test, ComponentAndDesignatorFields) {
  AddParts({
      {"R1", "1k", "0603", 0, 0, 90.9f, 1},
      {"CONN123456789", "1k", "0603", 0, 0, 359, 1},
      {"U 7", "1k", "0603", 0, 0, -90, 2},
  });
  const std::string program = Write();
  ASSERT_EQ(program.size(), Length(3, 2));
  // "U 7" loses its blank, and CONN123456789 fills the 8-byte field with its first eight
  // characters.
  const char* const fields[] = {"52 31 00 00 00 00 02 00", "43 4F 4E 4E 31 32 33 34", "55 37 00 00 00 00 02 00"};
  const char* const angles[] = {"20 1C", "80 14", "E0 E4"};
  const char* const records[] = {"R1", "CONN12345678", "U7"};
  // The three 12-byte list entries end 14303 bytes before the end of the file.
  const size_t designators = program.size() - 14303 - 3 * 12;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Records are 100 bytes apart; with the 12-byte list entry this makes Length's 112 per
    // placement.
    const size_t at = 14800 + 100 * i;
    EXPECT_EQ(HexBytes(program, at, 8), fields[i]);
    // Byte 23 holds the running number i + 1, and the last byte is 0, 0, 1 for parts on feeders 1,
    // 1 and 2.
    EXPECT_EQ(HexBytes(program, at + 16, 16),
              std::string(angles[i]) + " 04 01 01 00 00 0" + std::to_string(i + 1) + " 00 00 00 00 00 9F 00 0" +
                  std::to_string(i / 2));
    const std::string record = records[i];
    EXPECT_EQ(program.substr(designators + 12 * i, 12), record + std::string(12 - record.size(), '\0'));
  }
  // Each designator is logged whole without its blanks, then as its list entry cut to 12.
  EXPECT_THAT(LogLines(), ElementsAre(kProgress, ScratchFile("board.PIG"), "R1", "CONN123456789", "U7", "R1",
                                      "CONN12345678", "U7"));
}

// C counts the components written, also in the side files.
TEST_F(JukiJX100Test, HeaderDumpOfSevenComponents) {
  // Eight parts on three feeders, the first one through-hole; the first TST row counts seven.
  AddManyParts(8, 3);
  ComponentList.front().is_throughhole = true;
  Write();
  const std::string dump = Output("board.TST");
  EXPECT_EQ(dump.substr(0, 14), "01 07 00 00 \r\n");
  // dump.substr(3 * 14, 14) is the fourth row.
  EXPECT_EQ(dump.substr(3 * 14, 14), "04 8C 3C 00 \r\n");
}

TEST_F(JukiJX100Test, UnopenableProgramTouchesNoSideFile) {
  AddJukiReferenceBoard();
  // The program path cannot be opened, so neither side file may appear.
  Form1->Edit2->SetText(ScratchFile("missing/program.gx8"));
  WriteJukiJX100(nullptr);
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_FALSE(Exists("board.PIG"));
  EXPECT_FALSE(Exists("board.TST"));
}

// 300-character names, NaN and 1e12 mm, a feeder without components and
// one numbered beyond every field: one warning for each kind of trouble.
TEST_F(JukiJX100Test, ExtremeInput) {
  AddExtremeBoard();
  const std::string tabbed = std::string(150, 'T') + "\t \t" + std::string(150, 'T');
  AddParts({{tabbed, tabbed, tabbed, 1e12f, -1e12f, -1e12f, 300}});
  // The last feeder claims 300 uses.
  FeederList.back().Used = 300;
  const std::string program = Write();
  // Length(3, 4) = 29283 + 336 + 4172 = 33791.
  EXPECT_EQ(program.size(), Length(3, 4));
  EXPECT_TRUE(UnexpectedJukiLogLines({ComponentList.front().Designator, "R2", tabbed}).empty());
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 3u) << testing::PrintToString(warnings);
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("coordinate")));
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("too large for its")));
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("feeds no component")));
}

TEST_F(JukiJX100Test, HundredThousandComponents) {
  // 29283 + 11200000 + 2086000 = 13315283 bytes.
  AddManyParts(100000, 2000);
  EXPECT_EQ(Write().size(), Length(100000, 2000));
  // The running number wraps silently; only the feeder bytes overflow.
  EXPECT_EQ(Warnings().size(), 1u) << testing::PrintToString(Warnings());
}

}  // namespace
