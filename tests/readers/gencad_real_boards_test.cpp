// GenCAD exports of real KiCad boards against the positions KiCad's own
// reader gives for the source boards, and their pads against the pads the
// KiCad reader places. The frames differ by a constant shift (each reader
// moves its board to its own outline), taken as the median offset.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/form1.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "positions_oracle.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

struct ExportedBoard {
  const char* file;    // in tests/data/gencad
  const char* oracle;  // in tests/data/kicad
  int components;
};

// Takes the values by copy so sorting leaves the caller's vector alone. An even count gives the
// upper of the two middle values: {1, 2, 3, 4} gives values[2] = 3. An empty vector gives 0. Using
// the median as the shift keeps a few misplaced parts from moving it.
float Median(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Maps each key to its record and drops every key seen more than once, all of its records and not
// only the later ones. This makes the pairing between readers unambiguous: keys A, B, A leave only
// B. The pointers point into `list`, so the list must outlive the map.
template <typename Record>
std::map<std::string, const Record*> ByUniqueKey(const std::list<Record>& list,
                                                 std::string (*key)(const Record&)) {
  std::map<std::string, const Record*> unique;
  std::set<std::string> twice;
  for (const Record& record : list) {
    // emplace keeps the first record and fails on a repeat, which marks the key. Erasing waits
    // until after the loop so that a third occurrence is still caught.
    if (!unique.emplace(key(record), &record).second) twice.insert(key(record));
  }
  for (const std::string& k : twice) unique.erase(k);
  return unique;
}

std::string ComponentKey(const T_Component& c) { return c.Designator; }
// The tab keeps designator and pin name apart, so "U1" with pin "12" cannot collide with "U11"
// with pin "2".
std::string PadKey(const T_Pad& p) { return p.Designator + "\t" + p.Name; }

// Component -> PART of its device, read from the file by a second, plain
// route: COMPONENT and DEVICE lines, DEVICE and PART lines.
std::map<std::string, std::string> PartsOfComponents(const std::string& bytes) {
  std::map<std::string, std::string> device_of, part_of;
  std::string section, current, line;
  LineReader lines(bytes);
  while (lines.Next(line)) {
    // A line starting with '$' opens a section. It stays the section until the next such line, so
    // `current` is the last COMPONENT or DEVICE name seen in it.
    if (!line.empty() && line[0] == '$') section = line;
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    const std::string word = line.substr(0, blank);
    std::string rest = line.substr(blank + 1);
    // When the rest starts with a quote, its first and last characters are cut: "R1" in quotes
    // gives R1. Unquoted text is kept whole.
    const std::string text = rest.size() >= 2 && rest[0] == '"' ? rest.substr(1, rest.size() - 2) : rest;
    if (section == "$COMPONENTS" && word == "COMPONENT") current = text;
    if (section == "$COMPONENTS" && word == "DEVICE") device_of[current] = text;
    if (section == "$DEVICES" && word == "DEVICE") current = text;
    if (section == "$DEVICES" && word == "PART") part_of[current] = text;
  }
  std::map<std::string, std::string> parts;
  // part_of[device] inserts an empty string for a device with no PART line, so such components
  // expect an empty Comment.
  for (const auto& [component, device] : device_of) parts[component] = part_of[device];
  return parts;
}

// Lets gtest print the file name for a failing parameter.
void PrintTo(const ExportedBoard& board, std::ostream* out) { *out << board.file; }

class GenCADRealBoardTest : public BoardTest, public testing::WithParamInterface<ExportedBoard> {};

TEST_P(GenCADRealBoardTest, EveryComponentWhereKicadPutsIt) {
  const ExportedBoard& board = GetParam();
  const std::string bytes = ReadFile(TestDataPath(std::string("gencad/") + board.file));
  ASSERT_FALSE(bytes.empty());
  Form1->ComboBox5->SetText(ScratchFile(board.file));
  ReadGenCAD(bytes);
  // Any logged line containing "Error" fails the test.
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
  EXPECT_EQ(static_cast<int>(ComponentList.size()), board.components);

  const auto oracle = ReadPositionsOracle(TestDataPath(std::string("kicad/") + board.oracle));
  ASSERT_FALSE(oracle.empty());
  const auto read = ByUniqueKey<T_Component>(ComponentList, ComponentKey);
  std::vector<float> dx, dy;
  for (const auto& [ref, part] : oracle) {
    auto found = read.find(ref);
    ASSERT_NE(found, read.end()) << ref << " missing";
    dx.push_back(found->second->MidX - part.x);
    dy.push_back(found->second->MidY + part.y);
  }
  const float shift_x = Median(dx), shift_y = Median(dy);
  const auto parts = PartsOfComponents(bytes);
  for (const auto& [ref, part] : oracle) {
    SCOPED_TRACE(ref);
    const T_Component& c = *read.at(ref);
    EXPECT_NEAR(c.MidX, part.x + shift_x, 0.01);
    EXPECT_NEAR(c.MidY, shift_y - part.y, 0.01);
    // Brings the difference into [0, 360). The inner fmod can be negative: 10 - 350 gives -340,
    // plus 360 gives 20. The min then takes the shorter way round, so 359.95 against 0 counts as
    // 0.05.
    const double turn = std::fmod(std::fmod(c.Rotation - part.rotation, 360.0) + 360.0, 360.0);
    EXPECT_LT(std::min(turn, 360.0 - turn), 0.1) << c.Rotation << " vs " << part.rotation;
    EXPECT_EQ(c.is_top, !part.bottom);
    // Only SMD and THT mounts are compared; any other mount skips the check.
    if (part.mount == "SMD" || part.mount == "THT") {
      EXPECT_EQ(c.is_throughhole, part.mount == "THT");
    }
    // at() throws if the file gave this component no DEVICE line.
    EXPECT_EQ(c.Comment, parts.at(ref));
  }
  // The board starts at (0, 0): no part lies so far off it that PROCESS
  // erases it for a bad location (connectors may overhang the edge).
  EXPECT_GT(PanelSettings.BoardSizeX, 0);
  EXPECT_GT(PanelSettings.BoardSizeY, 0);
  // -10 is the slack that lets connectors overhang the board edge.
  for (const T_Component& c : ComponentList) {
    EXPECT_GT(c.MidX, -10) << c.Designator;
    EXPECT_GT(c.MidY, -10) << c.Designator;
  }
}

INSTANTIATE_TEST_SUITE_P(
    KicadExports, GenCADRealBoardTest,
    testing::Values(ExportedBoard{"RP2040-PICO-PC_rev_D.cad", "RP2040-PICO-PC_rev_D.kicad_pcb.positions.csv", 72},
                    ExportedBoard{"fomu-pvt.cad", "fomu-pvt.kicad_pcb.positions.csv", 55},
                    ExportedBoard{"toorcamp2018badge.cad", "toorcamp2018badge.kicad_pcb.positions.csv", 36},
                    ExportedBoard{"bms-c1_kicad8_drill-origin.cad", "bms-c1_kicad8.kicad_pcb.positions.csv", 209}),
    [](const testing::TestParamInfo<ExportedBoard>& info) {
      std::string name = info.param.file;
      // Keeps the name up to its first dot, so "fomu-pvt.cad" becomes "fomu_pvt" after the loop
      // below.
      name = name.substr(0, name.find('.'));
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Every pad the GenCAD reader places (one per designator and pin name
// that occur once) lies where the KiCad reader puts that pad of the source
// board.
class GenCADPadsTest : public BoardTest, public testing::WithParamInterface<const char*> {};

TEST_P(GenCADPadsTest, PadsWhereTheKicadReaderPutsThem) {
  const std::string name = GetParam();
  Form1->ComboBox5->SetText(ScratchFile(name + ".kicad_pcb"));
  ReadKicadPCB(ReadFile(TestDataPath("kicad/" + name + ".kicad_pcb")));
  // Copied because reading the GenCAD file next replaces PadList.
  const std::list<T_Pad> kicad_pads = PadList;
  Form1->ComboBox5->SetText(ScratchFile(name + ".cad"));
  ReadGenCAD(ReadFile(TestDataPath("gencad/" + name + ".cad")));
  const auto kicad = ByUniqueKey<T_Pad>(kicad_pads, PadKey);
  const auto gencad = ByUniqueKey<T_Pad>(PadList, PadKey);
  // More than 50 unique pads are required so that the median shift rests on many pairs.
  ASSERT_GT(gencad.size(), 50u);
  std::vector<float> dx, dy;
  for (const auto& [key, pad] : gencad) {
    auto found = kicad.find(key);
    ASSERT_NE(found, kicad.end()) << key;
    // Both lists come from this program's readers, so here y has the same sign on both sides.
    dx.push_back(pad->X - found->second->X);
    dy.push_back(pad->Y - found->second->Y);
  }
  const float shift_x = Median(dx), shift_y = Median(dy);
  for (const auto& [key, pad] : gencad) {
    const T_Pad& other = *kicad.at(key);
    EXPECT_NEAR(pad->X, other.X + shift_x, 0.01) << key;
    EXPECT_NEAR(pad->Y, other.Y + shift_y, 0.01) << key;
  }
}

// These names carry no extension, so only non-alphanumeric characters need replacing.
INSTANTIATE_TEST_SUITE_P(KicadExports, GenCADPadsTest, testing::Values("RP2040-PICO-PC_rev_D", "fomu-pvt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
