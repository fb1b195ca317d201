/*
 * Checks the Essemtec BRD writer byte by byte: whole files against hex goldens, single fields
 * inside the fixed records, one-byte counts past 255, and a round trip through ReadEssemtecBRD.
 * The file is a 35-byte header followed by one 224-byte record per placement, which Record()
 * indexes, and then a trailing block.
 */
#include <gmock/gmock.h>

#include "machines/essemtec/essemtec_writer.h"
#include "machines/hex_golden.h"
#include "machines/machine_test_support.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

using testing::ElementsAre;

class EssemtecBrdTest : public MachineWriterTest {
 protected:
  std::string Program() { return Output("program.POS"); }
  // The bytes of the n-th record (from 0).
  std::string Record(int n, size_t offset, size_t width) { return Program().substr(35 + 224 * n + offset, width); }
};

TEST_F(EssemtecBrdTest, EmptyAndReferenceBoards) {
  WriteEssemtecBRD(nullptr);
  EXPECT_EQ(Program(), ReadHexGolden(TestDataPath("machines/essemtec/empty.BRD.hex")));
  Form1->Memo1->Lines.Clear();
  AddReferenceBoard();
  WriteEssemtecBRD(nullptr);
  EXPECT_EQ(Program(), ReadHexGolden(TestDataPath("machines/essemtec/reference.BRD.hex")));
  EXPECT_THAT(LogLines(), ElementsAre("generating Essemtec BRD file...", "Writing Essemtec BRD file in Development...",
                                      "Contact the author if you can help with fixes..."));
}

TEST_F(EssemtecBrdTest, FieldCases) {
  AddParts({{"R 12", "10 k", "SO 8", 12.5f, 0, 90, 1}, {"R2", "1k", "0805", 0, 0, 33.3f, 2}});
  WriteEssemtecBRD(nullptr);
  // Blanks are dropped from the designator and the value but kept in the package at offset 120.
  EXPECT_EQ(Record(0, 0, 4), std::string("R12\0", 4));
  EXPECT_EQ(Record(0, 33, 4), std::string("10k\0", 4));
  // X at 67 and rotation at 75 are little-endian IEEE floats: 12.5 is 0x41480000 and 90 is
  // 0x42B40000.
  EXPECT_EQ(Record(0, 67, 4), std::string("\x00\x00\x48\x41", 4));
  EXPECT_EQ(Record(0, 75, 4), std::string("\x00\x00\xB4\x42", 4));
  // The whole float: 33.3 stays 33.3, not 33.25.
  EXPECT_EQ(Record(1, 75, 4), std::string("\x33\x33\x05\x42", 4));
  // Byte 79 is the record's running number from 0, so the second record holds 1; byte 163 holds
  // R2's feeder, 2.
  EXPECT_EQ(Record(1, 79, 1), std::string(1, '\x01'));
  EXPECT_EQ(Record(0, 120, 5), std::string("SO 8\0", 5));
  EXPECT_EQ(Record(1, 163, 1), std::string(1, '\x02'));
}

// 300 records: the count byte and the 257th running number wrap, and one
// warning says so; a NaN centre is written as 0.
TEST_F(EssemtecBrdTest, CountsAboveOneByteAndNanCentre) {
  std::vector<TestPart> parts;
  for (int i = 0; i < 300; ++i) parts.push_back({"R" + std::to_string(i), "10k", "0805", 1, 2, 0, 1});
  parts[5].x = std::numeric_limits<float>::quiet_NaN();
  AddParts(parts);
  WriteEssemtecBRD(nullptr);
  // Header, 300 records, then a 656-byte tail; the first byte holds 300 mod 256 = 44.
  ASSERT_EQ(Program().size(), 35u + 300 * 224 + 656);
  EXPECT_EQ(Program()[0], static_cast<char>(44));
  // Record 256's running number wraps to 256 mod 256 = 0.
  EXPECT_EQ(Record(256, 79, 1), std::string(1, '\0'));
  EXPECT_EQ(Record(5, 67, 4), std::string(4, '\0'));
  const auto log = LogLines();
  // The wrapped counts account for one of the two warnings counted here.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; }),
            2);
}

// The program's own BRD reader takes the file back apart.
TEST_F(EssemtecBrdTest, ReadsBackThroughTheBrdReader) {
  AddReferenceBoard();
  WriteEssemtecBRD(nullptr);
  const std::string bytes = Program();
  Form1->Edit2->SetText(ScratchFile("again.BRD"));
  ReadEssemtecBRD(bytes);
  // Checked first so that the walk over three expected entries cannot step past the list's end.
  ASSERT_GE(ComponentList.size(), 3u);
  auto it = ComponentList.begin();
  const struct {
    const char* designator;
    float x, y, rotation;
  } expected[] = {{"R1", 12.5f, -3.25f, 90}, {"R2", -1.5f, 0, 359.9f}, {"C1", 0.7f, 25.4f, 270}};
  for (const auto& e : expected) {
    EXPECT_EQ(it->Designator, e.designator);
    EXPECT_EQ(it->MidX, e.x);
    EXPECT_EQ(it->MidY, e.y);
    EXPECT_EQ(it->Rotation, e.rotation);
    ++it;
  }
}

}  // namespace
