/*
 * Checks the filler writers, which emit whole blocks of one byte either to a file or onto a record
 * in memory. It also checks how a feeder slot number maps to a bank, a position in that bank and a
 * label. File writers run through a fixture that opens a fresh binary scratch file, makes one
 * call, closes the file and returns its bytes.
 */
#include "outputs/filler_banks.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/text_file.h"
#include "test_support.h"

namespace {

class FillerBlocks : public BoardTest {
 protected:
  // The bytes one filler call writes to a fresh binary file.
  std::string Written(const std::function<void(OutputFile&)>& write) {
    const std::string path = ScratchFile("filler.bin");
    OutputFile out;
    EXPECT_TRUE(out.Open(path, OutputFile::Binary));
    write(out);
    EXPECT_TRUE(out.Close());
    return ReadFile(path);
  }
};

// A count of zero or less writes nothing; empty board records are 12 bytes each, so 97 of them
// make 1164 bytes.
TEST_F(FillerBlocks, WriteWholeBlocksOfTheirByte) {
  struct Case {
    const char* name;
    std::function<void(OutputFile&)> write;
    std::string expected;
  };
  const Case cases[] = {
      {"zero16 x3", [](OutputFile& f) { WriteZeroBlocks16(f, 3); }, std::string(48, '\0')},
      {"zero16 x0", [](OutputFile& f) { WriteZeroBlocks16(f, 0); }, ""},
      {"zero16 x-2", [](OutputFile& f) { WriteZeroBlocks16(f, -2); }, ""},
      {"7F x2", [](OutputFile& f) { Write7FBlocks16(f, 2); }, std::string(32, '\x7F')},
      {"dots x1", [](OutputFile& f) { WriteDotBlocks16(f, 1); }, std::string(16, '.')},
      {"zero12 x2", [](OutputFile& f) { WriteZeroBlocks12(f, 2); }, std::string(24, '\0')},
      {"one zero16", [](OutputFile& f) { WriteZeroBlock16(f); }, std::string(16, '\0')},
      // The rest of a 100-record board table after 3 boards; none after 120.
      {"board records 97", [](OutputFile& f) { WriteEmptyBoardRecords(f, 100 - 3); }, std::string(97 * 12, '\0')},
      {"board records -20", [](OutputFile& f) { WriteEmptyBoardRecords(f, 100 - 120); }, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.write), c.expected) << c.name;
}

TEST(FillerRecords, AppendToARecordInMemory) {
  std::string record = "AB";
  AppendFillerBlocks(record, 0x7F, 16, 2);
  // The negative count appends nothing, so only the two 16-byte 0x7F blocks follow "AB".
  AppendFillerBlocks(record, 0x00, 12, -1);
  EXPECT_EQ(record, "AB" + std::string(32, '\x7F'));
}

// Banks follow slot ranges of 6 (F, B, L), 10 (R) and 4 (M, B3); the position is zero-based and
// the label one-based: slot 40 is bank 8, position 40 - 37 = 3, text "R1: 4".
TEST(FeederBanks, SlotsMapToBankNumberPositionAndText) {
  struct Case {
    int slot;
    int bank;
    int position;
    std::string text;
  };
  const Case cases[] = {
      {1, 1, 0, "F1: 1"},   {6, 1, 5, "F1: 6"},   {7, 2, 0, "F2: 1"},   {12, 2, 5, "F2: 6"},
      {13, 3, 0, "B1: 1"},  {24, 4, 5, "B2: 6"},  {25, 6, 0, "L1: 1"},  {36, 7, 5, "L2: 6"},
      {37, 8, 0, "R1: 1"},  {40, 8, 3, "R1: 4"},  {46, 8, 9, "R1: 10"}, {47, 9, 0, "R2: 1"},
      {56, 9, 9, "R2: 10"}, {57, 10, 0, "M1: 1"}, {64, 11, 3, "M2: 4"}, {65, 5, 0, "B3: 1"},
      {68, 5, 3, "B3: 4"},
      // Outside the table: the plain number, bank and position 0. The whole
      // number counts: 257 is not taken for slot 1.
      {0, 0, 0, "0"},       {-3, 0, 0, "-3"},     {69, 0, 0, "69"},     {257, 0, 0, "257"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FeederSlotBank(c.slot), c.bank) << c.slot;
    EXPECT_EQ(FeederSlotPosition(c.slot), c.position) << c.slot;
    EXPECT_EQ(FeederSlotText(c.slot), c.text) << c.slot;
  }
}

}  // namespace
