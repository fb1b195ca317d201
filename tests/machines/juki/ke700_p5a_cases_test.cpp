// The cases the KE700-series and P5A formats give by example, one table,
// and the P5A capacity warnings.
#include <gmock/gmock.h>

#include <functional>

#include "juki_test_support.h"
#include "machines/juki/juki_writers.h"
#include "machines/record_builder.h"
#include "machines/zevatech/zevatech_570_writer.h"
#include "model/c_format.h"

namespace {

class KE700P5ACasesTest : public JukiWriterTest {
 protected:
  // Resets the global lists and the log and restores both paths, since single cases point
  // ComboBox5 or Edit2 elsewhere.
  void FreshBoard() {
    ComponentList.clear();
    FeederList.clear();
    Form1->Memo1->Lines.Clear();
    Form1->ComboBox5->SetText(InputPath());
    Form1->Edit2->SetText(ProgramPath());
  }
  // rfind at position 0 makes this a prefix test.
  std::vector<std::string> Lines(const std::string& start) {
    std::vector<std::string> lines;
    for (const auto& line : LogLines())
      if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
  }
};

TEST_F(KE700P5ACasesTest, FormatExamples) {
  // Builds a board filler that captures the part by value, so it outlives the temporary TestPart
  // passed in.
  const auto one_part = [this](const TestPart& part) { return [this, part] { AddParts({part}); }; };
  const auto feeders_51 = [this] { AddManyParts(51, 51); };
  const auto ke750 = [] { WriteJukiKE750(nullptr, "750"); };
  const auto ke710 = [] { WriteJukiKE710(nullptr, "710"); };
  const auto ke730 = [] { WriteJukiKE730(nullptr, "730"); };
  const auto ke740 = [] { WriteJukiKE740(nullptr); };
  const auto kp620 = [] { WriteJukiKP620(nullptr); };
  const auto z570 = [] { WriteZevatech570(nullptr); };
  // The input file name holds a blank, which the job-text cases expect to be dropped.
  const auto my_board = [this] {
    const std::string input = ScratchFile("my board.pcb");
    WriteFile(input, "|RECORD=Board|FILENAME=my board.pcb\n");
    Form1->ComboBox5->SetText(input);
  };
  struct Case {
    const char* what;
    std::function<void()> board, write;
    size_t at;
    const char* bytes;  // in the format tables' notation
  };
  // Each case's at is computed from its format's layout. For example, KE750 feeder 50 is at 4528 +
  // 216 × 49 + 55 = 15167.
  const Case cases[] = {
      // A = 24 x 51 + 3304 = 4528; the slot is byte 55 of a 216-byte record.
      {"KE750 feeder 50 slot", feeders_51, ke750, 4528 + 216 * 49 + 55, "31"},
      {"KE750 feeder 51 slot", feeders_51, ke750, 4528 + 216 * 50 + 55, "56"},
      // P = 24 x 51 + 1656 = 2880; 166-byte records, no second bank.
      {"KE730 feeder 51 slot", feeders_51, ke730, 2880 + 166 * 50 + 55, "32"},
      {"KE730 U1 with n = 10", [this] { AddManyParts(10, 1); }, ke730, 70, "40 48"},
      {"KE740 U1 with n = 10", [this] { AddManyParts(10, 1); }, ke740, 70, "18 5E"},
      {"KE710 job text", my_board, ke710, 0, "\"MYBOARD\" 20 ×12 00"},
      {"KE710 job text again", my_board, ke710, 268, "\"MYBOARD\" 20 ×12 00"},
      {"KE710 part name", one_part({"R1", "10k", "0805", 0, 0, 0, 1}), ke710, 1628 + 24, "\"10K\" 20 ×17 00 \"0805\""},
      {"KE750 part name cut to 20", one_part({"R1", "ABCDEFGHIJKLMNOPQRSTUVWXY", "0805", 0, 0, 0, 1}), ke750,
       3304 + 24, "\"ABCDEFGHIJKLMNOPQRST\" 00 \"0805\""},
      {"KE750 angle -90", one_part({"R1", "1k", "0603", 0, 0, -90, 1}), ke750, 3304 + 16, "DF E4"},
      {"KE750 angle 90.7", one_part({"R1", "1k", "0603", 0, 0, 90.7f, 1}), ke750, 3304 + 16, "20 1C"},
      {"KP620 angle 90.7", one_part({"R1", "1k", "0603", 0, 0, 90.7f, 1}), kp620, 1460 + 15, "94 11"},
      {"570 angle -90", one_part({"R1", "1k", "0603", 0, 0, -90, 1}), z570, 1482 + 15, "6C EE"},
      {"KP620 designator with a blank", one_part({"R 12", "1k", "0603", 0, 0, 0, 1}), kp620, 1460,
       "52 31 32 00 00 00 02"},
      {"570 designator of 7", one_part({"R123456", "1k", "0603", 0, 0, 0, 1}), z570, 1482, "\"R123456\""},
      {"570 job from the program file", [this] { Form1->Edit2->SetText(ScratchFile("board7.P5A")); }, z570, 0,
       "\"board7\" 20 ×10"},
      // Ec = 1460 or 1482 + 22: the package name at 21 of the feeder record.
      {"KP620 package name", one_part({"U1", "lm358", "SOIC-16W-WIDE", 0, 0, 0, 1}), kp620, 1482,
       "\"LM358\" 00 ×16 \"SOIC-16W-WIDE\" 00 ×7"},
      {"570 package name cut to 10", one_part({"U1", "lm358", "SOIC-16W-WIDE", 0, 0, 0, 1}), z570, 1504,
       "\"LM358\" 00 ×16 \"SOIC-16W-W\" 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from an empty board, because a case changes the global lists and the form
    // paths.
    FreshBoard();
    c.board();
    c.write();
    // Reads the file named in Edit2 rather than a fixed name, because the 570 job case points
    // Edit2 at board7.P5A.
    const std::string program = ReadFile(Form1->Edit2->Text());
    const std::string expected = ConstantRow(c.bytes);
    // Stops the case if the file ends before the compared range does.
    ASSERT_GE(program.size(), c.at + expected.size());
    // Both sides go through HexBytes, so a mismatch prints as readable hex.
    EXPECT_EQ(HexBytes(program, c.at, expected.size()), HexBytes(expected, 0, expected.size()));
  }
}

// The machine holds 140 feeders and 2000 components: beyond them each
// program warns once and is written whole, its counts those of the
// records written.
TEST_F(KE700P5ACasesTest, CapacityWarnings) {
  struct Writer {
    const char* name;
    void (*write)(TStringGrid*);
    size_t fixed, component, feeder;
    const char* too_many_components;
  };
  // The expected length is fixed + component × components + feeder × feeders. The 570's component
  // warning has two blanks after "generated".
  const Writer writers[] = {
      {"KP620", WriteJukiKP620, 17016, 22, 99, "generated file > 2000 components which is to many for the machine"},
      {"570", WriteZevatech570, 18874, 22, 101,
       "generated  file > 2000 components which is to many for the machine"},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    FreshBoard();
    AddManyParts(141, 141);
    w.write(nullptr);
    // With 141 parts on 141 feeders, the KP620 file is 17016 + 141 × (22 + 99) = 34077 bytes, so
    // the file is whole despite the feeder warning.
    EXPECT_EQ(ReadFile(ProgramPath()).size(), w.fixed + 141 * (w.component + w.feeder));
    EXPECT_THAT(Lines("generated "), testing::ElementsAre("generated file > 140 feeders which is to many for the machine"));

    // 2001 parts, one of them through-hole: 2000 records, no warning.
    FreshBoard();
    // 100 feeders stay below the feeder limit, so only the component count can raise a warning
    // here.
    AddManyParts(2001, 100);
    ComponentList.back().is_throughhole = true;
    w.write(nullptr);
    EXPECT_TRUE(Lines("generated ").empty());
    FreshBoard();
    AddManyParts(2001, 100);
    w.write(nullptr);
    EXPECT_THAT(Lines("generated "), testing::ElementsAre(w.too_many_components));
    // For the KP620 this is 17016 + 2001 × 22 + 100 × 99 = 70938 bytes, which counts all 2001
    // component records.
    EXPECT_EQ(ReadFile(ProgramPath()).size(), w.fixed + 2001 * w.component + 100 * w.feeder);
  }
}

// At full capacity the later offsets pass 16 bits: their low bits are
// written, with one warning for the run.
TEST_F(KE700P5ACasesTest, OffsetsBeyondSixteenBitsKeepTheirLowBits) {
  AddManyParts(2000, 140);
  WriteJukiKP620(nullptr);
  const std::string program = ReadFile(ProgramPath());
  // Ef = 1460 + 22 x 2000 + 99 x 140 = 59320; Ef + 11974 = 71294 = 65536 + 5758.
  EXPECT_EQ(HexBytes(program, 38 + 7 * 8, 4), "7E 16 00 00");
  // The second copy of the offset holds the same two low bytes with the high byte first.
  EXPECT_EQ(HexBytes(program, 231 + 14, 2), "16 7E");
  EXPECT_EQ(Lines("warning: ").size(), 1u);
  // Exactly 2000 components and 140 feeders are at capacity, not beyond it, so no capacity line
  // appears.
  EXPECT_TRUE(Lines("generated ").empty());
}

}  // namespace
