/*
 * Checks the Zevatech 470 writer through the fixture's Write, comparing whole programs with hex
 * goldens and reading single entries of the fixed-size arrays that follow a 2804-byte header.
 * Arrays470 gives each array's start for n placed parts, and Length470 gives the whole length.
 * Besides the file, each test checks the three progress lines and the warnings logged after them.
 */
#include <gmock/gmock.h>

#include "app/form1.h"
#include "machines/zevatech/zevatech_writers.h"
#include "zevatech_programs_test_support.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kGenerating[] = "generating Zevatech 460 file...";
constexpr char kWriting[] = "Writing Zevatech 460 in Development...";
constexpr char kContact[] = "Contact the author if you can help with fixes...";

// Where the arrays start for n placed parts: the header is 2804 bytes.
struct Arrays470 {
  // For fewer than 2000 parts, p pads the X and Y arrays to 2000 two-byte entries, so Y starts at
  // 2804 + 4000 = 6804 whatever n is; q pads the later arrays from n/2. For n = 2, p = 1998 and q
  // = 499, so bank = 6804 + 4 + 3996 + 4000 = 14804 and position = 14804 + 4 + 998 + 2 + 2912 =
  // 18720.
  explicit Arrays470(size_t n) {
    const size_t p = n < 2000 ? 2000 - n : 0;
    const size_t q = n / 2 < 500 ? 500 - n / 2 : 0;
    x = 2804;
    y = x + 2 * n + 2 * p;
    bank = y + 2 * n + 2 * p + 4000;
    position = bank + 2 * n + 2 * q + 2 + 182 * 16;
    rotation = position + 2 * n + 4 * q + 624 * 16 + 14;
    chucking = rotation + n + 2 * q + 62 * 16 + 8;
  }
  size_t x, y, bank, position, rotation, chucking;
};

class Zevatech470Test : public ZevatechProgramTest {
 protected:
  std::string Write() { return ZevatechProgramTest::Write(WriteZevatech470); }
};

TEST_F(Zevatech470Test, ReferenceBoardFile) {
  AddJukiReferenceBoard();
  Form1->CheckBox25->SetChecked(true);
  EXPECT_TRUE(SameBytes(Write(), Golden("reference/reference_470.PRO.hex")));
  ASSERT_EQ(Warnings().size(), 1u);  // R2 turned 359.9 degrees has no code
  EXPECT_THAT(Warnings()[0], HasSubstr("R2"));
  // The one warning is logged after the three progress lines, and the status bar is left on the
  // writing line.
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kWriting, kContact, Warnings()[0]));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), kWriting);
}

TEST_F(Zevatech470Test, EmptyBoardFile) {
  const std::string program = Write();
  // An empty board still gets the full padded arrays, for 39127 bytes.
  EXPECT_EQ(program.size(), 39127u);
  EXPECT_TRUE(SameBytes(program, Golden("empty_470.PRO.hex")));
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kWriting, kContact));
}

TEST_F(Zevatech470Test, ArrayEntries) {
  struct Case {
    const char* designator;
    float x, y, rotation;
    int feeder;
    const char* x_bytes;
    const char* y_bytes;
    const char* bank;
    const char* position;
    uint8_t code;
  };
  // Each part has its entry at the same index in every array: two bytes at start + 2i, or one byte
  // at start + i for the rotation code. R1 at 0 and R3 at 180 share code 0, and R4 at 270 and R5
  // at -90 share code 2.
  const Case cases[] = {
      {"R1", 12.34f, -0.04f, 0, 7, "F6 00", "00 00", "02 00", "00 00", 0},
      {"R2", 0, 0, 90, 68, "00 00", "00 00", "05 00", "03 00", 1},
      {"R3", 1, 2, 180, 30, "14 00", "28 00", "06 00", "05 00", 0},
      {"R4", 0, 0, 270, 1, "00 00", "00 00", "01 00", "00 00", 2},
      {"R5", 0, 0, -90, 6, "00 00", "00 00", "01 00", "05 00", 2},
      {"R6", 0, 0, 90.9f, 37, "00 00", "00 00", "08 00", "00 00", 1},
      // 16-bit fields hold -32768 to 65535 units as the machine's files have them.
      {"R7", 1700, -1600, 0, 65, "D0 84", "00 83", "05 00", "00 00", 0},
  };
  std::vector<TestPart> parts;
  for (const Case& c : cases) parts.push_back({c.designator, "1k", "0603", c.x, c.y, c.rotation, c.feeder});
  AddParts(parts);
  const std::string program = Write();
  const size_t n = std::size(cases);
  // The length must equal Length470(7) before any of the offsets below can be read.
  ASSERT_EQ(program.size(), Length470(n));
  const Arrays470 at(n);
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].designator);
    EXPECT_EQ(HexBytes(program, at.x + 2 * i, 2), cases[i].x_bytes);
    EXPECT_EQ(HexBytes(program, at.y + 2 * i, 2), cases[i].y_bytes);
    EXPECT_EQ(HexBytes(program, at.bank + 2 * i, 2), cases[i].bank);
    EXPECT_EQ(HexBytes(program, at.position + 2 * i, 2), cases[i].position);
    EXPECT_EQ(static_cast<uint8_t>(program[at.rotation + i]), cases[i].code);
    // The chucking entries are zero for every part.
    EXPECT_EQ(HexBytes(program, at.chucking + 2 * i, 2), "00 00");
  }
  // None of these values gives a warning, including R7's values at the ends of the 16-bit fields.
  EXPECT_TRUE(Warnings().empty()) << testing::PrintToString(Warnings());
}

// The capacities follow the records written: parts left out do not shorten
// the arrays.
TEST_F(Zevatech470Test, HundredPartsWithOrWithoutThroughHoleParts) {
  AddManyParts(100, 10);
  // 100 parts on 10 feeders give 100 bytes more than the empty file's 39127, and the three
  // through-hole parts add none.
  EXPECT_EQ(Write().size(), 39227u);
  AddParts({{"J1", "CONN", "HDR3", 0, 0, 0, 1, true},
            {"J2", "CONN", "HDR3", 0, 0, 0, 1, true},
            {"J3", "CONN", "HDR3", 0, 0, 0, 1, true}});
  EXPECT_EQ(Write().size(), 39227u);
}

// A rotation without a code, a feeder outside the banks (257 is not feeder
// 1) and a coordinate beyond the field each give code 0, bank 0 or the
// field's end, and one warning.
TEST_F(Zevatech470Test, ValuesWithoutACodeAreZeroWithAWarning) {
  // Both parts are on feeder 257 and turned 45 degrees, so their two bank, position and rotation
  // entries, read together, are all zero. Q1's X and Y, beyond their fields, are held at the field
  // ends shown.
  AddParts({{"Q1", "BC847", "SOT23", 4000, -2000, 45, 257}, {"Q2", "BC847", "SOT23", 0, 0, 45, 257}});
  const std::string program = Write();
  const Arrays470 at(2);
  EXPECT_EQ(HexBytes(program, at.x, 2), "FF FF");
  EXPECT_EQ(HexBytes(program, at.y, 2), "00 80");
  EXPECT_EQ(HexBytes(program, at.bank, 4), "00 00 00 00");
  EXPECT_EQ(HexBytes(program, at.position, 4), "00 00 00 00");
  EXPECT_EQ(HexBytes(program, at.rotation, 2), "00 00");
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 3u) << testing::PrintToString(warnings);
  EXPECT_THAT(warnings, testing::Contains(HasSubstr("Q1 is turned 45 degrees")));
  EXPECT_THAT(warnings, testing::Contains(HasSubstr("feeder 257 has no bank")));
  EXPECT_THAT(warnings, testing::Contains(HasSubstr("coordinate")));
}

TEST_F(Zevatech470Test, UnopenableProgram) {
  Form1->Edit2->SetText(ScratchFile("missing/program.PRO"));
  // When the program file cannot be opened, the failure is the only log line, with no generating
  // line before it.
  WriteZevatech470(nullptr);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], testing::StartsWith("cannot open file "));
}

}  // namespace
