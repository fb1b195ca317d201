// A UTF-8 byte-order mark at the very start of a text input, as some
// editors and exporters write one, changes nothing: PROCESS logs the same
// lines and places the same parts as on the file without it. Before, a
// GenCAD file that began with one was read in thousandths of an inch: its
// "$HEADER" line was no keyword.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "cut_inputs.h"
#include "model/globals.h"
#include "readers/board_readers.h"

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

struct MarkCase {
  const char* reader;
  const char* data_file;
  const char* saved_as;
};

const MarkCase kMarkCases[] = {
    {"KiCad board", "kicad/LNA915.kicad_pcb", "board.kicad_pcb"},
    {"KiCad legacy board", "kicad/legacy/hand_board.brd", "board.brd"},
    {"KiCad schematic", "kicad/eeschema/broccoli.sch", "board.sch"},
    {"GenCAD", "gencad/toorcamp2018badge.cad", "board.cad"},
    {"P-CAD", "pcad/demo_board.PCB", "board.PCB"},
    {"OrCAD MIN", "orcad/six_parts.MIN", "board.MIN"},
    {"CADSTAR archive", "cadstar/board.CPA", "board.CPA"},
    {"CADIF", "cadstar/board.PAF", "board.PAF"},
    {"Protel", "protel/example_board.PCB", "board.PCB"},
    {"Protel 2", "protel2/board.PCB", "board.PCB"},
    {"Autotrax", "autotrax/melody.pcb", "board.pcb"},
    {"Tango", "tango/two_sides.PCB", "board.PCB"},
    {"Placement CSV", "placement/tomu-pnp.csv", "board.csv"},
    {"Protel PIK", "placement/Pick_Place_for_KVision_PCB_V1I1.PIK", "board.PIK"},
    {"Altium schematic", "schematics/ASCII_13_USB3_0_power.SchDoc", "board.SchDoc"},
};

class ByteOrderMarkTest : public CutInputTest, public testing::WithParamInterface<MarkCase> {
 protected:
  // The log without its last line, which says how long the run took.
  std::vector<std::string> LogOfTheRun() const {
    std::vector<std::string> lines = LogLines();
    if (!lines.empty() && lines.back().starts_with("File reading and Output file generation took")) lines.pop_back();
    return lines;
  }
};

TEST_P(ByteOrderMarkTest, ChangesNothing) {
  const MarkCase& c = GetParam();
  const std::string bytes = ReadFile(TestDataPath(c.data_file));
  ASSERT_FALSE(bytes.empty()) << c.data_file;
  Process(bytes, c.saved_as);
  const std::vector<std::string> log = LogOfTheRun();
  const std::vector<std::string> components = PlacedComponents();
  ASSERT_FALSE(components.empty());

  Process(kByteOrderMark + bytes, c.saved_as);
  EXPECT_EQ(LogOfTheRun(), log);
  EXPECT_EQ(PlacedComponents(), components);
}

INSTANTIATE_TEST_SUITE_P(Readers, ByteOrderMarkTest, testing::ValuesIn(kMarkCases),
                         [](const testing::TestParamInfo<MarkCase>& info) { return TestNameFrom(info.param.reader); });

// The header's unit and origin, which every length of the file depends on.
TEST_F(CutInputTest, GenCADHeaderAfterAByteOrderMarkIsRead) {
  Form1->ComboBox5->SetText(ScratchFile("board.cad"));
  ReadGenCAD(kByteOrderMark + "$HEADER\nGENCAD 1.4\nUNITS MM\nORIGIN 10 5\n$ENDHEADER\n");
  EXPECT_FLOAT_EQ(BoardInfo.OriginX, 10);
  EXPECT_FLOAT_EQ(BoardInfo.OriginY, 5);
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "UNITS MM"), log.end());
  for (const std::string& line : log) EXPECT_EQ(line.find("Unexpected"), std::string::npos) << line;
}

}  // namespace
