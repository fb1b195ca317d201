/*
 * Checks the Zevatech HLC writer, whose fixed part ends at 2832, followed by 28-byte component
 * records and then 102-byte feeder records, with LengthHLC giving the full size. The board name
 * appears twice, at 0 and 1472, and the record counts sit at several offsets before the records.
 * Each written part's designator is logged after the three progress lines.
 */
#include <gmock/gmock.h>

#include "app/form1.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/globals.h"
#include "zevatech_programs_test_support.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kGenerating[] = "generating Zevatech HLC file...";
constexpr char kWriting[] = "Writing Zevatech HLC file in progress...";
constexpr char kContact[] = "Contact the author if you can help with fixes...";
// This is the offset of the first component record, and the feeder records follow the last one.
constexpr size_t kRecords = 2832;

class ZevatechHLCTest : public ZevatechProgramTest {
 protected:
  std::string Write() { return ZevatechProgramTest::Write(WriteZevatechHLC); }
};

TEST_F(ZevatechHLCTest, ReferenceBoardFile) {
  AddJukiReferenceBoard();
  EXPECT_TRUE(SameBytes(Write(), Golden("reference/reference_hlc.G2H.hex")));
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kWriting, kContact, "R1", "R2", "C1"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), kWriting);
}

TEST_F(ZevatechHLCTest, EmptyBoardFile) {
  Form1->ComboBox5->SetText("");
  const std::string program = Write();
  // With no parts, the file is 3200 bytes: 2832 before the records and 368 after.
  EXPECT_EQ(program.size(), 3200u);
  EXPECT_TRUE(SameBytes(program, Golden("empty_hlc.G2H.hex")));
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kWriting, kContact));
}

TEST_F(ZevatechHLCTest, NameFields) {
  struct Case {
    const char* input;
    const char* field;
    bool warned;
  };
  // The name is the file's stem in capitals without blanks, NUL-padded to 20, so 'my board'
  // becomes MYBOARD. A longer stem is cut and warned about.
  const Case cases[] = {
      {"my board.pcb", "4D 59 42 4F 41 52 44 00 00 00 00 00 00 00 00 00 00 00 00 00", false},
      // Cut to 19 characters and a 00, so the constants at 20 survive.
      {"abcdefghijklmnopqrstuvwxyz.pcb", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Form1->ComboBox5->SetText(ScratchFile(c.input));
    const std::string program = Write();
    // Both copies of the name are checked, each followed by the same 12 bytes.
    for (size_t at : {size_t{0}, size_t{1472}}) {
      EXPECT_EQ(HexBytes(program, at, 20), c.field);
      EXPECT_EQ(HexBytes(program, at + 20, 12), "94 07 AF 10 5A 0C B0 20 68 05 8E 1E");
    }
    EXPECT_EQ(Warnings().size(), c.warned ? 1u : 0u);
  }
}

TEST_F(ZevatechHLCTest, ComponentRecords) {
  struct Case {
    const char* designator;
    float rotation;
    int feeder;
    const char* field;
    const char* angle;
  };
  // The designator field takes 8 bytes with blanks dropped: 'R 12' becomes R12, and 'ABCDEFGHIJ'
  // keeps its first 8 characters with no NUL.
  const Case cases[] = {
      {"R 12", 12.5f, 1, "52 31 32 00 00 00 02 00", "04 75 00 00"},
      {"ABCDEF", -90, 2, "41 42 43 44 45 46 00 00", "DF E4 00 00"},
      {"ABCDEFGHIJ", 90, 3, "41 42 43 44 45 46 47 48", "20 1C 00 00"},
      {"C1", 0, 3, "43 31 00 00 00 00 02 00", "00 00 00 00"},
  };
  std::vector<TestPart> parts;
  for (const Case& c : cases) parts.push_back({c.designator, "1k", "0603", -1.5f, 0.7f, c.rotation, c.feeder});
  AddParts(parts);
  const std::string program = Write();
  ASSERT_EQ(program.size(), LengthHLC(4, 3));
  // These are the feeder bytes for feeders 1, 2, 3 and 3. C1 shares feeder 3 with the part before
  // it and so gets the same byte.
  const std::string feeder_bytes[] = {"00", "01", "02", "02"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].designator);
    const size_t at = kRecords + 28 * i;
    EXPECT_EQ(HexBytes(program, at, 8), cases[i].field);
    // All four parts share X -1.5 and Y 0.7, so these 8 bytes are the same in every record.
    EXPECT_EQ(HexBytes(program, at + 8, 8), "68 C5 FF FF 57 1B 00 00");
    EXPECT_EQ(HexBytes(program, at + 16, 4), cases[i].angle);
    EXPECT_EQ(HexBytes(program, at + 20, 8), "00 00 1F 00 " + feeder_bytes[i] + " 00 00 00");
  }
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kWriting, kContact, "R12", "ABCDEF", "ABCDEFGHIJ", "C1"));
}

// The part name is the value and footprint in capitals whatever CheckBox21
// says; the package is cut to 20 characters so that 01 at 42 and the used
// count at 46 survive.
TEST_F(ZevatechHLCTest, FeederRecords) {
  AddParts({{"C1", "100nF", "C0603", 0, 0, 0, 1}, {"R1", "1k", "An SMD resistor of size 0603", 0, 0, 0, 2}});
  ComponentList.front().ValueFootprint = "100nF[0603]";
  FeederList.front().Used = 1;
  FeederList.back().Used = 300;
  const std::string program = Write();
  ASSERT_EQ(program.size(), LengthHLC(2, 2));
  // Feeder records start right after the two component records.
  const size_t first = kRecords + 2 * 28;
  EXPECT_EQ(HexBytes(program, first, 21), "31 30 30 4E 46 5B 30 36 30 33 5D 20 20 20 20 20 20 20 20 20 00");
  EXPECT_EQ(HexBytes(program, first + 21, 27),
            "43 30 36 30 33 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00");
  EXPECT_EQ(HexBytes(program, first + 48, 4), "00 00 04 04");
  // The last 50 bytes of the 102-byte feeder record are zero.
  EXPECT_EQ(program.substr(first + 52, 50), std::string(50, '\0'));
  const size_t second = first + 102;
  // For R1's feeder, the name comes from '1k' and the package in capitals without blanks, cut to
  // 20 characters and a NUL.
  EXPECT_EQ(program.substr(second, 21), std::string("1K[ANSMDRESISTOROFSI") + '\0');
  EXPECT_EQ(program.substr(second + 21, 21), std::string("An SMD resistor of s") + '\0');
  EXPECT_EQ(HexBytes(program, second + 42, 6), "01 00 00 00 2C 00");
  EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Used is 300")));
}

// C and F count the records written: through-hole parts are not counted.
TEST_F(ZevatechHLCTest, CountsFollowTheRecords) {
  AddManyParts(10, 3);
  ComponentList.front().is_throughhole = true;
  ComponentList.back().is_throughhole = true;
  const std::string program = Write();
  ASSERT_EQ(program.size(), LengthHLC(8, 3));
  // These offsets hold the feeder count, 3, and the component record count, 8, since two of the
  // ten parts are through-hole.
  for (size_t at : std::vector<size_t>{62, 74, 1356, 1358}) EXPECT_EQ(HexBytes(program, at, 2), "03 00") << at;
  for (size_t at : std::vector<size_t>{64, 1342, 1344}) EXPECT_EQ(HexBytes(program, at, 2), "08 00") << at;
  // Only the eight written parts are logged.
  EXPECT_EQ(LogLines().size(), 3u + 8u);
}

}  // namespace
