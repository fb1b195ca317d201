// Real Eagle 4 and 5 binary boards. No tool at hand reads them, so the
// checks are what the files plainly hold: one component per element record,
// the mirrored elements on the bottom, right angles only, unique
// designators, every part with its package, texts without control bytes,
// and the outline's size with every part inside it (or at its edge).
#include <algorithm>
#include <map>
#include <set>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "protel_test_support.h"
#include "test_support.h"

namespace {

struct BinaryBoard {
  const char* file;  // in tests/data/eagle/binary
  int components;
  int bottom;
  float size_x, size_y;
};

void PrintTo(const BinaryBoard& board, std::ostream* out) { *out << board.file; }

class EagleBinaryRealBoardTest : public BoardTest, public testing::WithParamInterface<BinaryBoard> {
 protected:
  std::string ReadBoard(const std::string& file) {
    const std::string bytes = ReadFile(TestDataPath("eagle/binary/" + file));
    EXPECT_FALSE(bytes.empty()) << file;
    const std::string input = ScratchFile(file);
    WriteFile(input, bytes);
    Form1->ComboBox5->SetText(input);
    StartReadOutcome();
    ReadEagleBRD(bytes);
    return input;
  }
};

bool HasControlByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

TEST_P(EagleBinaryRealBoardTest, ReadsEveryElementPlausibly) {
  const BinaryBoard& board = GetParam();
  ReadBoard(board.file);
  EXPECT_FALSE(ReadFailed());
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("long names"), std::string::npos) << line;
    EXPECT_EQ(line.find("holds no package"), std::string::npos) << line;
  }
  ASSERT_EQ(static_cast<int>(ComponentList.size()), board.components);

  int bottom = 0;
  std::set<std::string> designators;
  for (const T_Component& c : ComponentList) {
    SCOPED_TRACE(c.Designator);
    EXPECT_FALSE(c.Designator.empty());
    EXPECT_TRUE(designators.insert(c.Designator).second) << "twice";
    EXPECT_FALSE(c.Pattern.empty());
    for (const std::string* text : {&c.Designator, &c.Comment, &c.Pattern}) EXPECT_FALSE(HasControlByte(*text)) << *text;
    EXPECT_TRUE(c.Rotation == 0 || c.Rotation == 90 || c.Rotation == 180 || c.Rotation == 270) << c.Rotation;
    EXPECT_EQ(c.is_top, !c.Mirrored);
    EXPECT_EQ(c.Layer, c.is_top ? "TOP" : "BOTTOM");
    if (!c.is_top) ++bottom;
  }
  EXPECT_EQ(bottom, board.bottom);

  EXPECT_NEAR(PanelSettings.BoardSizeX, board.size_x, 0.01);
  EXPECT_NEAR(PanelSettings.BoardSizeY, board.size_y, 0.01);
  ASSERT_FALSE(CornerList.empty());
  float x_min = CornerList.front().X, x_max = x_min, y_min = CornerList.front().Y, y_max = y_min;
  for (const T_Corner& corner : CornerList) {
    x_min = std::min(x_min, corner.X), x_max = std::max(x_max, corner.X);
    y_min = std::min(y_min, corner.Y), y_max = std::max(y_max, corner.Y);
  }
  for (const T_Component& c : ComponentList) {
    EXPECT_GE(c.MidX, x_min - 5) << c.Designator;
    EXPECT_LE(c.MidX, x_max + 5) << c.Designator;
    EXPECT_GE(c.MidY, y_min - 5) << c.Designator;
    EXPECT_LE(c.MidY, y_max + 5) << c.Designator;
  }
  EXPECT_FALSE(PadList.empty());
}

// PROCESS reads the board and writes its outputs; the ".PIG" listing stays
// beside the board and ".TST" becomes the run's component dump.
TEST_P(EagleBinaryRealBoardTest, GoesThroughProcess) {
  const BinaryBoard& board = GetParam();
  ProcessCopyOf(std::string("eagle/binary/") + board.file, board.file);
  const std::string input = ScratchFile(board.file);
  const std::vector<std::string> log = LogLines();
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("not available yet"), std::string::npos) << line;
    EXPECT_EQ(line.find("no outputs"), std::string::npos) << line;
  }
  EXPECT_TRUE(HasLine(log, "You are better off using Eagle XML BRD file..."));
  EXPECT_FALSE(ReadFailed());
  const std::string base = input.substr(0, input.rfind('.'));
  EXPECT_NE(ReadFile(base + ".PIG").find("<component="), std::string::npos);
  EXPECT_EQ(ReadFile(base + ".TST").find("<?xml"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EagleBinaryBoards, EagleBinaryRealBoardTest,
    testing::Values(BinaryBoard{"Adafruit_BMP085.brd", 18, 1, 20.32f, 20.32f},          // Eagle 5.1
                    BinaryBoard{"DUINOMITE-MEGA_Rev_C.brd", 162, 0, 123.0f, 91.0f},     // 4.16, outline in a part
                    BinaryBoard{"DuinoMite-Mini_Rev_C.brd", 90, 5, 64.77f, 51.435f},    // 4.16
                    BinaryBoard{"DuinoMite_Rev_C.brd", 128, 8, 68.58f, 59.69f},         // 4.16, outline in a part
                    BinaryBoard{"ubertooth-zero.brd", 67, 8, 63.246f, 30.47f}),          // 5.9
    [](const testing::TestParamInfo<BinaryBoard>& info) {
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

using EagleBinaryBoardTest = BoardTest;

// Long texts come from the table in the order their records use them.
TEST_F(EagleBinaryBoardTest, LongValuesAndDesignatorsComeFromTheTable) {
  const std::string bytes = ReadFile(TestDataPath("eagle/binary/DuinoMite_Rev_C.brd"));
  Form1->ComboBox5->SetText(ScratchFile("DuinoMite_Rev_C.brd"));
  ReadEagleBRD(bytes);
  std::map<std::string, std::string> values;
  for (const T_Component& c : ComponentList) values[c.Designator] = c.Comment;
  EXPECT_EQ(values["C16"], "CE 100uF/35V/6.3x11mm/RM2.5");
  EXPECT_EQ(values["D2"], "1N4148/mini-melf");
  EXPECT_EQ(values.count("VR1(3.3V)"), 1u);
  EXPECT_EQ(values["VR1(3.3V)"], "MCP1700T-3302E/MB");
}

// DuinoMite_Rev_C.brd with its first outline wire-arc (byte 0x6AC8, a 45
// degree rounded corner) made a quarter circle from (31.75, 15.0221) to
// (34.29, 12.4821) around (34.29, 15.0221): a chord at exactly 45 degrees,
// its centre's y 15.0221 in the fourth bytes as the boards' own such arcs
// hold it. The board keeps its 68.58 by 59.69 mm and every part its place
// (taken as x, the arc would be a near-full circle: 74.828 by 62.782 mm,
// every component shifted by 3.09 mm).
TEST_F(EagleBinaryBoardTest, OutlineArcOnAFortyFiveDegreeChordKeepsTheBoard) {
  const std::string real = ReadFile(TestDataPath("eagle/binary/DuinoMite_Rev_C.brd"));
  constexpr size_t kFirstOutlineArc = 0x6AC8;
  const std::string corner(
      "\x22\x00\x30\x14\x3c\xd8\x04\x74\xcd\x4a\x02\x3b\x4b\xf5\x04\x05\xa5\x04\x02\x00\xf6\x04\x20\x81", 24);
  // The second end (34.29, 12.4821) at 12 and 16, the centre's y (15.0221
  // mm, 0x024ACD) in bytes 7, 11 and 15.
  const std::string quarter(
      "\x22\x00\x30\x14\x3c\xd8\x04\xcd\xcd\x4a\x02\x4a\x74\x3b\x05\x02\x95\xe7\x01\x00\xf6\x04\x20\x81", 24);
  ASSERT_EQ(real.substr(kFirstOutlineArc, 24), corner);
  std::string tied = real;
  tied.replace(kFirstOutlineArc, 24, quarter);
  Form1->ComboBox5->SetText(ScratchFile("DuinoMite_Rev_C.brd"));
  ReadEagleBRD(real);
  std::map<std::string, std::pair<float, float>> places;
  for (const T_Component& c : ComponentList) places[c.Designator] = {c.MidX, c.MidY};

  Form1->ComboBox5->SetText(ScratchFile("DuinoMite_Rev_C_tie.brd"));
  ReadEagleBRD(tied);
  EXPECT_NEAR(PanelSettings.BoardSizeX, 68.58, 0.001);
  EXPECT_NEAR(PanelSettings.BoardSizeY, 59.69, 0.001);
  ASSERT_EQ(ComponentList.size(), places.size());
  for (const T_Component& c : ComponentList) {
    SCOPED_TRACE(c.Designator);
    EXPECT_FLOAT_EQ(c.MidX, places[c.Designator].first);
    EXPECT_FLOAT_EQ(c.MidY, places[c.Designator].second);
  }
}

// The Eagle schematic of the same design is no board: PROCESS refuses it,
// and the reader itself ends in one line.
TEST_F(EagleBinaryBoardTest, SchematicIsNoBoard) {
  const std::string bytes = ReadFile(TestDataPath("eagle/binary/ubertooth-zero.sch"));
  const std::string input = ScratchFile("ubertooth-zero.sch");
  WriteFile(input, bytes);
  Form1->ComboBox5->SetText(input);
  Form1->Edit2->SetText(ScratchFile("out.PRG"));
  Form1->Edit4->SetText(ScratchFile("out.PIK"));
  Form1->Edit5->SetText(ScratchFile("out.BOM"));
  Form1->Edit6->SetText(ScratchFile("out.CSV"));
  Form1->BitBtn1->Click();
  EXPECT_TRUE(HasLine(LogLines(), "Wrong file..we can't process this"));

  Form1->Memo1->Lines.Clear();
  StartReadOutcome();
  ReadEagleBRD(bytes);
  EXPECT_TRUE(ReadFailed());
  EXPECT_EQ(LogLines().back(), "This Eagle file has no end-of-layers record: it holds no board");
  EXPECT_TRUE(ComponentList.empty());
}

}  // namespace
