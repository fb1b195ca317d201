/*
 * Checks the Juki 2070-series writer against golden files and fixed byte offsets. Each test fills
 * the board through the shared fixture and runs WriteJukiKE2070 with a null grid. It then reads
 * back program.POS and the board.TST dump and board.PIG side files left in the scratch directory.
 * Length gives the program size as fixed sections plus 112 bytes per placed component and 1043 per
 * feeder, so the size checks also place the variable tables. Log lines and the status bar text are
 * compared as well.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "juki_test_support.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_writers.h"

namespace {

using testing::ElementsAre;

class JukiKE2070Test : public JukiWriterTest {
 protected:
  // Clears the memo first so LogLines holds only this run's lines, which lets one test call Write
  // twice. The model string goes straight to the writer.
  std::string Write(const std::string& model = "2070") {
    Form1->Memo1->Lines.Clear();
    WriteJukiKE2070(nullptr, model);
    return Output("program.POS");
  }
  // The fixed sections: 14764 + 13840 + 294 + 29003 + 43469 bytes.
  static size_t Length(size_t placed, size_t feeders) { return 101370 + 112 * placed + 1043 * feeders; }
};

// The expected log lists R1, R2 and C1 twice and never J1 or U1, and the board.PIG path comes
// right after the progress line.
TEST_F(JukiKE2070Test, ReferenceBoardFiles) {
  AddJukiReferenceBoard();
  const std::string program = Write();
  EXPECT_TRUE(SameBytes(program, ReadHexGolden(TestDataPath("machines/juki/reference/ke2070.E47"))));
  EXPECT_EQ(Output("board.TST"), MachineGolden("juki/reference/board.TST"));
  EXPECT_TRUE(SameBytes(Output("board.PIG"), ReadHexGolden(TestDataPath("machines/juki/reference/board.PIG"))));
  // The doubled blank before "in" is part of the expected text.
  const std::string progress = "Writing Juki 2070 series  in progress...";
  EXPECT_THAT(LogLines(), ElementsAre(progress, ScratchFile("board.PIG"), "R1", "R2", "C1", "R1", "R2", "C1"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), progress);
}

// The model only names the progress line.
TEST_F(JukiKE2070Test, KE2080WritesTheSameFiles) {
  AddJukiReferenceBoard();
  const std::string ke2070 = Write("2070");
  const std::string dump = Output("board.TST");
  // Writing again overwrites program.POS and board.TST, so the 2070 dump is saved before this
  // call.
  const std::string ke2080 = Write("2080");
  EXPECT_TRUE(SameBytes(ke2080, ke2070));
  EXPECT_EQ(Output("board.TST"), dump);
  EXPECT_EQ(LogLines().front(), "Writing Juki 2080 series  in progress...");
}

// Component records are 100 bytes each from offset 14764, the end of the first fixed section. Each
// holds 8 designator bytes, the angle at +16, the sequence at +23 and the feeder index at +31.
TEST_F(JukiKE2070Test, ComponentRecordFields) {
  AddParts({
      {"R1", "1k", "0603", 12.5f, -0.00005f, 90.9f, 1},
      {"U123456", "1k", "0603", 0, 0, 1, 1},
      {"CONN12345", "1k", "0603", 0, 0, 359, 2},
      {"ABCDEFGHIJKLMN", "1k", "0603", 0, 0, -90, 2},
  });
  const std::string program = Write();
  ASSERT_EQ(program.size(), Length(4, 2));
  const char* const fields[] = {"52 31 00 00 00 00 02 00", "55 31 32 33 34 35 36 00", "43 4F 4E 4E 31 32 33 34",
                                "41 42 43 44 45 46 47 48"};
  const char* const angles[] = {"20 1C", "00 5B", "80 14", "E0 E4"};
  const char* const records[] = {"R1", "U123456", "CONN12345", "ABCDEFGHIJK"};
  // The designator table of 12-byte entries ends just before the last 43469-byte section. For four
  // parts and two feeders, Length(4, 2) = 103904, so the table starts at 103904 - 43469 - 48 =
  // 60387.
  const size_t designators = program.size() - 43469 - 4 * 12;
  for (size_t i = 0; i < 4; ++i) {
    // Record i starts 100 bytes after record i - 1, so the third part's record is at 14964.
    const size_t at = 14764 + 100 * i;
    EXPECT_EQ(HexBytes(program, at, 8), fields[i]);
    EXPECT_EQ(HexBytes(program, at + 16, 2), angles[i]);
    EXPECT_EQ(static_cast<uint8_t>(program[at + 23]), i + 1);  // sequence
    // Parts 0 and 1 use feeder 1 and parts 2 and 3 use feeder 2, so i / 2 shows the index counts
    // from zero.
    EXPECT_EQ(static_cast<uint8_t>(program[at + 31]), i / 2);  // feeder index
    // Each entry is a 0x01 byte, then the designator cut to 11 characters and zero-padded. "R1"
    // gets 9 zeros and "ABCDEFGHIJKLMN" keeps "ABCDEFGHIJK".
    EXPECT_EQ(program.substr(designators + 12 * i, 12),
              "\x01" + std::string(records[i]) + std::string(11 - strlen(records[i]), '\0'));
  }
  // These are the 8 bytes after R1's name. The last four are zero, so the Y of -0.00005 is written
  // as zero.
  EXPECT_EQ(HexBytes(program, 14764 + 8, 8), "48 E8 01 00 00 00 00 00");
  // The log keeps 12 characters of the long designator, one more than its table entry.
  EXPECT_EQ(LogLines().back(), "ABCDEFGHIJKL");
}

// C counts the components written; the dump keeps three bytes of each
// value, two of F and of 10856.
TEST_F(JukiKE2070Test, HeaderDumpOfSevenComponents) {
  AddManyParts(7, 3);
  Write();
  const std::string dump = Output("board.TST");
  // board.TST holds one 14-character line per value: three hex bytes with blanks, a blank and
  // CRLF.
  EXPECT_EQ(dump.substr(0, 14), "01 07 00 00 \r\n");
  EXPECT_EQ(dump.substr(28, 14), "03 68 2A 00 \r\n");
  EXPECT_EQ(dump.size(), 12u * 14u);
  EXPECT_EQ(Output("board.PIG").size(), 48u);
}

TEST_F(JukiKE2070Test, EmptyBoardHoldsItsFixedSections) {
  const std::string program = Write();
  EXPECT_EQ(program.size(), Length(0, 0));
  // The section-table entries are 16 bytes apart, with each end offset 8 bytes in as a
  // little-endian 32-bit value.
  EXPECT_EQ(ReadLE32(program, 94 + 8), 14764u);   // entry 3 ends at 14764
  EXPECT_EQ(ReadLE32(program, 110 + 8), 14764u);  // entry 4
  // 28604 = 14764 + 13840, the end of the first two fixed sections.
  EXPECT_EQ(ReadLE32(program, 126 + 8), 28604u);  // entry 5
  EXPECT_THAT(LogLines(), ElementsAre("Writing Juki 2070 series  in progress...", ScratchFile("board.PIG")));
}

TEST_F(JukiKE2070Test, UnopenableProgramTouchesNoSideFile) {
  AddJukiReferenceBoard();
  Form1->Edit2->SetText(ScratchFile("missing/program.E47"));
  WriteJukiKE2070(nullptr, "2070");
  // The run leaves a single log line, and neither side file is created.
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_FALSE(Exists("board.PIG"));
  EXPECT_FALSE(Exists("board.TST"));
}

}  // namespace
