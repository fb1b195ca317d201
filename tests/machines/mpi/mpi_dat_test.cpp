/*
 * Checks the MPI DAT writer's binary program. The reference board is compared byte for byte with a
 * hex golden file; other boards are checked by file size and by fields read at fixed offsets. The
 * fixture's helpers give those sizes and offsets as sums over placed parts and component records.
 * Its Write clears the log first, so each test sees the lines of one run only.
 */
#include <gmock/gmock.h>

#include "app/form1.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_test_support.h"
#include "machines/mpi/mpi_dat_writer.h"
#include "machines/writer_frame.h"

namespace {

using testing::ElementsAre;

class MPIDATTest : public MachineWriterTest {
 protected:
  // Returns the program file after one run; clearing Memo1 first keeps an earlier run's lines out
  // of LogLines.
  std::string Write() {
    Form1->Memo1->Lines.Clear();
    WriteMPIDAT(nullptr);
    return Output("program.POS");
  }
  static constexpr size_t kNames = 7258;
  // The offset the designator fields are read from grows by 21 bytes, one name record's width, for
  // each placed part.
  static size_t Designators(size_t placed) { return 21055 + 21 * placed; }
  // 21 bytes per placed part and 6 per component record: the reference board places 3 of its 5
  // parts (J1 is through-hole, U1 not fitted), so 136743 + 63 + 30 = 136836.
  static size_t Length(size_t placed, size_t records) { return 136743 + 21 * placed + 6 * records; }
};

TEST_F(MPIDATTest, ReferenceBoardFile) {
  AddReferenceBoard();
  const std::string program = Write();
  EXPECT_EQ(program.size(), 136836u);
  EXPECT_TRUE(SameBytes(program, ReadHexGolden(TestDataPath("machines/mpi/reference.DAT.hex"))));
  EXPECT_THAT(LogLines(), ElementsAre("generating MPI DAT file...", "Writing MPI DAT file in Development...",
                                      "Contact the author if you can help with fixes..."));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing MPI DAT file in Development...");
}

// With nothing placed the repeated name record is an empty name over the
// record's filler.
TEST_F(MPIDATTest, EmptyListRepeatsAnEmptyName) {
  const std::string program = Write();
  ASSERT_EQ(program.size(), Length(0, 0));
  // An empty name is one zero byte over the record's filler; the same 21 bytes stand at the first
  // record and at record 656.
  const std::string empty = "00 FF FF FF FF FF FF FF FF 05 01 01 09 00 00 00 00 00 00 00 01";
  EXPECT_EQ(HexBytes(program, kNames, 21), empty);
  EXPECT_EQ(HexBytes(program, kNames + 21 * 656, 21), empty);
  EXPECT_EQ(HexBytes(program, Designators(0), 4), "81 1D 81 1D");
}

TEST_F(MPIDATTest, NameAndDesignatorFields) {
  AddParts({
      {"R 7", "1k", "0603", 0, 0, 0, 1},
      {"ABCDEFGHIJKLMNOPQRST", "1k", "0603", 0, 0, 0, 1},
      {"J1", "CONN", "HDR", 0, 0, 0, 2, true},
  });
  const std::string program = Write();
  // Only R 7 and the long name are placed; the through-hole J1 adds just its 6-byte designator
  // record.
  ASSERT_EQ(program.size(), Length(2, 3));
  EXPECT_EQ(program.substr(kNames, 4), std::string("R_7") + '\0');
  // A 20-letter name is cut to 16 characters, and the record keeps the same tail as the empty one.
  EXPECT_EQ(program.substr(kNames + 21, 21), std::string("ABCDEFGHIJKLMNOP\0\0\0\0\x01", 21));
  EXPECT_EQ(program.substr(kNames + 21 * 658, 21), program.substr(kNames + 21, 21));  // the last repeat
  // Designators keep their blank and fill 6 bytes with a zero and then 0xFF; a longer one is cut
  // to 6 letters with no zero, and J1 follows directly.
  EXPECT_EQ(program.substr(Designators(2), 18), std::string("R 7\0\xFF\xFF" "ABCDEFJ1\0\xFF\xFF\xFF", 18));
}

TEST_F(MPIDATTest, ExtremeBoardKeepsTheRecordSizes) {
  AddExtremeBoard();
  // However wild the texts and numbers, the size still follows the per-part and per-record widths.
  EXPECT_EQ(Write().size(), Length(static_cast<size_t>(CountPlacedComponents()), ComponentList.size()));
}

TEST_F(MPIDATTest, UnopenableFileIsReported) {
  Form1->Edit2->SetText("");
  WriteMPIDAT(nullptr);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], testing::StartsWith("cannot open file "));
  // An empty path leaves no program file behind.
  EXPECT_FALSE(Exists("program.POS"));
}

}  // namespace
