// Real pick-and-place lists through PROCESS: a CSV list written for the
// tomu board against KiCad's own positions of that board, three Altium
// reports in the PIK column layout, and the position files the program does
// not read. Then the program's own lists read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <list>
#include <map>
#include <tuple>

#include "app/form1.h"
#include "csv_fixture.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/list_outputs.h"
#include "outputs/outputs.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

class PlacementListTest : public BoardTest {
 protected:
  // PROCESS on a copy of tests/data/placement/<file> saved as <saved_as>.
  void Process(const std::string& file, const std::string& saved_as) {
    ProcessCopyOf("placement/" + file, saved_as);
  }

  bool Logged(const std::string& line) {
    const auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::map<std::string, const T_Component*> ByDesignator() {
    std::map<std::string, const T_Component*> parts;
    for (const T_Component& c : ComponentList) parts[c.Designator] = &c;
    for (const T_Component& c : FiducialList) parts[c.Designator] = &c;
    return parts;
  }
};

TEST_F(PlacementListTest, TomuListAgreesWithKicadsPositions) {
  Process("tomu-pnp.csv", "tomu-pnp.csv");
  EXPECT_TRUE(Logged("scanning Generic PCB CSV file..."));
  EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
  const auto read = ByDesignator();
  EXPECT_EQ(read.size(), 10u);  // the empty second record is no component

  std::map<std::string, std::map<std::string, std::string>> oracle;
  for (const auto& row : ReadCsvTable(TestDataPath("kicad/tomu.kicad_pcb.positions.csv"))) oracle[row.at("Ref")] = row;
  for (const auto& [designator, c] : read) {
    SCOPED_TRACE(designator);
    ASSERT_TRUE(oracle.count(designator));
    const auto& part = oracle.at(designator);
    EXPECT_NEAR(c->MidX, std::stod(part.at("AuxX")), 0.001);
    EXPECT_NEAR(c->MidY, std::stod(part.at("AuxY")), 0.001);
    EXPECT_NEAR(c->Rotation, std::stod(part.at("Rot")), 0.01);
    EXPECT_EQ(c->is_top, part.at("Side") == "top");
  }
  // A quoted value keeps its commas (the run's dump shows it as read).
  EXPECT_NE(ReadFile(ScratchFile("tomu-pnp.TST")).find("C1\tC_0402\t1uF, 10V, X5R, 0402\t"), std::string::npos);
}

struct AltiumReport {
  const char* file;
  size_t components;
  const char* first;  // designator, pattern, X, Y, side, rotation, comment
  const char* last;
};

std::string Row(const T_Component& c) {
  return Format("%s %s %.4f %.4f %s %.2f %s", c.Designator.c_str(), c.Pattern.c_str(), static_cast<double>(c.MidX),
                static_cast<double>(c.MidY), c.Layer.c_str(), static_cast<double>(c.Rotation), c.Comment.c_str());
}

void PrintTo(const AltiumReport& report, std::ostream* out) { *out << report.file; }

class AltiumReportTest : public PlacementListTest, public testing::WithParamInterface<AltiumReport> {};

TEST_P(AltiumReportTest, EveryRowThroughProcess) {
  const AltiumReport& report = GetParam();
  const std::string bytes = ReadFile(TestDataPath(std::string("placement/") + report.file));
  Form1->ComboBox5->SetText(ScratchFile(report.file));
  ReadProtelPIK(bytes);
  ASSERT_EQ(ComponentList.size(), report.components);
  EXPECT_EQ(Row(ComponentList.front()), report.first);
  EXPECT_EQ(Row(ComponentList.back()), report.last);
  EXPECT_TRUE(LogLines().empty());

  ComponentList.clear();
  Process(report.file, report.file);
  EXPECT_TRUE(Logged("scanning Protel PIK file..."));
  EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
  // The run's dump lists every component it was handed, and then those it
  // erased (a jumper of the LimeSDR report lies at -100, -100).
  const auto lines = LogLines();
  const auto erased = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("erased for bad XY Location") != std::string::npos;
  });
  const std::string dump = ReadFile(ScratchFile(std::string(report.file).substr(0, std::strlen(report.file) - 4) +
                                                ".TST"));
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n') / 2, static_cast<long>(report.components) + 3 + erased);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, AltiumReportTest,
    testing::Values(
        AltiumReport{"Pick_Place_for_KVision_PCB_V1I1.PIK", 77,
                     "U12 TSSOP16N 81.5000 40.5000 TOP 90.00 DS90LV032A", "R15 R0603L 74.0000 49.7000 TOP 180.00 3.3k"},
        AltiumReport{"Pick_Place_for_LimeSDR-USB_1v4.PIK", 857, "FR52 RES0805 24.4000 50.5000 TOP 270.00 600R,2A",
                     "R151 RES0402 30.4000 49.6000 BOT 270.00 0R"},
        // Long footprint names push the columns out of line.
        AltiumReport{"Pick_Place_for_LimeSDR_SAW_1v0.PIK", 6,
                     "IC2 SAW_filter_SAWNICS_no_direction 4.7250 7.5501 TOP 90.00 SAWfilter(SAWNICS)TX",
                     "J4 SMA_connector_board_edge_SM 4.7250 2.2001 TOP 360.00 SMA_SM_edge"}),
    [](const testing::TestParamInfo<AltiumReport>& info) {
      std::string name = info.param.file;
      name = name.substr(15, name.size() - 19);
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(PlacementListTest, EssemtecBoardThroughProcess) {
  Process("two_parts.brd", "two_parts.brd");
  EXPECT_TRUE(Logged("scanning Essemtec BRD file..."));
  EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
  const auto read = ByDesignator();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read.at("R1")->Rotation, 90);
  EXPECT_EQ(read.at("C1")->MidY, 7.5f);
}

TEST_F(PlacementListTest, OtherPositionFilesAreRefusedAndNothingIsWritten) {
  for (const char* file : {"tomu-top.pos", "fomu-pvt1-bottom-pos.csv", "Pick_Place_for_LimeSDR_Mini_1v3_head.txt"}) {
    SCOPED_TRACE(file);
    Form1->Memo1->Lines.Clear();
    Process(file, file);
    EXPECT_TRUE(Logged("Wrong file..we can't process this"));
    EXPECT_FALSE(std::filesystem::exists(ScratchFile("out.PRG")));
    EXPECT_FALSE(std::filesystem::exists(ScratchFile("out.PIK")));
  }
}

// The program's own lists, read back by the readers.
class OwnListReadBackTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Form1->ComboBox5->SetText(ScratchFile("board.PCB"));
    for (const auto& [designator, x, y, layer, rotation] :
         {std::tuple{"R1", 12.34f, 45.6f, "TOP", 270.0f}, std::tuple{"C1", 25.4f, 5.0f, "BOT", 180.0f},
          std::tuple{"U1", 80.01f, 0.25f, "TOP", 45.0f}}) {
      T_Component& c = ComponentList.emplace_back();
      c.Designator = designator;
      c.Pattern = "P_" + std::string(designator);
      c.Comment = "10k 1%";
      c.MidX = c.RefX = c.PadX = x;
      c.MidY = c.RefY = c.PadY = y;
      c.Layer = layer;
      c.is_top = c.Layer == "TOP";
      c.Rotation = rotation;
    }
    written_ = ComponentList;
  }

  void ExpectSameBoard(float tolerance) {
    ASSERT_EQ(ComponentList.size(), written_.size());
    auto read = ComponentList.begin();
    for (const T_Component& c : written_) {
      SCOPED_TRACE(c.Designator);
      EXPECT_EQ(read->Designator, c.Designator);
      EXPECT_EQ(read->is_top, c.is_top);
      EXPECT_NEAR(read->Rotation, c.Rotation, 0.05);
      EXPECT_NEAR(read->MidX, c.MidX, tolerance);
      EXPECT_NEAR(read->MidY, c.MidY, tolerance);
      ++read;
    }
  }

  // Writes with `write` into `name`, empties the board and reads it back.
  std::string WriteAndClear(void (*write)(), const std::string& name) {
    const std::string path = ScratchFile(name);
    (name.ends_with(".PIK") ? Form1->Edit4 : Form1->Edit2)->SetText(path);
    write();
    ComponentList.clear();
    Form1->Edit2->SetText(ScratchFile("program.PRG"));
    return ReadFile(path);
  }

  std::list<T_Component> written_;
};

TEST_F(OwnListReadBackTest, PikListWithoutHeaderLinesCommentLast) {
  Form1->CheckBox16->SetChecked(true);
  Form1->CheckBox12->SetChecked(true);
  ReadProtelPIK(WriteAndClear(WriteProtelPIK, "own.PIK"));
  ExpectSameBoard(0.001f);
  EXPECT_EQ(ComponentList.front().Comment, "10k1%");
}

// A line break or tab in a board text used to split its written row, and
// a position that is no number was written as "nan": the list read back
// had more parts than were written, their fields shifted.
TEST_F(OwnListReadBackTest, PikListWithBrokenTextsReadsBackRowForRow) {
  ComponentList.front().Designator = "R\r\n1";
  ComponentList.front().Pattern = "P\t1";
  ComponentList.back().MidX = std::numeric_limits<float>::quiet_NaN();
  Form1->CheckBox16->SetChecked(true);
  Form1->CheckBox12->SetChecked(true);
  ReadProtelPIK(WriteAndClear(WriteProtelPIK, "own.PIK"));
  ASSERT_EQ(ComponentList.size(), 3u);
  EXPECT_EQ(ComponentList.front().Designator, "R__1");
  EXPECT_EQ(ComponentList.front().Pattern, "P_1");
  EXPECT_EQ(ComponentList.front().Comment, "10k1%");
  EXPECT_EQ(ComponentList.back().Designator, "U1");
  EXPECT_EQ(ComponentList.back().MidX, 0);
  EXPECT_EQ(ComponentList.back().Rotation, 45);
}

TEST_F(OwnListReadBackTest, PcbCsvList) {
  ReadPCBCSV(WriteAndClear([] { WritePCBCSV(nullptr); }, "own.csv"));
  ExpectSameBoard(0.001f);
  EXPECT_EQ(ComponentList.front().Comment, "10k 1%");
  EXPECT_EQ(ComponentList.front().Pattern, "P_R1");
}

TEST_F(OwnListReadBackTest, VisualPlaceList) {
  ReadPCBCSV(WriteAndClear([] { WriteVisualPlaceCSV(nullptr); }, "own.csv"));
  ExpectSameBoard(0.003f);  // four decimals of an inch
  EXPECT_EQ(ComponentList.back().Pattern, "P_U1");
}

}  // namespace
