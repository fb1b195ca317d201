/*
 * Checks the Tescon 501 writer, which writes a binary placement file T_P01A.DAT and a part list
 * T_P01S.DAT into the input board's folder. The fixture sorts designators in the order R, L, C, D,
 * Q, U and clears the log before each run. Two length helpers turn counts of placed components and
 * feeders into expected byte sizes. The tests compare the reference board byte for byte with hex
 * goldens, then check empty and crowded boards, field encodings and clamping, the job and
 * designator fields, when the part text is repeated, open failures and an extreme board.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_test_support.h"
#include "machines/tescon/tescon_writer.h"
#include "machines/writer_frame.h"
#include "model/component_order.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Tescon501Test : public MachineWriterTest {
 protected:
  void SetUp() override {
    MachineWriterTest::SetUp();
    // Sorting by designator letter in this order fixes the record order that the goldens and the
    // byte offsets below rely on.
    SetDesignatorSortOrder("RLCDQU");
  }
  void Write() {
    // Clearing the log first means LogLines holds only this run's messages when a test writes
    // twice.
    Form1->Memo1->Lines.Clear();
    WriteTescon501(nullptr);
  }
  std::string Placement() { return Output("T_P01A.DAT"); }
  std::string PartList() { return Output("T_P01S.DAT"); }
  // Fixed bytes, plus 48 per placed record, plus 10 per feeder with room for at least 39 feeders:
  // four parts on one feeder give 50199 + 192 + 390 = 50781.
  static size_t PlacementLength(size_t placed, size_t feeders) {
    return 50199 + 48 * placed + 10 * std::max<size_t>(feeders, 39);
  }
  // Fixed bytes plus 45 per record; 45 records give 46190 + 2025 = 48215.
  static size_t PartListLength(size_t placed) { return 46190 + 45 * placed; }
  // The 25-byte part field of the part list's record i.
  std::string PartField(size_t i) { return PartList().substr(30 + 45 * i + 6, 25); }
};

TEST_F(Tescon501Test, ReferenceBoardFiles) {
  AddReferenceBoard();
  Write();
  EXPECT_TRUE(SameBytes(Placement(), ReadHexGolden(TestDataPath("machines/tescon/T_P01A.hex"))));
  EXPECT_TRUE(SameBytes(PartList(), ReadHexGolden(TestDataPath("machines/tescon/T_P01S.hex"))));
  // The log lists each placed designator with X and Y to three decimals, then one ten-character
  // padded name per feeder, then each part-list row as designator, text and feeder; each file's
  // part ends with that file's path.
  EXPECT_THAT(LogLines(),
              ElementsAre("generating Tescon 501 DAT files...", "generating Tescon P01A.DAT file...",
                          "R1, 12.500, -3.250", "R2, -1.500, 0.000", "C1, 0.700, 25.400", "10k       ",
                          "100nF     ", "CONN      ", "NF        ", ScratchFile("T_P01A.DAT"),
                          "generating Tescon P01S.DAT file...", "R1, 10k 0805, 1", "R2, 10k 0805, 1",
                          "C1, 100nF 0603, 2", ScratchFile("T_P01S.DAT")));
  // The status bar keeps the first message the writer set.
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Tescon 501 DAT files...");
  // The outputs take their names from the input's folder, not from the program field, so no
  // program.POS appears.
  EXPECT_FALSE(Exists("program.POS"));
}

TEST_F(Tescon501Test, EmptyBoardAndManyFeeders) {
  // With no components both files still carry their fixed blocks, and the feeder area keeps its
  // 39-slot minimum.
  Write();
  EXPECT_EQ(Placement().size(), PlacementLength(0, 0));
  EXPECT_EQ(PartList().size(), PartListLength(0));
  std::vector<TestPart> parts;
  for (int i = 1; i <= 45; ++i) parts.push_back({"R" + std::to_string(i), "1 k", "0402", 0, 0, 0, i});
  AddParts(parts);
  Write();
  EXPECT_EQ(Placement().size(), PlacementLength(45, 45));
  EXPECT_EQ(PartList().size(), PartListLength(45));
  // The offset skips the job name, the 45 records and the fixed blocks after them, landing on the
  // table of ten-byte feeder names; "1 k" is stored as "1k" padded with blanks.
  const size_t names = 10 + 48 * 45 + 46082 + 900 + 796 + 48 + 864 + 32 + 400 + 176 + 167;
  EXPECT_EQ(Placement().substr(names, 10), "1k        ");  // blanks removed
  // The 3 bytes right after the 45 names (45 × 10 = 450) are zero.
  EXPECT_EQ(Placement().substr(names + 450, 3), std::string(3, '\0'));
}

// X and the angle have 16 bits: 700 mm is held at the field's limit with
// one warning instead of wrapping; Y has 32.
TEST_F(Tescon501Test, PlacementRecordFields) {
  // R2 and R4 overflow X in both directions; R2's Y of 70000 hundredths still fits its 32 bits.
  AddParts({
      {"R1", "1k", "0603", 12.345f, -1, -90, 1},
      {"R2", "1k", "0603", 700, 700, 90, 1},
      {"R3", "1k", "0603", -1, 0, 0, 1},
      {"R4", "1k", "0603", -700, 0, 0, 1},
  });
  Write();
  const std::string program = Placement();
  ASSERT_EQ(program.size(), PlacementLength(4, 1));
  // The first record follows the 10-byte job name and is little-endian: X 12.345 becomes 1234
  // hundredths (D2 04), cut rather than rounded; Y -1 becomes -100 over four bytes; -90 degrees
  // becomes -900 tenths (7C FC).
  EXPECT_EQ(HexBytes(program, 10, 48),
            "00 00 00 00 11 00 00 00 00 00 00 00 00 00 D2 04 00 00 00 00 00 00 00 00 00 00 9C FF FF FF 00 00 00 00 "
            "7C FC 00 00 00 00 00 00 00 00 00 00 01 00");
  // For R2, 700 mm would be 70000 hundredths: X stops at 32767 (FF 7F), Y holds 70000 (70 11 01
  // 00), and 90 degrees is 900 tenths (84 03).
  EXPECT_EQ(HexBytes(program, 58 + 14, 2), "FF 7F");
  EXPECT_EQ(HexBytes(program, 58 + 26, 4), "70 11 01 00");
  EXPECT_EQ(HexBytes(program, 58 + 34, 2), "84 03");
  // -1 mm gives -100 in X, and the two bytes after it stay zero.
  EXPECT_EQ(HexBytes(program, 106 + 14, 4), "9C FF 00 00");
  // -700 mm stops at the lower limit, -32768 (00 80).
  EXPECT_EQ(HexBytes(program, 154 + 14, 2), "00 80");
  // Two clamped X values still give only one warning.
  int warnings = 0;
  for (const std::string& line : LogLines()) warnings += line.rfind("warning", 0) == 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(Tescon501Test, JobNameAndDesignatorFields) {
  // The job field takes the first ten characters of the input file name.
  Form1->ComboBox5->SetText(ScratchFile("amplifier123.pcb"));
  AddParts({
      {"C12345", "1", "R", 0, 0, 0, 1},  // part text "1 R": right-aligned to 5
      {"C1234567", "2n", "0402", 0, 0, 0, 1},
  });
  Write();
  EXPECT_EQ(Placement().substr(0, 10), "amplifier1");
  const std::string list = PartList();
  // Designators are cut to six characters: C1234567, in the second record at 30 + 45, is also
  // written C12345.
  EXPECT_EQ(list.substr(30, 6), "C12345");
  EXPECT_EQ(list.substr(75, 6), "C12345");
  // The first record's part text is right-aligned in five characters, ends with a NUL, and the
  // rest of the 25 bytes are dots.
  EXPECT_EQ(PartField(0), std::string("  1 R") + '\0' + std::string(19, '.'));
}

// The part text is written where the part changes against the component
// written before, a skipped one not counting.
TEST_F(Tescon501Test, PartFieldMarking) {
  // Four components are placed, R2, R3, R5 and R6, and the part list has one record for each.
  AddParts({
      {"R1", "1k", "0603", 0, 0, 0, 0},  // no feeder: skipped, yet the first record
      {"R2", "1k", "0603", 0, 0, 0, 1},
      {"R3", "1k", "0603", 0, 0, 0, 1},
      {"R4", "0k", "0603", 0, 0, 0, 2, true},  // sorts before R5
      {"R5", "1k", "0603", 0, 0, 0, 1},
      {"R6", "1k", "0805", 0, 0, 0, 3},
  });
  Write();
  const std::string dots(25, '.');
  EXPECT_EQ(PartField(0), dots);  // equal to the first record R1
  EXPECT_EQ(PartField(1), dots);
  EXPECT_EQ(PartField(2), dots);  // R5 equals R3; the through-hole R4 is skipped
  // R6 changes the footprint, so its text is written out: 7 characters, a NUL and 17 dots make 25
  // bytes.
  EXPECT_EQ(PartField(3), std::string("1k 0805") + '\0' + std::string(17, '.'));
  EXPECT_EQ(PartList().size(), PartListLength(4));
}

TEST_F(Tescon501Test, FailuresWriteNoFile) {
  AddReferenceBoard();
  // The input sits in a folder that does not exist, so the placement file cannot be opened; that
  // failure is the only log line, and the part list is never attempted.
  Form1->ComboBox5->SetText(ScratchFile("missing/board.PCB"));
  Write();
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], StartsWith("cannot open file " + ScratchFile("missing/T_P01A.DAT")));
  EXPECT_FALSE(Exists("missing/T_P01S.DAT"));

  Form1->ComboBox5->SetText(InputPath());
  // A folder named like the part list makes only the second open fail; the placement file is still
  // complete for the reference board's 3 placed components and 4 feeders.
  std::filesystem::create_directory(ScratchFile("T_P01S.DAT"));
  Write();
  EXPECT_EQ(Placement().size(), PlacementLength(3, 4));
  EXPECT_THAT(LogLines().back(), StartsWith("cannot open file " + ScratchFile("T_P01S.DAT")));
}

// Huge texts, NaN and far positions, a feeder without components: the
// fields keep their widths.
TEST_F(Tescon501Test, ExtremeBoardKeepsTheRecordSizes) {
  AddExtremeBoard();
  Write();
  // The sizes still follow the per-record formulas, whatever the texts and numbers hold.
  const size_t placed = static_cast<size_t>(CountPlacedComponents());
  EXPECT_EQ(Placement().size(), PlacementLength(placed, FeederList.size()));
  EXPECT_EQ(PartList().size(), PartListLength(placed));
}

}  // namespace
