/*
 * Checks the Zevatech PM-560 writer, whose program always has 64798 bytes in these tests. A table
 * of 24-byte component records starts at 15580, and slots not taken by a written part hold the
 * kFiller record. Tests compare whole files with hex goldens, or read a record's fields, the job
 * name and the first fiducial at fixed offsets.
 */
#include <gmock/gmock.h>

#include "app/form1.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/globals.h"
#include "zevatech_programs_test_support.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kGenerating[] = "generating Zevatech PM-560 file...";
constexpr char kWriting[] = "Writing Zevatech PM-560 in Development...";
constexpr char kContact[] = "Contact the author if you can help with fixes...";
constexpr size_t kTable = 15580;
// This 24-byte record is written in each table slot after the written parts.
constexpr char kFiller[] = "2F 75 00 00 A0 86 01 00 A0 86 01 00 00 00 64 00 00 00 00 00 00 00 7F 7F";

class ZevatechPM560Test : public ZevatechProgramTest {
 protected:
  std::string Write() { return ZevatechProgramTest::Write(WriteZevatechPM560); }
};

TEST_F(ZevatechPM560Test, ReferenceBoardFile) {
  AddJukiReferenceBoard();
  EXPECT_TRUE(SameBytes(Write(), Golden("reference/reference_pm560.P3B.hex")));
  ASSERT_EQ(Warnings().size(), 1u);  // R2 turned 359.9 degrees has no code
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kWriting, kContact, HasSubstr("R2 is turned 359.9")));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), kWriting);
}

TEST_F(ZevatechPM560Test, EmptyBoardFile) {
  Form1->ComboBox5->SetText("");
  const std::string program = Write();
  EXPECT_EQ(program.size(), 64798u);
  EXPECT_TRUE(SameBytes(program, Golden("empty_pm560.P3B.hex")));
  EXPECT_THAT(LogLines(), ElementsAre(kGenerating, kWriting, kContact));
}

TEST_F(ZevatechPM560Test, ComponentRecords) {
  struct Case {
    const char* comment;
    float x, y, rotation;
    const char* code_x_y;
    const char* text;
  };
  // Each record starts with 2F 75 00 and the rotation code byte, then X and Y in four bytes each,
  // then 00 00 64 00, six text bytes from the comment, and 7F 7F. The codes here are 0 for 0, 1
  // for 90 and 90.5, 3 for 180 and 2 for 270.
  const Case cases[] = {
      {"10.00 uF", 12.34f, -0.05f, 0, "00 D2 04 00 00 FB FF 00 00", "31 30 55 46 00 00"},
      {"4K7", 0, 0, 90, "01 00 00 00 00 00 00 00 00", "34 4B 37 00 00 00"},
      {"100nF 50V", 0, 0, 180, "03 00 00 00 00 00 00 00 00", "31 30 30 4E 46 00"},
      {"1k", 0, 0, 270, "02 00 00 00 00 00 00 00 00", "31 4B 00 00 00 00"},
      {"1k", 0, 0, 90.5f, "01 00 00 00 00 00 00 00 00", "31 4B 00 00 00 00"},
      // 600 mm is 60000 units, which the field holds unsigned; 700 mm is
      // held at 65535 instead of wrapping to 4464 (70 11).
      {"1k", 600, 700, 0, "00 60 EA 00 00 FF FF 00 00", "31 4B 00 00 00 00"},
  };
  std::vector<TestPart> parts;
  for (const Case& c : cases) parts.push_back({"R1", c.comment, "0603", c.x, c.y, c.rotation, 1});
  AddParts(parts);
  const std::string program = Write();
  ASSERT_EQ(program.size(), 64798u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].comment);
    // Records follow each other 24 bytes apart from kTable, one per part in order.
    const size_t at = kTable + 24 * i;
    EXPECT_EQ(HexBytes(program, at, 3), "2F 75 00");
    EXPECT_EQ(HexBytes(program, at + 3, 9), cases[i].code_x_y);
    EXPECT_EQ(HexBytes(program, at + 12, 4), "00 00 64 00");
    EXPECT_EQ(HexBytes(program, at + 16, 8), std::string(cases[i].text) + " 7F 7F");
  }
  // The first slot after the six parts holds the filler.
  EXPECT_EQ(HexBytes(program, kTable + 24 * std::size(cases), 24), kFiller);
  ASSERT_EQ(Warnings().size(), 1u);
  // Only the 700 mm coordinate is warned about, while 90.5 degrees takes the code of 90 without a
  // warning.
  EXPECT_THAT(Warnings()[0], HasSubstr("coordinate"));
}

// The filler count follows the records written, so the table keeps its
// 1999 records when parts are left out.
TEST_F(ZevatechPM560Test, PartsLeftOutKeepTheTableLength) {
  // Only one record is written, since the second slot already holds filler. J1 is through-hole, X1
  // has feeder 0, and U1 is left out as well.
  AddParts({{"R1", "1k", "0603", 0, 0, 0, 1},
            {"J1", "CONN", "HDR3", 0, 0, 0, 2, true},
            {"U1", "NF", "SO8", 0, 0, 0, 3},
            {"X1", "1k", "0603", 0, 0, 0, 0}});
  const std::string program = Write();
  ASSERT_EQ(program.size(), 64798u);
  EXPECT_EQ(HexBytes(program, kTable + 24, 24), kFiller);
  EXPECT_EQ(HexBytes(program, kTable + 24 * 1998, 24), kFiller);
  // The table keeps its 1999 slots however many parts are left out, and the bytes after it begin
  // with 2F 75 00 00.
  EXPECT_EQ(HexBytes(program, kTable + 24 * 1999, 4), "2F 75 00 00");
}

TEST_F(ZevatechPM560Test, JobNameAndFiducials) {
  Form1->ComboBox5->SetText(ScratchFile("my board.pcb"));
  Fiducial1X = 3.5f;
  Fiducial1Y = -0.05f;
  const std::string program = Write();
  // The job name drops the blank but keeps its case, followed by a NUL.
  EXPECT_EQ(program.substr(0, 8), std::string("myboard") + '\0');
  // The first fiducial's 3.5 and -0.05 are written at 74 in the same four-byte form as a record's
  // X and Y.
  EXPECT_EQ(HexBytes(program, 74, 8), "5E 01 00 00 FB FF 00 00");
}

// A rotation the machine has no code for gets code 0, not the code of the
// part before it.
TEST_F(ZevatechPM560Test, RotationWithoutACode) {
  AddParts({{"R1", "1k", "0603", 0, 0, 90, 1}, {"R2", "1k", "0603", 0, 0, -90, 1}});
  const std::string program = Write();
  // R1 at 90 gets code 1, while R2 at -90 gets 0 and the only warning.
  EXPECT_EQ(static_cast<uint8_t>(program[kTable + 3]), 1);
  EXPECT_EQ(static_cast<uint8_t>(program[kTable + 24 + 3]), 0);
  EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("R2 is turned -90 degrees")));
}

}  // namespace
