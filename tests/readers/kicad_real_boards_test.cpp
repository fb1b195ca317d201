// Real boards from KiCad 3 to 8 against the positions KiCad's own reader
// gives for them (<board>.positions.csv beside each board).
#include <cmath>
#include <map>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "positions_oracle.h"
#include "test_support.h"

namespace {

struct RealBoard {
  const char* file;  // in tests/data/kicad
  int components;  // components the reader keeps (empty references dropped)
};

void PrintTo(const RealBoard& board, std::ostream* out) { *out << board.file; }

class KicadRealBoardTest : public BoardTest, public testing::WithParamInterface<RealBoard> {};

TEST_P(KicadRealBoardTest, EveryComponentWhereKicadPutsIt) {
  const RealBoard& board = GetParam();
  const std::string path = TestDataPath(std::string("kicad/") + board.file);
  std::string bytes = ReadFile(path);
  ASSERT_FALSE(bytes.empty()) << path;
  Form1->ComboBox5->SetText(ScratchFile(board.file));
  ReadKicadPCB(bytes);
  // Every polygon of a saved board closes, however its points are spread.
  for (const std::string& line : LogLines()) EXPECT_NE(line.rfind("Error in $POLYGON", 0), 0u) << line;

  // The same move as the reader's: outline's left edge to X 0, its lowest
  // point (Y up) to Y 0.
  ASSERT_FALSE(CornerList.empty());
  float x_min = CornerList.front().X, y_max_down = CornerList.front().Y;
  for (const T_Corner& c : CornerList) {
    x_min = std::min(x_min, c.X);
    y_max_down = std::max(y_max_down, c.Y);
  }
  std::map<std::string, OraclePart> oracle = ReadPositionsOracle(path + ".positions.csv");
  ASSERT_FALSE(oracle.empty());
  EXPECT_EQ(static_cast<int>(ComponentList.size()), board.components);
  std::map<std::string, const T_Component*> read;
  for (const T_Component& c : ComponentList) read[c.Designator] = &c;
  for (const auto& [ref, part] : oracle) {
    SCOPED_TRACE(ref);
    auto found = read.find(ref);
    ASSERT_NE(found, read.end());
    const T_Component& c = *found->second;
    EXPECT_NEAR(c.MidX, part.x - x_min, 0.01);
    EXPECT_NEAR(c.MidY, y_max_down - part.y, 0.01);
    double turn = std::fmod(std::fmod(c.Rotation - part.rotation, 360.0) + 360.0, 360.0);
    EXPECT_LT(std::min(turn, 360.0 - turn), 0.1) << c.Rotation << " vs " << part.rotation;
    EXPECT_EQ(c.is_top, !part.bottom);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FormatVersions, KicadRealBoardTest,
    testing::Values(RealBoard{"paracard-template.kicad_pcb", 8},        // version 3 (2014)
                    RealBoard{"tomu.kicad_pcb", 17},                    // KiCad 4
                    RealBoard{"TuxCon_Kitty_Rev_A.kicad_pcb", 24},      // 2017-09-22 interim
                    RealBoard{"LNA915.kicad_pcb", 25},                  // KiCad 5
                    RealBoard{"bms-c1_kicad6.kicad_pcb", 207},         // KiCad 6
                    RealBoard{"ESP32-C6-DevKit-Lipo_Rev_A.kicad_pcb", 83},  // KiCad 7
                    RealBoard{"bms-c1_kicad8.kicad_pcb", 209},         // KiCad 8
                    RealBoard{"bb-ch340t_RevA.kicad_pcb", 19},         // KiCad 4, empty references
                    RealBoard{"fomu-pvt.kicad_pcb", 55},
                    RealBoard{"RP2040-PICO-PC_rev_D.kicad_pcb", 72},
                    RealBoard{"ICE40-1KEVB_Rev_A.kicad_pcb", 75},
                    RealBoard{"throwing-star.kicad_pcb", 7},
                    RealBoard{"toorcamp2018badge.kicad_pcb", 36}),
    [](const testing::TestParamInfo<RealBoard>& info) {
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
