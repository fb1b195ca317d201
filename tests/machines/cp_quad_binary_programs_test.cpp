// The Samsung CP45 and CP40 and the Quad IVc binary programs side by side:
// their lengths, the fields the format tables spell out byte by byte, a
// file that cannot be opened, and boards no real design gives.
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "machines/hex_golden.h"
#include "machines/machine_test_support.h"
#include "machines/quad/quad_writer.h"
#include "machines/samsung/samsung_writers.h"
#include "model/c_format.h"
#include "outputs/panel_settings.h"

namespace {

using testing::StartsWith;
using Writer = void (*)(TStringGrid*);

// Where the CP45 blocks begin for F feeders, B boards and P placements.
struct Cp45Layout {
  size_t f, b, p;
  size_t PartRecords() const { return 94; }
  size_t PackageCommonRecords() const { return 94 + 56 * f + 44; }
  size_t ChipPackageRecords() const { return PackageCommonRecords() + 104 * f + 176; }
  size_t SetupBlocks() const { return ChipPackageRecords() + 346 * f + 416 + 16 * b + 294; }
  size_t TapeHeader() const { return SetupBlocks() + 124 + 1448; }
  size_t TapeEntries() const { return TapeHeader() + 68; }
  size_t PlacementHeader() const { return SetupBlocks() + 13312 + 92 * f; }
  size_t Placement(size_t k) const { return PlacementHeader() + 72 + 92 * k; }
};
// The same for the CP40 and the Quad IVc.
constexpr size_t Cp40BoardBlock(size_t f) { return 65 + 90 * f; }
constexpr size_t Cp40Placement(size_t f, size_t k) { return Cp40BoardBlock(f) + 590 + 128 * k; }
constexpr size_t Cp40SetupRecords(size_t f, size_t p) { return Cp40Placement(f, p) + 96; }
constexpr size_t QuadPlacement(size_t k) { return 1640 + 24 * k; }
constexpr size_t QuadFeeder(size_t p, size_t k) { return 1640 + 24 * p + 166 * k; }

class CpQuadBinaryTest : public MachineWriterTest {
 protected:
  void SetUp() override {
    MachineWriterTest::SetUp();
    SetPanel("1", "1", "50", "40", "2", "5", "1.5", "2.5");
  }
  void NewBoard(const std::vector<TestPart>& parts) {
    ComponentList.clear();
    FeederList.clear();
    Form1->Memo1->Lines.Clear();
    Form1->ComboBox5->SetText(InputPath());
    AddParts(parts);
  }
  static std::string Hex(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) text += Format("%02X ", static_cast<unsigned char>(c));
    return text;
  }
};

TEST_F(CpQuadBinaryTest, LengthsForEmptyListsAndTheReferenceBoard) {
  struct Case {
    const char* what;
    Writer write;
    bool reference;  // else no components, no feeders, no boards
    size_t length;
  };
  const Case cases[] = {
      {"CP45 empty", WriteSamsungCP45, false, 14408},
      {"CP45 reference", WriteSamsungCP45, true, 14408 + 598 * 4 + 16 * 6 + 92 * 3},
      {"CP40 empty", WriteSamsungCP40, false, 64175},
      {"CP40 reference", WriteSamsungCP40, true, 64175 + 170 * 4 + 128 * 3},
      {"Quad IVc empty", WriteQuadIVc, false, 14152},
      {"Quad IVc reference", WriteQuadIVc, true, 14152 + 24 * 3 + 166 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBoard({});
    SetPanel("0", "0", "50", "40", "2", "5", "1.5", "2.5");
    if (c.reference) AddReferenceBoard();
    c.write(nullptr);
    const std::string program = Output("program.POS");
    EXPECT_EQ(program.size(), c.length);
    if (c.write != WriteSamsungCP45) continue;
    // The machine set-up between the marks and the placements: 13312 + 92F.
    const Cp45Layout layout{c.reference ? 4u : 0u, c.reference ? 6u : 0u, c.reference ? 3u : 0u};
    EXPECT_EQ(program.substr(layout.SetupBlocks(), 17), "CDeviceFeederBase");
    EXPECT_EQ(program.substr(layout.PlacementHeader(), 9), "CPcbPlace");
  }
}

// The fields as the format tables give them, each on the smallest board
// that shows it (one board in the panel).
TEST_F(CpQuadBinaryTest, FieldVectors) {
  const std::vector<TestPart> kAtMinus1_5 = {{"R1", "10k", "0805", -1.5f, 0, 90, 1}};
  std::vector<TestPart> five_turns;
  for (float turn : {0.0f, 45.0f, 90.0f, 180.0f, 270.0f}) five_turns.push_back({"R1", "10k", "0805", 0, 0, turn, 1});
  std::vector<TestPart> feeders300;
  for (int id = 1; id <= 300; ++id) feeders300.push_back({"R" + std::to_string(id), "10k", "0805", 0, 0, 0, id});
  const std::vector<TestPart> kBlank = {{"R1", "10 K", "0805", 0, 0, 0, 1}};
  const Cp45Layout one{1, 1, 1};

  struct Case {
    const char* what;
    Writer write;
    std::vector<TestPart> parts;
    size_t offset;
    const char* bytes;
    std::function<void()> prepare = {};
  };
  const std::vector<Case> cases = {
      {"CP45 X -1.5 mm", WriteSamsungCP45, kAtMinus1_5, one.Placement(0) + 48, "24 FA FF FF"},
      {"CP40 X -1.5 mm, 24 bits", WriteSamsungCP40, kAtMinus1_5, Cp40Placement(1, 0) + 110, "24 FA FF 00"},
      {"CP40 rotation 90", WriteSamsungCP40, kAtMinus1_5, Cp40Placement(1, 0) + 122, "90 5F 01 00"},
      {"CP45 rotation 0", WriteSamsungCP45, five_turns, Cp45Layout{1, 1, 5}.Placement(0) + 60, "01 00 00 00"},
      {"CP45 rotation 45", WriteSamsungCP45, five_turns, Cp45Layout{1, 1, 5}.Placement(1) + 60, "C8 AF 00 00"},
      {"CP45 rotation 90", WriteSamsungCP45, five_turns, Cp45Layout{1, 1, 5}.Placement(2) + 60, "90 5F 01 00"},
      {"CP45 rotation 180", WriteSamsungCP45, five_turns, Cp45Layout{1, 1, 5}.Placement(3) + 60, "20 BF 02 00"},
      {"CP45 rotation 270", WriteSamsungCP45, five_turns, Cp45Layout{1, 1, 5}.Placement(4) + 60, "B1 1E 04 00"},
      {"Quad angle 89.9", WriteQuadIVc, {{"R1", "10k", "0805", 0, 0, 89.9f, 1}}, QuadPlacement(0) + 16, "1F C0"},
      {"Quad angle -90", WriteQuadIVc, {{"R1", "10k", "0805", 0, 0, -90, 1}}, QuadPlacement(0) + 16, "DF E4"},
      {"Quad feeder 300", WriteQuadIVc, {{"R1", "10k", "0805", 0, 0, 0, 300}}, QuadPlacement(0) + 18, "2B"},
      {"Quad used 300", WriteQuadIVc, kAtMinus1_5, QuadFeeder(1, 0) + 58, "2C",
       [] { FeederList.front().Used = 300; }},
      {"Quad designator R 12", WriteQuadIVc, {{"R 12", "10k", "0805", 0, 0, 0, 1}}, QuadPlacement(0),
       "52 31 32 00 00 00 02 00"},
      {"CP40 job name of my board.pcb", WriteSamsungCP40, kAtMinus1_5, Cp40BoardBlock(1),
       "6D 79 5F 62 6F 61 72 64 00", [this] { Form1->ComboBox5->SetText(ScratchFile("my board.pcb")); }},
      {"CP40 R1 over its template", WriteSamsungCP40, kAtMinus1_5, Cp40Placement(1, 0) + 58,
       "52 31 00 00 00 00 00 00 00 00 57 15 57 15 FF FF 80 93 94 0F 00 00"},
      {"CP40 10K over DM74LS245WM[SO-G", WriteSamsungCP40, {{"R1", "10K", "0805", 0, 0, 0, 1}},
       Cp40SetupRecords(1, 1), "31 30 4B 00 4C 53 32 34 35 57 4D 5B 53 4F 2D 47"},
      {"CP45 10 K in the part record", WriteSamsungCP45, kBlank, one.PartRecords(), "31 30 4B 00"},
      {"CP45 10 K in the package record", WriteSamsungCP45, kBlank, one.PackageCommonRecords(), "31 30 4B 00"},
      {"CP45 10 K in the chip package", WriteSamsungCP45, kBlank, one.ChipPackageRecords(), "31 30 4B 00"},
      {"CP45 10 K in the tape entry", WriteSamsungCP45, kBlank, one.TapeEntries() + 36, "31 30 4B 00"},
      {"CP45 feeder 1 in the tape entry", WriteSamsungCP45, kBlank, one.TapeEntries() + 20, "01 00"},
      {"CP45 300 feeders in the tape header", WriteSamsungCP45, feeders300, Cp45Layout{300, 1, 300}.TapeHeader() + 40,
       "2C 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBoard(c.parts);
    if (c.prepare) c.prepare();
    c.write(nullptr);
    const std::string expected = ParseHexGolden(c.bytes);
    const std::string program = Output("program.POS");
    ASSERT_GE(program.size(), c.offset + expected.size());
    EXPECT_EQ(Hex(program.substr(c.offset, expected.size())), Hex(expected));
  }
}

TEST_F(CpQuadBinaryTest, QuadLogsTheDesignatorWithoutBlanks) {
  NewBoard({{"R 12", "10k", "0805", 0, 0, 0, 1}});
  WriteQuadIVc(nullptr);
  EXPECT_EQ(LogLines().back(), "R12");
}

// The CP45's two walks over the feeders beside the placements: the same
// blank-free part name in the three part sections and the tape entry.
TEST_F(CpQuadBinaryTest, Cp45TapeNameMatchesThePartSections) {
  NewBoard({{"R1", "10 K", "0805", 0, 0, 0, 1}});
  WriteSamsungCP45(nullptr);
  const std::string program = Output("program.POS");
  const Cp45Layout one{1, 1, 1};
  for (size_t at : {one.PartRecords(), one.PackageCommonRecords(), one.ChipPackageRecords(), one.TapeEntries() + 36})
    EXPECT_EQ(program.substr(at, 32), std::string("10K") + std::string(29, '\0')) << at;
  EXPECT_EQ(program.substr(one.Placement(0) + 16, 5), std::string("10 K\0", 5));  // the placement keeps its text
}

TEST_F(CpQuadBinaryTest, OutputThatCannotBeOpened) {
  for (Writer write : {WriteSamsungCP45, WriteSamsungCP40, WriteQuadIVc}) {
    for (const std::string& path : {std::string(), ScratchFile("missing/program.DAT")}) {
      SCOPED_TRACE(path);
      NewBoard({});
      AddReferenceBoard();
      Form1->Edit2->SetText(path);
      PanelSettings.PCBOriginX = 77;
      PanelSettings.Board1OriginX = 78;
      write(nullptr);
      ASSERT_EQ(LogLines().size(), 1u);
      EXPECT_THAT(LogLines()[0], StartsWith("cannot open file " + path));
      EXPECT_FALSE(Exists("missing"));
      EXPECT_EQ(PanelSettings.PCBOriginX, 77.0f);
      EXPECT_EQ(PanelSettings.Board1OriginX, 78.0f);
    }
  }
}

// 300-character texts, NaN and 1e12 mm, a feeder above 255 and one without
// components, a panel of a million boards: every file keeps its length
// rule, cut texts and held numbers, each warning logged once.
TEST_F(CpQuadBinaryTest, BoardsNoDesignGives) {
  struct Case {
    const char* what;
    Writer write;
    size_t length;  // 3 feeders, 2 placements, the walk's 100,000 boards
  };
  const Case cases[] = {
      {"CP45", WriteSamsungCP45, 14408 + 598 * 3 + 16 * 100000 + 92 * 2},
      {"CP40", WriteSamsungCP40, 64175 + 170 * 3 + 128 * 2},
      {"Quad IVc", WriteQuadIVc, 14152 + 24 * 2 + 166 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBoard({});
    AddExtremeBoard();
    c.write(nullptr);
    EXPECT_EQ(Output("program.POS").size(), c.length);
    std::set<std::string> warnings;
    for (const auto& line : LogLines())
      if (line.rfind("warning: ", 0) == 0) {
        EXPECT_TRUE(warnings.insert(line).second) << line;
      }
    EXPECT_THAT(LogLines(), testing::Contains(StartsWith("warning: a coordinate that is not a number")));
    EXPECT_THAT(LogLines(), testing::Contains(StartsWith("warning: feeder 2147483647 feeds no component")));
    // The Samsung files hold feeder numbers in one byte; the Quad IVc only
    // those of placed parts, which are small here.
    if (c.write != WriteQuadIVc) {
      EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("too large for its")));
    }
  }
}

}  // namespace
