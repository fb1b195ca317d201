// The MCS2 program's rows: units and rounding, the running sequence and
// the mark rows after it, the panel's block rows, texts that would break a
// quoted field, and the files it does not write.
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "machines/fuji/fuji_mcs2.h"
#include "machines/fuji/fuji_panel_fixture.h"
#include "model/text_file.h"
#include "outputs/output_test_support.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

class FujiMcs2Test : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    Form1->Edit2->SetText(ScratchFile("program.DAT"));
  }

  std::vector<std::string> ProgramLines() {
    WriteFujiMCS2(nullptr);
    std::vector<std::string> lines;
    const std::string file = ReadFile(ScratchFile("program.DAT"));
    LineReader reader(file);
    for (std::string line; reader.Next(line);) lines.push_back(line);
    return lines;
  }

  // The rows of one section: the lines after its second rule line, up to
  // the line that closes it.
  std::vector<std::string> SectionRows(const std::string& title) {
    const std::vector<std::string> lines = ProgramLines();
    std::vector<std::string> rows;
    size_t at = 0;
    while (at < lines.size() && lines[at] != title) ++at;
    at += 4;
    for (; at < lines.size() && lines[at] != ")"; ++at) rows.push_back(lines[at]);
    return rows;
  }

  static std::string PlacementRow(int sequence, int device, const std::string& xyq, const std::string& designator) {
    return "( " + std::to_string(sequence) + " 1 \"D\" " + std::to_string(device) + " " + xyq + " 0 0 \"" +
           designator + "\" \"\" \"\" \"\" \"\" 4 0 0 0 0 0 0 0 0 0 0 \"\" )";
  }

  long Warnings() {
    const auto log = LogLines();
    return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; });
  }
};

// Hundredths of a millimetre and sixtieths of a degree, to the nearest
// unit; what no 32-bit field holds is held at its limit, NaN written as 0.
TEST_F(FujiMcs2Test, PositionsAndTurnsToNearestUnits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float x, y, rotation;
    const char* xyq;
    long warnings;
  } cases[] = {
      {12.34f, 0.29f, 90, "1234 29 5400", 0},
      {-1.005f, 0.004f, -90, "-100 0 -5400", 0},
      {0.125f, -0.125f, 359.99f, "13 -13 21599", 0},
      {nan, 1e12f, -1e12f, "0 2147483647 -2147483648", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xyq);
    ComponentList.clear();
    FeederList.clear();
    Form1->Memo1->Lines.Clear();
    AddBoard({{"R1", "10k", "0805", c.x, c.y, 0, 0, 0, 0, "TOP", c.rotation, 1}});
    EXPECT_THAT(SectionRows("( Sequence_data"), Contains(PlacementRow(1, 0, c.xyq, "R1")));
    EXPECT_EQ(Warnings(), c.warnings);
  }
}

// Placements take 1..N in list order, whatever their feeders; the two
// fiducials and the bad mark follow as N+1..N+3, the bad mark's row closing
// the section.
TEST_F(FujiMcs2Test, SequenceNumbersRunOnIntoTheMarks) {
  std::vector<Placement> parts;
  for (int i = 1; i <= 12; ++i)
    parts.push_back({"R" + std::to_string(i), "10k", "0805", 1, 2, 0, 0, 0, 0, "TOP", 0, i <= 6 ? 1 : 2});
  parts.push_back({"J1", "CONN", "HDR3", 1, 1, 0, 0, 0, 0, "TOP", 0, 3, true});
  parts.push_back({"U1", "NF", "SO8", 1, 1, 0, 0, 0, 0, "TOP", 0, 4});
  parts.push_back({"X1", "16MHz", "HC49", 1, 1, 0, 0, 0, 0, "TOP", 0, 0});
  AddBoard(parts);
  Fiducial1X = Fiducial1Y = 5;
  Fiducial2X = 100.004f;
  Fiducial2Y = -2.5f;
  Form1->Edit29->SetText("30.00");
  Form1->Edit32->SetText("30.00");
  const std::vector<std::string> rows = SectionRows("( Sequence_data");
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0], PlacementRow(1, 0, "100 200 0", "R1"));
  EXPECT_EQ(rows[6], PlacementRow(7, 1, "100 200 0", "R7"));
  EXPECT_EQ(rows[11], PlacementRow(12, 1, "100 200 0", "R12"));
  EXPECT_EQ(rows[12], "( 13 1 \"F\"  13   500   500 0 0 0 \"FID\" \"\" \"\" \"\" \"\" 4 0 0 0 0 0 0 0 0 0 0 \"\" )");
  EXPECT_EQ(rows[13], "( 14 1 \"F\"  14 10000  -250 0 0 0 \"FID\" \"\" \"\" \"\" \"\" 4 0 0 0 0 0 0 0 0 0 0 \"\" )");
  EXPECT_EQ(rows[14], "( 15 1 \"B\"  15  3000  3000 0 0 0 \"BAD\" \"\" \"\" \"\" \"\" 4 0 0 0 0 0 0 0 0 0 0 \"\" ))");
  // Every feeder has its device, the ones of parts not placed too.
  EXPECT_EQ(SectionRows("( Device_data").size(), 4u);
}

TEST_F(FujiMcs2Test, NothingPlacedNumbersTheMarksFromOne) {
  AddBoard({{"J1", "CONN", "HDR3", 1, 1, 0, 0, 0, 0, "TOP", 0, 1, true}});
  const std::vector<std::string> rows = SectionRows("( Sequence_data");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[0], testing::StartsWith("( 1 1 \"F\"   1 "));
  EXPECT_THAT(rows[1], testing::StartsWith("( 2 1 \"F\"   2 "));
  EXPECT_THAT(rows[2], testing::StartsWith("( 3 1 \"B\"   3 "));
}

// One block row per board, rows outer; the gap alone steps from board to
// board, in micrometres.
TEST_F(FujiMcs2Test, PanelBlockRows) {
  const struct {
    const char *boards_x, *boards_y;
    std::vector<std::string> rows;
  } cases[] = {
      {"2", "1", {"( 1 10000 20000 0  )", "( 2 60000 20000 0  )"}},
      {"1", "2", {"( 1 10000 20000 0  )", "( 2 10000 45500 0  )"}},
      {"0", "3", {}},
      {"2", "0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.boards_x) + " x " + c.boards_y);
    Form1->Edit18->SetText(c.boards_x);
    Form1->Edit20->SetText(c.boards_y);
    Form1->Edit15->SetText("10");
    Form1->Edit16->SetText("20");
    Form1->Edit17->SetText("50");
    Form1->Edit19->SetText("25.5");
    EXPECT_EQ(SectionRows("( Multi_block_data"), c.rows);
  }
}

// The device row names the feeder's first part: its footprint as it
// stands, its value with blanks as "_"; devices count from 0.
TEST_F(FujiMcs2Test, DeviceRows) {
  AddBoard({{"C1", "10uF 16V", "C 0805", 1, 1, 0, 0, 0, 0, "TOP", 0, 1},
            {"C2", "other", "0603", 1, 1, 0, 0, 0, 0, "TOP", 0, 1},
            {"R 7", "1k", "0603", 1, 1, 0, 0, 0, 0, "TOP", 0, 9}});
  EXPECT_EQ(SectionRows("( Device_data"),
            (std::vector<std::string>{"( 0 0 0 0 0 0 \"C 0805\" \"10uF_16V\" 0 0 0 0 0 )",
                                      "( 8 0 0 0 0 0 \"0603\" \"1k\" 0 0 0 0 0 )"}));
  // The designator stays as it is in its sequence row, blank included.
  EXPECT_THAT(SectionRows("( Sequence_data"), Contains(PlacementRow(3, 8, "100 100 0", "R 7")));
  EXPECT_THAT(LogLines(), Contains("( 0 0 0 0 0 0 \"C 0805\" \"10uF_16V\" 0 0 0 0 0 )"));
  EXPECT_THAT(LogLines(), Contains(PlacementRow(1, 0, "100 100 0", "C1")));
}

// A double quote would end the text early: it becomes "_", with one
// warning for the part. A feeder emptied by a grid edit names nothing.
TEST_F(FujiMcs2Test, TextsThatWouldBreakTheirQuotes) {
  AddBoard({{"R\"1", "2\" tape", "0805", 1, 1, 0, 0, 0, 0, "TOP", 0, 1}});
  FeederList.emplace_back().FeederID = 2;
  const std::vector<std::string> devices = SectionRows("( Device_data");
  EXPECT_EQ(devices, (std::vector<std::string>{"( 0 0 0 0 0 0 \"0805\" \"2__tape\" 0 0 0 0 0 )",
                                               "( 1 0 0 0 0 0 \"\" \"\" 0 0 0 0 0 )"}));
  EXPECT_THAT(SectionRows("( Sequence_data"), Contains(PlacementRow(1, 0, "100 100 0", "R_1")));
  EXPECT_THAT(LogLines(), Contains(HasSubstr("feeder 2 feeds no component")));
}

TEST_F(FujiMcs2Test, ProgramThatCannotBeOpened) {
  AddBoard({{"R1", "10k", "0805", 1, 1, 0, 0, 0, 0, "TOP", 0, 1}});
  for (const std::string& path : {std::string(), ScratchFile("missing/program.DAT")}) {
    Form1->Memo1->Lines.Clear();
    Form1->Edit2->SetText(path);
    WriteFujiMCS2(nullptr);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_THAT(LogLines()[0], testing::StartsWith("cannot open file " + path));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
  }
}

}  // namespace

namespace {

class FujiMcs2FixtureTest : public FujiPanelTest {};

TEST_F(FujiMcs2FixtureTest, FixtureBoardFile) {
  AddFixtureOnPanel();
  Form1->Edit2->SetText(ScratchFile("program.DAT"));
  WriteFujiMCS2(nullptr);
  EXPECT_TRUE(SameLines(ReadFile(ScratchFile("program.DAT")), FujiGolden("fixture_mcs2.DAT")));
  const auto log = LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; }),
            0);
  EXPECT_EQ(log.front(), "generating Fuji MCS2 file...");
  EXPECT_EQ(log.size(), 1u + 4u + 3u);  // the device and placement rows as written
}

}  // namespace
