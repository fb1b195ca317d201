// The Zevatech 570 program.
#include <gmock/gmock.h>

#include "machines/hex_golden.h"
#include "machines/juki/juki_test_support.h"
#include "machines/zevatech/zevatech_570_writer.h"

namespace {

using testing::ElementsAre;

// The Juki fixture is reused, and the 570 program is written to program.POS.
class Zevatech570Test : public JukiWriterTest {};

TEST_F(Zevatech570Test, EmptyBoardFile) {
  WriteZevatech570(nullptr);
  const std::string program = Output("program.POS");
  // With no parts, the file is the 1482 bytes before the records plus the 17392 bytes after them.
  EXPECT_EQ(program.size(), 18874u);
  EXPECT_TRUE(SameBytes(program, ReadHexGolden(TestDataPath("machines/zevatech/zevatech_570_empty.P5A"))));
  EXPECT_THAT(LogLines(), ElementsAre("generating Zevatech 570 file...", "Writing Zevatech 570 file in Development...",
                                      "Contact the author if you can help with fixes..."));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing Zevatech 570 file in Development...");
}

// The reference board's records: the 22-byte component record is the
// KP620's, the 101-byte feeder record has its own fields; the third
// fiducial is not written.
TEST_F(Zevatech570Test, ReferenceBoardRecords) {
  AddJukiReferenceBoard();
  // A third fiducial is set, yet the size checked below leaves room for no extra record.
  Fiducial3X = 7;
  WriteZevatech570(nullptr);
  const std::string program = Output("program.POS");
  // Ec = 1482 + 22 x 3 = 1548, Ef = 1548 + 101 x 4 = 1952.
  EXPECT_EQ(program.size(), 1952u + 17392u);
  EXPECT_EQ(HexBytes(program, 62, 8), "0C 06 00 00 65 00 04 00");
  EXPECT_EQ(HexBytes(program, 253 + 1179, 28),
            "B8 88 00 00 04 A6 00 00 03 40 42 0F 00 20 A1 07 00 03 00 00 00 00 04 00 00 00 03 03");
  EXPECT_EQ(HexBytes(program, 1482 + 44, 22),
            "43 31 00 00 00 00 02 57 1B 00 00 2F E0 03 00 BC 34 01 00 00 3B 00");
  // Feeder records start at 1548, so the second one is at 1548 + 101. Its name and package fields
  // are NUL-padded to 21 and 10 bytes.
  const std::string feeder2 = program.substr(1548 + 101, 101);
  EXPECT_EQ(feeder2.substr(0, 21), std::string("100NF") + std::string(16, '\0'));
  EXPECT_EQ(feeder2.substr(21, 10), std::string("0603") + std::string(6, '\0'));
  EXPECT_EQ(HexBytes(feeder2, 47, 1), "01");
  EXPECT_EQ(HexBytes(feeder2, 64, 16), "00 00 00 00 00 00 00 00 00 00 00 10 00 00 40 00");
}

}  // namespace
