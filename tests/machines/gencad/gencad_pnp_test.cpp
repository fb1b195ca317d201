// The GenCAD placement export: names and values as GenCAD reads them, the
// number forms, the outline, the sides, one device per part name, empty
// lists, files that cannot be opened, the section order of a real GenCAD
// file, and the export read back by the program's own GenCAD reader.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "machines/fuji/fuji_panel_fixture.h"
#include "machines/gencad/gencad_writer.h"
#include "machines/machine_test_support.h"
#include "model/component_order.h"
#include "model/text_file.h"
#include "outputs/output_test_support.h"
#include "readers/board_readers.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  LineReader reader(bytes);
  for (std::string line; reader.Next(line);) lines.push_back(line);
  return lines;
}

class GenCADPnPTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    Form1->Edit2->SetText(ScratchFile("board.CAD"));
    Form1->Edit3->SetText(ScratchFile("board.PNL"));
  }

  // Parts on the top unless their layer text says otherwise.
  void AddParts(const std::vector<Placement>& parts) {
    AddBoard(parts);
    for (T_Component& c : ComponentList) c.is_top = c.Layer.rfind("BOT", 0) != 0;
  }

  std::string PlacementFile() {
    WriteGenCADPnP(nullptr);
    return ReadFile(ScratchFile("board.CAD"));
  }

  // The lines of one section, between its start and end lines.
  std::vector<std::string> Section(const std::string& name) {
    const std::vector<std::string> lines = Lines(PlacementFile());
    const auto begin = std::find(lines.begin(), lines.end(), "$" + name);
    const auto end = std::find(begin, lines.end(), "$END" + name);
    if (begin == lines.end() || end == lines.end()) return {"section " + name + " missing"};
    return {begin + 1, end};
  }

  long Warnings() {
    const auto log = LogLines();
    return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; });
  }
};

// A name carries no blank: the designator loses its blanks, the device
// name has "_" for them. Values and footprints keep theirs, quoted.
TEST_F(GenCADPnPTest, NamesAndValuesAsGenCADReadsThem) {
  AddParts({{"R 12", "10k 1%", "R 0805", 0, 0, 0, 0, 0, 0, "TOP", 0, 1}});
  ComponentList.front().ComponentType = "RES";
  ComponentList.front().Voltage = "50V";
  EXPECT_THAT(Section("COMPONENTS"), ElementsAre("COMPONENT R12", "DEVICE 10k_1%", "PLACE  0.00  0.00", "LAYER TOP",
                                                 "ROTATION  0.00", "SHAPE \"R 0805\""));
  EXPECT_THAT(Section("DEVICES"), ElementsAre("DEVICE 10k_1%", "PART 10k_1%", "TYPE RES", "PACKAGE \"R 0805\"",
                                              "VALUE \"10k 1%\"", "VOLTS 50V", ""));
  EXPECT_THAT(Section("SHAPES"), Contains("SHAPE \"R 0805\""));
  EXPECT_THAT(LogLines(), Contains("COMPONENT R12 DEVICE 10k_1% PLACE  0.00  0.00 LAYER TOP ROTATION  0.00 SHAPE "
                                   "\"R 0805\""));
  EXPECT_THAT(LogLines(), Contains("DEVICE 10k_1% PART 10k_1% TYPE RES PACKAGE \"R 0805\" VALUE \"10k 1%\" VOLTS 50V"));
  EXPECT_EQ(Warnings(), 0);
}

// The name options: the extended designator and the value-and-footprint
// text, under the same rules.
TEST_F(GenCADPnPTest, NameOptions) {
  AddParts({{"R 12", "10k", "0805", 0, 0, 0, 0, 0, 0, "TOP", 0, 1}});
  ComponentList.front().ExtendedDesignator = "R 12_10k";
  ComponentList.front().ValueFootprint = "10k [0805]";
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
  const std::vector<std::string> components = Section("COMPONENTS");
  EXPECT_EQ(components[0], "COMPONENT R12_10k");
  EXPECT_EQ(components[1], "DEVICE 10k_[0805]");
  EXPECT_THAT(Section("DEVICES"), Contains("VALUE 10k"));
}

// "%5.2f": at least five characters, two decimals; the side from is_top.
TEST_F(GenCADPnPTest, NumbersAndSides) {
  AddParts({{"C1", "1u", "0603", 0, 100.5f, 0, 0, 0, 0, "BOT", 270, 1},
            {"C2", "1u", "0603", -3.456f, 1234.5f, 0, 0, 0, 0, "", -90, 1}});
  ComponentList.back().is_top = true;
  const std::vector<std::string> components = Section("COMPONENTS");
  ASSERT_EQ(components.size(), 12u);
  EXPECT_EQ(components[2], "PLACE  0.00 100.50");
  EXPECT_EQ(components[3], "LAYER BOTTOM");
  EXPECT_EQ(components[4], "ROTATION 270.00");
  EXPECT_EQ(components[8], "PLACE -3.46 1234.50");
  EXPECT_EQ(components[9], "LAYER TOP");
  EXPECT_EQ(components[10], "ROTATION -90.00");
}

// Counter-clockwise from the bottom-left corner; fiducials always written.
TEST_F(GenCADPnPTest, OutlineAndFiducials) {
  PanelSettings.BoardSizeX = 100;
  PanelSettings.BoardSizeY = 80;
  Fiducial2X = 5.5f;
  Fiducial2Y = 120.25f;
  EXPECT_THAT(Section("BOARD"), ElementsAre("LINE  0.00  0.00 100.00  0.00", "LINE 100.00  0.00 100.00 80.00",
                                            "LINE 100.00 80.00  0.00 80.00", "LINE  0.00 80.00  0.00  0.00"));
  EXPECT_THAT(Section("MECH"), ElementsAre("FIDUCIAL BoardFid0", "PLACE  0.00    0.00", "LAYER TOP",
                                           "FIDUCIAL BoardFid1", "PLACE  5.50   120.25", "LAYER TOP"));
}

// One device per part name, so every DEVICE line of a component resolves;
// shapes for every footprint of the board, placed or not, in byte order.
// The list stands sorted, as the pipeline leaves it.
TEST_F(GenCADPnPTest, DevicesAndShapes) {
  SetDesignatorSortOrder("RCJU");
  AddParts({{"R1", "10k", "0805", 1, 1, 0, 0, 0, 0, "TOP", 0, 1},
            {"R2", "10k", "0805", 2, 2, 0, 0, 0, 0, "TOP", 0, 1},
            {"C1", "100n", "0603", 3, 3, 0, 0, 0, 0, "TOP", 0, 2},
            {"J1", "CONN", "HDR3", 4, 4, 0, 0, 0, 0, "TOP", 0, 3, true},
            {"U2", "LM358", "SOT23", 6, 6, 0, 0, 0, 0, "TOP", 0, 0},
            {"U1", "NF", "NF", 5, 5, 0, 0, 0, 0, "TOP", 0, 4}});
  int number = 0;
  for (T_Component& c : ComponentList) c.DesignatorNumber = ++number;
  const std::vector<std::string> devices = Section("DEVICES");
  std::vector<std::string> device_lines;
  for (const std::string& line : devices)
    if (line.rfind("DEVICE ", 0) == 0) device_lines.push_back(line);
  EXPECT_THAT(device_lines, ElementsAre("DEVICE 10k", "DEVICE 100n"));
  std::vector<std::string> shapes;
  for (const std::string& line : Section("SHAPES"))
    if (line.rfind("SHAPE ", 0) == 0) shapes.push_back(line);
  EXPECT_THAT(shapes, ElementsAre("SHAPE 0603", "SHAPE 0805", "SHAPE HDR3", "SHAPE NF", "SHAPE SOT23"));
  const std::vector<std::string> components = Section("COMPONENTS");
  EXPECT_EQ(components.size(), 18u);
  EXPECT_THAT(components, Not(Contains("COMPONENT J1")));
}

TEST_F(GenCADPnPTest, EmptyLists) {
  const std::string file = PlacementFile();
  for (const char* section : {"SHAPES", "COMPONENTS", "DEVICES"}) EXPECT_TRUE(Section(section).empty()) << section;
  EXPECT_EQ(Section("BOARD").size(), 4u);
  EXPECT_EQ(Section("MECH").size(), 6u);
  EXPECT_THAT(file, testing::EndsWith("$ENDMECH\r\n\r\n$TESTPINS\r\n$ENDTESTPINS\r\n"));
}

// A double quote inside a quoted text: "_", with one warning for the part.
// A line break would end the line: "_" too.
TEST_F(GenCADPnPTest, TextsThatWouldBreakALine) {
  AddParts({{"R1", "2\" x", "08\"05", 1, 1, 0, 0, 0, 0, "TOP", 0, 1},
            {"R2", "a\nb", "0805", 1, 1, 0, 0, 0, 0, "TOP", 0, 2}});
  const std::string file = PlacementFile();
  EXPECT_THAT(file, HasSubstr("SHAPE \"08_05\"\r\n"));
  EXPECT_THAT(file, HasSubstr("VALUE \"2_ x\"\r\n"));
  EXPECT_THAT(file, HasSubstr("DEVICE \"2__x\"\r\n"));
  // The line break becomes "_", which leaves one word: no quotes needed.
  EXPECT_THAT(file, HasSubstr("VALUE a_b\r\n"));
  EXPECT_THAT(Lines(file), Not(Contains("b")));
  EXPECT_GE(Warnings(), 1);
}

TEST_F(GenCADPnPTest, FilesThatCannotBeOpened) {
  AddParts({{"R1", "10k", "0805", 1, 1, 0, 0, 0, 0, "TOP", 0, 1}});
  // An empty Edit2: the one failure line, neither file written.
  Form1->Edit2->SetText("");
  WriteGenCADPnP(nullptr);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], testing::StartsWith("cannot open file "));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
  EXPECT_FALSE(std::filesystem::exists(ScratchFile("board.PNL")));

  // An Edit3 that cannot be opened leaves the placement file whole.
  Form1->Memo1->Lines.Clear();
  Form1->Edit2->SetText(ScratchFile("board.CAD"));
  Form1->Edit3->SetText(ScratchFile("missing/board.PNL"));
  WriteGenCADPnP(nullptr);
  EXPECT_THAT(ReadFile(ScratchFile("board.CAD")), testing::EndsWith("$TESTPINS\r\n$ENDTESTPINS\r\n"));
  EXPECT_THAT(LogLines().back(), testing::StartsWith("cannot open file " + ScratchFile("missing/board.PNL")));
}

// Each header names its own file without its folder; the panel's first
// board is the placement file named after the panel.
TEST_F(GenCADPnPTest, DrawingNames) {
  Form1->Edit2->SetText(ScratchFile("board.v2.CAD"));
  Form1->Edit3->SetText(ScratchFile("panel.PNL"));
  WriteGenCADPnP(nullptr);
  EXPECT_THAT(Lines(ReadFile(ScratchFile("board.v2.CAD"))), Contains("DRAWING     board.v2.CAD"));
  const std::vector<std::string> panel = Lines(ReadFile(ScratchFile("panel.PNL")));
  EXPECT_THAT(panel, Contains("DRAWING     panel.PNL"));
  EXPECT_THAT(panel, Contains("FILE panel.CAD"));
}

// The dollar lines the export shares with a file KiCad wrote come in the
// same order.
TEST_F(GenCADPnPTest, SectionsInTheOrderOfARealFile) {
  const auto dollar_lines = [](const std::string& bytes) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(bytes))
      if (line.rfind("$", 0) == 0) lines.push_back(line);
    return lines;
  };
  const std::vector<std::string> real = dollar_lines(ReadFile(TestDataPath("gencad/fomu-pvt.cad")));
  const std::vector<std::string> ours = dollar_lines(PlacementFile());
  const std::set<std::string> in_real(real.begin(), real.end());
  const std::set<std::string> in_ours(ours.begin(), ours.end());
  std::vector<std::string> shared_real, shared_ours;
  std::copy_if(real.begin(), real.end(), std::back_inserter(shared_real),
               [&](const std::string& l) { return in_ours.count(l) > 0; });
  std::copy_if(ours.begin(), ours.end(), std::back_inserter(shared_ours),
               [&](const std::string& l) { return in_real.count(l) > 0; });
  EXPECT_EQ(shared_ours, shared_real);
  EXPECT_EQ(shared_real.size(), real.size());  // every section of the real file is in ours
}

// The program's GenCAD reader finds every placed part where the export put
// it: position to 0.01 mm, turn and side.
TEST_F(GenCADPnPTest, ReadBackByTheGenCADReader) {
  AddParts({{"R1", "10k 1%", "R 0805", 12.5f, 3.25f, 0, 0, 0, 0, "TOP", 90, 1},
            {"R 2", "10k 1%", "R 0805", 40.004f, 0.5f, 0, 0, 0, 0, "TOP", 0, 1},
            {"C1", "100n", "0603", 25.4f, 60, 0, 0, 0, 0, "BOT", 270, 2},
            {"U1", "LM358", "SO8", 99.99f, 79.99f, 0, 0, 0, 0, "BOT", 180.5f, 3},
            {"J1", "CONN", "HDR3", 4, 4, 0, 0, 0, 0, "TOP", 0, 4, true}});
  PanelSettings.BoardSizeX = 100;
  PanelSettings.BoardSizeY = 80;
  struct Placed {
    std::string designator;
    float x, y, rotation;
    bool top;
  };
  std::vector<Placed> written;
  for (const T_Component& c : ComponentList)
    if (!c.is_throughhole) written.push_back({c.Designator, c.MidX, c.MidY, c.Rotation, c.is_top});
  const std::string file = PlacementFile();

  Form1->ComboBox5->SetText(ScratchFile("board.CAD"));
  Form1->Memo1->Lines.Clear();
  ReadGenCAD(file);
  // The reader knows no fiducials and no test pins yet: it may report the
  // lines from $MECH on, and nothing before them.
  const std::vector<std::string> lines = Lines(file);
  const int mech_line = static_cast<int>(std::find(lines.begin(), lines.end(), "$MECH") - lines.begin()) + 1;
  for (const std::string& line : LogLines()) {
    const size_t at = line.find("Unexpected input");
    if (at == std::string::npos) continue;
    const size_t number = line.find_first_of("0123456789");
    ASSERT_LT(number, at) << line;
    EXPECT_GT(std::stoi(line.substr(number)), mech_line) << line;
  }
  ASSERT_EQ(ComponentList.size(), written.size());
  auto read = ComponentList.begin();
  for (const Placed& part : written) {
    SCOPED_TRACE(part.designator);
    std::string designator = part.designator;
    designator.erase(std::remove(designator.begin(), designator.end(), ' '), designator.end());
    EXPECT_EQ(read->Designator, designator);
    EXPECT_NEAR(read->MidX, part.x, 0.0051);
    EXPECT_NEAR(read->MidY, part.y, 0.0051);
    EXPECT_NEAR(read->Rotation, part.rotation, 0.0051);
    EXPECT_EQ(read->is_top, part.top);
    EXPECT_FALSE(read->is_throughhole);
    ++read;
  }
  EXPECT_EQ(ComponentList.front().Comment, "10k 1%");
  EXPECT_EQ(ComponentList.front().Pattern, "R 0805");
}

}  // namespace

namespace {

class GenCADFixtureTest : public FujiPanelTest {};

TEST_F(GenCADFixtureTest, FixtureBoardFiles) {
  AddFixtureOnPanel();
  Form1->Edit2->SetText(ScratchFile("program.CAD"));
  Form1->Edit3->SetText(ScratchFile("program.PNL"));
  WriteGenCADPnP(nullptr);
  EXPECT_TRUE(SameLines(ReadFile(ScratchFile("program.CAD")), MachineGolden("gencad/fixture.CAD")));
  EXPECT_TRUE(SameLines(ReadFile(ScratchFile("program.PNL")), MachineGolden("gencad/fixture.PNL")));
  const auto log = LogLines();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "generating Gencad v1.3 PnP file...");
  EXPECT_EQ(log[1], ",this is not a full PCB file...");
  EXPECT_EQ(log.size(), 2u + 3u + 2u);  // a line per component and per device
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Gencad v1.3 PnP file...");
}

}  // namespace
