// Real boards from KiCad 3 to 8 against the positions KiCad's own reader
// gives for them (<board>.positions.csv beside each board) and, where KiCad
// 6 loads the board, against the position of each footprint's pad "1"
// (<board>.pad1.csv).
#include <algorithm>
#include <cmath>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "csv_fixture.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "positions_oracle.h"
#include "test_support.h"

namespace {

struct RealBoard {
  const char* file;  // in tests/data/kicad
  int components;  // components the reader keeps (empty references dropped)
  bool pad1 = true;  // <file>.pad1.csv is there
};

void PrintTo(const RealBoard& board, std::ostream* out) { *out << board.file; }

// Ref -> pad "1" of each footprint with that reference, in file order (Y
// down, as in the file).
std::map<std::string, std::vector<std::pair<float, float>>> ReadPadOneOracle(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  std::map<std::string, std::vector<std::pair<float, float>>> pads;
  while (std::getline(in, line)) {
    std::vector<std::string> f = SplitCsvLine(line);
    // Footprints without a pad "1", or whose reference says nothing about
    // one component (see ReadOracle), are left out.
    if (f.size() < 5 || f[3].empty() || f[0].empty() || f[0] == "REF**") continue;
    pads[f[0]].emplace_back(std::stof(f[3]), std::stof(f[4]));
  }
  return pads;
}

class KicadRealBoardTest : public BoardTest, public testing::WithParamInterface<RealBoard> {};

TEST_P(KicadRealBoardTest, EveryComponentWhereKicadPutsIt) {
  const RealBoard& board = GetParam();
  const std::string path = TestDataPath(std::string("kicad/") + board.file);
  std::string bytes = ReadFile(path);
  ASSERT_FALSE(bytes.empty()) << path;
  Form1->ComboBox5->SetText(ScratchFile(board.file));
  ReadKicadPCB(bytes);
  // A board KiCad saved holds nothing the reader must complain about.
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("Error in"), std::string::npos) << line;
    EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
  }

  std::map<std::string, OraclePart> oracle = ReadPositionsOracle(path + ".positions.csv");
  EXPECT_EQ(static_cast<int>(ComponentList.size()), board.components);
  ExpectComponentsAtOraclePositions(oracle);

  // Pad "1" of every footprint that has one, after the same move.
  if (!board.pad1) return;
  float x_min, y_max_down;
  KicadOutlineMove(x_min, y_max_down);
  auto pads = ReadPadOneOracle(path + ".pad1.csv");
  ASSERT_FALSE(pads.empty());
  std::map<std::string, size_t> seen;
  int compared = 0;
  for (const T_Component& c : ComponentList) {
    auto found = pads.find(c.Designator);
    size_t index = seen[c.Designator]++;
    if (found == pads.end() || index >= found->second.size()) continue;
    SCOPED_TRACE(c.Designator);
    EXPECT_NEAR(c.PadX, found->second[index].first - x_min, 0.02);
    EXPECT_NEAR(c.PadY, y_max_down - found->second[index].second, 0.02);
    ++compared;
  }
  size_t expected = 0;
  for (const auto& [ref, list] : pads) expected += list.size();
  EXPECT_EQ(static_cast<size_t>(compared), expected);
}

INSTANTIATE_TEST_SUITE_P(
    FormatVersions, KicadRealBoardTest,
    testing::Values(RealBoard{"paracard-template.kicad_pcb", 8},        // version 3 (2014)
                    RealBoard{"tomu.kicad_pcb", 17},                    // KiCad 4
                    RealBoard{"TuxCon_Kitty_Rev_A.kicad_pcb", 24},      // 2017-09-22 interim
                    RealBoard{"LNA915.kicad_pcb", 25},                  // KiCad 5
                    RealBoard{"bms-c1_kicad6.kicad_pcb", 207},         // KiCad 6
                    RealBoard{"ESP32-C6-DevKit-Lipo_Rev_A.kicad_pcb", 83, false},  // KiCad 7
                    RealBoard{"tinytapeout-demo_kicad7.kicad_pcb", 156, false},  // KiCad 7
                    RealBoard{"bms-c1_kicad8.kicad_pcb", 209, false},         // KiCad 8
                    RealBoard{"bb-ch340t_RevA.kicad_pcb", 19},         // KiCad 4, empty references
                    RealBoard{"fomu-pvt.kicad_pcb", 55},
                    RealBoard{"RP2040-PICO-PC_rev_D.kicad_pcb", 72},
                    RealBoard{"ICE40-1KEVB_Rev_A.kicad_pcb", 75},
                    RealBoard{"throwing-star.kicad_pcb", 7},
                    RealBoard{"toorcamp2018badge.kicad_pcb", 36},
                    RealBoard{"ferris_base_5.1.6.kicad_pcb", 98, false}),  // KiCad 5, arcs centred off the board
    [](const testing::TestParamInfo<RealBoard>& info) {
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Every board against KiCad's own outline box (outline-boxes.csv): its size
// and each part's place from the box's lower-left corner. Before, an
// outline arc added its centre to the corners: ferris_base_5.1.6, whose
// lower edge is an arc of radius 282 mm centred far below the board, came
// out almost four times its true height, with every part's Y from the
// corner that much too large.
class KicadOutlineBoxTest : public BoardTest {};

TEST_F(KicadOutlineBoxTest, EveryBoardOnKicadsOutlineBox) {
  const auto boxes = ReadOutlineBoxes(TestDataPath("kicad/outline-boxes.csv"));
  ASSERT_EQ(boxes.size(), 11u);
  for (auto [file, box] : boxes) {
    SCOPED_TRACE(file);
    if (file == "paracard-template.kicad_pcb") {
      // The sheet takes half the widest Edge.Cuts width (0.381 mm, of three
      // alignment targets) off the edge box, but the outline's own lines
      // are 0.1 mm wide: its centre lines stand 0.1405 mm further out, at
      // 152.4 to 238.76 by 101.6 to 156.21 as the file writes them.
      constexpr float kTargetsOverLines = (0.381f - 0.1f) / 2;
      box = {box.left - kTargetsOverLines, box.top - kTargetsOverLines, box.right + kTargetsOverLines,
             box.bottom + kTargetsOverLines};
    }
    ClearBoardLists();
    const std::string path = TestDataPath("kicad/" + file);
    Form1->ComboBox5->SetText(ScratchFile(file));
    ReadKicadPCB(ReadFile(path));
    ExpectBoardOnOutlineBox(box, ReadPositionsOracle(path + ".positions.csv"));
  }
}

TEST_F(KicadOutlineBoxTest, FerrisKeyAtItsPlaceFromTheBoardsCorner) {
  Form1->ComboBox5->SetText(ScratchFile("ferris.kicad_pcb"));
  ReadKicadPCB(ReadFile(TestDataPath("kicad/ferris_base_5.1.6.kicad_pcb")));
  EXPECT_NEAR(PanelSettings.BoardSizeX, 224.98, 0.01);
  EXPECT_NEAR(PanelSettings.BoardSizeY, 95.15, 0.01);
  const auto key = std::find_if(ComponentList.begin(), ComponentList.end(),
                                [](const T_Component& c) { return c.Designator == "K3_6"; });
  ASSERT_NE(key, ComponentList.end());
  EXPECT_NEAR(key->MidX, 149.51, 0.01);
  EXPECT_NEAR(key->MidY, 20.65, 0.01);
}

// The sweeps of the footprint arcs the board keeps (on the silkscreens and
// Dwgs.User), in file order, as the file writes them.
std::vector<float> OverlayArcSweeps(const std::string& bytes) {
  std::vector<float> sweeps;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (line.find("(fp_arc ") == std::string::npos) continue;
    const size_t layer = line.find("(layer ") + 7;
    const std::string name = line.substr(layer, line.find(')', layer) - layer);
    if (name == "F.SilkS" || name == "B.SilkS" || name == "Dwgs.User")
      sweeps.push_back(std::stof(line.substr(line.find("(angle ") + 7)));
  }
  return sweeps;
}

// KiCad 4 and 5 write arcs that turn the other way round with a negative
// sweep. Before, 52 of the 70 arcs of bb-ch340t_RevA spanned the rest of
// the circle (about 270 to 353 degrees instead of 7 to 90), and the viewer
// drew near-complete circles.
class KicadRealBoardArcTest : public BoardTest, public testing::WithParamInterface<const char*> {};

TEST_P(KicadRealBoardArcTest, EveryFootprintArcSpansItsOwnSweep) {
  const std::string bytes = ReadFile(TestDataPath(std::string("kicad/") + GetParam()));
  Form1->ComboBox5->SetText(ScratchFile(GetParam()));
  ReadKicadPCB(bytes);
  const std::vector<float> sweeps = OverlayArcSweeps(bytes);
  ASSERT_FALSE(sweeps.empty());
  std::vector<float> spans;
  for (const T_Arc& arc : ArcList) {
    const bool overlay = arc.Layer == "TOPOVERLAY" || arc.Layer == "BOTTOMOVERLAY";
    if (!overlay || (arc.StartAngle == 0 && arc.EndAngle == 359.999f)) continue;  // circles
    spans.push_back(std::fmod(arc.EndAngle - arc.StartAngle + 720.0f, 360.0f));
  }
  ASSERT_EQ(spans.size(), sweeps.size());
  for (size_t i = 0; i < spans.size(); ++i)
    EXPECT_NEAR(spans[i], std::fabs(sweeps[i]), 0.01) << "arc " << i << ", sweep " << sweeps[i];
}

INSTANTIATE_TEST_SUITE_P(KicadFourAndFive, KicadRealBoardArcTest,
                         testing::Values("bb-ch340t_RevA.kicad_pcb", "RP2040-PICO-PC_rev_D.kicad_pcb",
                                         "TuxCon_Kitty_Rev_A.kicad_pcb", "toorcamp2018badge.kicad_pcb",
                                         "ICE40-1KEVB_Rev_A.kicad_pcb"),
                         [](const testing::TestParamInfo<const char*>& info) { return TestNameFrom(info.param); });

// Mounting against what KiCad 6 sees of each footprint (<board>.mount.csv):
// its attribute and its plated and SMD pads. Before, any plated hole made a
// part through-hole, so SMD transistors with thermal vias and SMD
// connectors with plated pegs were left out of the SMT program.
class KicadRealBoardMountTest : public BoardTest, public testing::WithParamInterface<const char*> {};

TEST_P(KicadRealBoardMountTest, SmdPartsWithPlatedHolesStaySurfaceMount) {
  const std::string path = TestDataPath(std::string("kicad/") + GetParam());
  Form1->ComboBox5->SetText(ScratchFile(GetParam()));
  ReadKicadPCB(ReadFile(path));
  // Ref -> the rows of that reference, in file order, as the components.
  std::map<std::string, std::vector<std::map<std::string, std::string>>> rows;
  for (auto& row : ReadCsvTable(path + ".mount.csv")) rows[row["Ref"]].push_back(row);
  ASSERT_FALSE(rows.empty());
  std::map<std::string, size_t> seen;
  for (const T_Component& c : ComponentList) {
    auto found = rows.find(c.Designator);
    size_t index = seen[c.Designator]++;
    ASSERT_TRUE(found != rows.end() && index < found->second.size()) << c.Designator;
    auto& row = found->second[index];
    SCOPED_TRACE(c.Designator);
    const int plated = std::stoi(row["NPTH"]), smd = std::stoi(row["NSMD"]);
    const bool marked_smd = row["Attr"] == "SMD";
    // Marked SMD with an SMD pad: surface-mount, whatever its plated holes;
    // otherwise a plated pad makes a through-hole part.
    EXPECT_EQ(c.is_throughhole, plated > 0 && !(marked_smd && smd > 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, KicadRealBoardMountTest,
                         testing::Values("ICE40-1KEVB_Rev_A.kicad_pcb", "LNA915.kicad_pcb",
                                         "RP2040-PICO-PC_rev_D.kicad_pcb", "TuxCon_Kitty_Rev_A.kicad_pcb",
                                         "bb-ch340t_RevA.kicad_pcb", "bms-c1_kicad6.kicad_pcb", "fomu-pvt.kicad_pcb",
                                         "toorcamp2018badge.kicad_pcb"),
                         [](const testing::TestParamInfo<const char*>& info) { return TestNameFrom(info.param); });

// The parts the SMT program left out before: SMD pads plus plated thermal
// vias or pegs, and marked SMD by KiCad.
class KicadRealBoardSmdPartsTest : public BoardTest {};

TEST_F(KicadRealBoardSmdPartsTest, PowerTransistorsAndConnectorsAreSurfaceMount) {
  struct Board {
    const char* file;
    std::set<std::string> smd;
  } boards[] = {
      {"bms-c1_kicad6.kicad_pcb", {"Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "J3"}},
      {"LNA915.kicad_pcb", {"U1", "U2", "U3"}},
      {"RP2040-PICO-PC_rev_D.kicad_pcb", {"HDMI1", "USB1"}},
  };
  for (const Board& board : boards) {
    SCOPED_TRACE(board.file);
    ClearBoardLists();
    Form1->ComboBox5->SetText(ScratchFile(board.file));
    ReadKicadPCB(ReadFile(TestDataPath(std::string("kicad/") + board.file)));
    size_t found = 0;
    for (const T_Component& c : ComponentList) {
      if (!board.smd.count(c.Designator)) continue;
      ++found;
      EXPECT_FALSE(c.is_throughhole) << c.Designator;
    }
    EXPECT_EQ(found, board.smd.size());
  }
}

}  // namespace
