// Real KiCad legacy boards (Version 1 in 0.0001 inch, Version 2 in mm)
// against the positions KiCad's own reader gives for them
// (<board>.positions.csv beside each board in the shared test data).
#include <filesystem>
#include <map>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "positions_oracle.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

struct LegacyBoard {
  const char* file;  // in kicad-legacy-brd/
  int components;
  int bottom;  // components on the bottom side
};

void PrintTo(const LegacyBoard& board, std::ostream* out) { *out << board.file; }

class KicadLegacyRealBoardTest : public BoardTest, public testing::WithParamInterface<LegacyBoard> {};

TEST_P(KicadLegacyRealBoardTest, EveryComponentWhereKicadPutsIt) {
  const LegacyBoard& board = GetParam();
  const std::string path = TestDataPath(std::string("kicad/legacy/real/") + board.file);
  const std::string bytes = ReadFile(path);
  Form1->ComboBox5->SetText(ScratchFile(board.file));
  ReadKicadBRD(bytes);
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("Unexpected"), std::string::npos) << line;
    EXPECT_EQ(line.find("ends early"), std::string::npos) << line;
  }
  EXPECT_EQ(static_cast<int>(ComponentList.size()), board.components);
  int bottom = 0;
  for (const T_Component& c : ComponentList) bottom += !c.is_top;
  EXPECT_EQ(bottom, board.bottom);
  ExpectComponentsAtOraclePositions(ReadPositionsOracle(path + ".positions.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, KicadLegacyRealBoardTest,
    testing::Values(LegacyBoard{"endive.brd", 16, 1}, LegacyBoard{"pogoprog.brd", 19, 1},
                    LegacyBoard{"broccoli.brd", 87, 0}, LegacyBoard{"lollipop.brd", 130, 0},
                    LegacyBoard{"ubertooth-one.brd", 93, 18},
                    LegacyBoard{"jawbreaker.brd", 371, 0},   // Version 2, mm
                    LegacyBoard{"MYRIAD_RF.brd", 984, 131}),  // Version 2, CR LF, UTF-8 header
    [](const testing::TestParamInfo<LegacyBoard>& info) { return TestNameFrom(info.param.file); });

// Every board against KiCad's own outline box (outline-boxes.csv): its size
// and each part's place from the box's lower-left corner. Before, an outline
// arc added its centre to the corners, and a notch whose centre lies off
// the edge widened the board and moved every part by as much.
class KicadLegacyOutlineBoxTest : public BoardTest {};

TEST_F(KicadLegacyOutlineBoxTest, EveryBoardOnKicadsOutlineBox) {
  const auto boxes = ReadOutlineBoxes(TestDataPath("kicad/legacy/real/outline-boxes.csv"));
  ASSERT_EQ(boxes.size(), 6u);
  for (const auto& [file, box] : boxes) {
    SCOPED_TRACE(file);
    ClearBoardLists();
    const std::string path = TestDataPath("kicad/legacy/real/" + file);
    Form1->ComboBox5->SetText(ScratchFile(file));
    ReadKicadBRD(ReadFile(path));
    ExpectBoardOnOutlineBox(box, ReadPositionsOracle(path + ".positions.csv"));
  }
}

}  // namespace
