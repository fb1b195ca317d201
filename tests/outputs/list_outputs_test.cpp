/*
 * Runs each list writer on a hand-built board and compares its file with a golden file or with
 * expected pieces of text. It also checks the log and status bar text. The writers take the output
 * path from Edit2 and their options from the form's check boxes, so each test sets those before
 * calling the writer through the fixture.
 */
#include "output_test_support.h"
#include "outputs/list_outputs.h"

namespace {

class ListOutputTest : public OutputTest {
 protected:
  // Points Edit2 at the scratch file, runs the writer on the form's grid and returns the bytes
  // found at that path.
  std::string Write(void (*writer)(TStringGrid*), const std::string& name = "out.csv") {
    Form1->Edit2->SetText(ScratchFile(name));
    writer(Form1->StringGrid1);
    return ReadFile(ScratchFile(name));
  }
};

TEST_F(ListOutputTest, PcbCsvInMilAndXlsAreTheSame) {
  AddDemoBoard();
  EXPECT_EQ(Write(WritePCBCSV), Golden("pcb_list_mil.csv"));
  EXPECT_EQ(LogLines().back(), "generating PCB CSV file...");
  // The XLS writer is held to the same golden file as the CSV writer; only its log line differs.
  EXPECT_EQ(Write(WritePCBXLS, "out.xls"), Golden("pcb_list_mil.csv"));
  EXPECT_EQ(LogLines().back(), "generating PCB XLS file...");
}

TEST_F(ListOutputTest, PcbCsvInMillimetresWithAllColumnsAndFiducials) {
  AddDemoBoard();
  for (TCheckBox* box : {Form1->CheckBox11, Form1->CheckBox12, Form1->CheckBox13, Form1->CheckBox22, Form1->CheckBox9})
    box->SetChecked(true);
  EXPECT_EQ(Write(WritePCBCSV), Golden("pcb_list_mm.csv"));
}

// A quote in the value is doubled inside its quoted field, the layer "H" comes out as "M" and an
// empty layer as a blank, and the reused R1 is reported ahead of the total.
TEST_F(ListOutputTest, PcbCsvSideLetterQuotesAndDuplicates) {
  AddBoard({
      {"R1", "2\"", "0805", 0, 0, 0, 0, 0, 0, "H", 0, 1},
      {"R1", "10K", "0805", 0, 0, 0, 0, 0, 0, "", 0, 1},
  });
  Form1->CheckBox11->SetChecked(true);
  const std::string csv = Write(WritePCBCSV);
  EXPECT_EQ(csv.rfind("Multiple use of the designators:R1\r\n# Total number of components = 2 \r\n", 0), 0u) << csv;
  EXPECT_NE(csv.find("\"R1\",\"0805\",\"2\"\"\",\" 0.00mm\""), std::string::npos) << csv;
  EXPECT_NE(csv.find("\"M\",\" 0.00\"\r\n"), std::string::npos);
  EXPECT_NE(csv.find("\" \",\" 0.00\"\r\n"), std::string::npos);
}

TEST_F(ListOutputTest, VisualPlaceWithFiducialsInInch) {
  AddDemoBoard();
  // A fixed date and time keep the header the same as in the golden file.
  BoardInfo.Date = "12/12/2026";
  BoardInfo.Time = "10:20:30";
  Form1->CheckBox9->SetChecked(true);
  EXPECT_EQ(Write(WriteVisualPlaceCSV), Golden("visualplace.csv"));
}

TEST_F(ListOutputTest, VisualPlaceComponentIdOptionDropsCreatorLines) {
  AddDesignators({"R1", "R2", "R1", "R1"});
  Form1->CheckBox13->SetChecked(true);
  const std::string csv = Write(WriteVisualPlaceCSV);
  // Three R1 make three pairs, so R1 is named three times; with CheckBox13 set, the units line
  // follows at once.
  EXPECT_EQ(csv.rfind("Multiple use of the designators:R1 R1 R1\r\n# Units: inch\r\n", 0), 0u) << csv;
}

TEST_F(ListOutputTest, QuadAutoProgramListsPlacedParts) {
  AddDemoBoard();
  EXPECT_EQ(Write(WriteQuadAutoProgram, "out.prn"), Golden("quad.prn"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Quad Autoprogram PRN file...");
  const auto log = LogLines();
  // The 90-degree rotation is logged as 900.
  EXPECT_NE(std::find(log.begin(), log.end(), "10K R2   5.0  12.0 900"), log.end());
}

TEST_F(ListOutputTest, MyDataMacroLists) {
  AddDemoBoard();
  EXPECT_EQ(Write(WriteVaskineCSV), Golden("vaskine.csv"));
  EXPECT_EQ(Write(WriteTellmarshCSV), Golden("tellmarsh.csv"));
}

TEST_F(ListOutputTest, MacroListsNameByValueAndFootprintWithoutBlanks) {
  // Rotation 90.7 becomes 900 in the Vaskine list but stays 90.700 in the Tellmarsh one, which
  // also keeps the blank in "R 1"; layer "B" is written as Bottom.
  AddBoard({{"R 1", "10K 5%", "0805", 5, 5, 5, 5, 5, 5, "B", 90.7f, 1}});
  ComponentList.front().ValueFootprint = "10K 5% 0805";
  Form1->CheckBox21->SetChecked(true);
  EXPECT_EQ(Write(WriteVaskineCSV),
            "\"RefDes\",\"Layer\",\"LocationX\",\"LocationY\",\"Rotation\",\"Type\"\r\n\r\n\r\n"
            "\"R1\",\"Bottom\",\"5.0\",\"5.0\",\"900\",\"10K5%0805\"\r\n\r\n");
  EXPECT_EQ(Write(WriteTellmarshCSV),
            "\"Component\",\"X(mm)\",\"Y(mm)\",\"Rotation\",\"Side\",\"Partname\",\"Package\"\r\n"
            "R 1, 5.000, 5.000,90.700,Bottom,0805,10K5%0805\r\n\r\n");
}

TEST_F(ListOutputTest, NeoDenProgramsEndLinesWithLineFeedOnly) {
  AddDemoBoard();
  PanelSettings.BoardSizeX = 5;
  PanelSettings.BoardSizeY = 100;
  EXPECT_EQ(Write(WriteNeoDenTM220CSV), Golden("neoden_tm220.csv"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating TM220 CSV file...");
  EXPECT_EQ(Write(WriteNeoDen4CSV), Golden("neoden4.csv"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating NeoDen 4 CSV file...");
}

// Five parts on feeder 3 and two on feeder 4: heads alternate 1, 2 within a feeder and start again
// at 1 for the next, giving 1 2 1 2 1 then 1 2.
TEST_F(ListOutputTest, NeoDenHeadsAlternateWithinEachFeederRun) {
  std::vector<Placement> parts;
  for (int i = 0; i < 5; ++i) parts.push_back({"R" + std::to_string(i), "A", "P", 0, 0, 0, 0, 0, 0, "T", 0, 3});
  for (int i = 0; i < 2; ++i) parts.push_back({"C" + std::to_string(i), "B", "P", 0, 0, 0, 0, 0, 0, "T", 359.5f, 4});
  AddBoard(parts);
  Write(WriteNeoDenTM220CSV);
  std::vector<std::string> heads;
  for (const auto& line : LogLines()) {
    // Only component lines count: they start with a digit and are not "0,10," lines; the head is
    // the field after the first comma.
    if (line.empty() || !isdigit(static_cast<unsigned char>(line[0])) || line.rfind("0,10,", 0) == 0) continue;
    heads.push_back(line.substr(line.find(',') + 1, 1));
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"1", "2", "1", "2", "1", "1", "2"}));
  EXPECT_EQ(LogLines().back(), "7,2,4,0.0,0.0,-1,0.5,0,C1,B");
}

TEST_F(ListOutputTest, TestDumpReplacesTheExtension) {
  AddDemoBoard();
  BoardInfo.OriginX = 1.5f;
  BoardInfo.OriginY = 2.25f;
  BoardInfo.VPHX = 100;
  BoardInfo.VPHY = 80;
  PanelSettings.BoardSizeX = 100;
  PanelSettings.BoardSizeY = 80;
  for (const auto& [x2, layer] : {std::pair{100.0f, "KEEPOUT"}, {50.0f, "keepout"}, {50.0f, "TOP"}}) {
    T_Track& track = TrackList.emplace_back();
    track.X2 = x2;
    track.Layer = layer;
  }
  T_Pad& first_pad = PadList.emplace_back();
  first_pad.Designator = "R1";
  first_pad.X = 11.5f;
  first_pad.Y = 45.6f;
  first_pad.SizeX = 1.2f;
  first_pad.SizeY = 1.4f;
  first_pad.Shape = "RECTANGLE";
  first_pad.Name = "1";
  first_pad.Layer = "TOP";
  T_Pad& second_pad = PadList.emplace_back();
  second_pad.Designator = "R1";
  second_pad.Name = "2";
  second_pad.Layer = "BOTTOM";
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = 2;
  arc.X = 10;
  arc.Y = 20;
  arc.Radius = 2.5f;
  arc.EndAngle = 360;
  arc.Layer = "TOPOVERLAY";
  Form1->Edit2->SetText(ScratchFile("demo.csv"));
  WriteTestDump(Form1->StringGrid1);
  // The dump is written as demo.TST beside the demo.csv named in Edit2.
  EXPECT_EQ(ReadFile(ScratchFile("demo.TST")), Golden("test_dump.tst"));
  EXPECT_EQ(LogLines().back(), "generating Test file...");
}

// The path is the scratch folder itself, so no writer can open it; each must log exactly that one
// line.
TEST_F(ListOutputTest, EveryListLogsAFileItCannotOpen) {
  for (auto writer : {WritePCBCSV, WriteVisualPlaceCSV, WriteQuadAutoProgram, WriteVaskineCSV, WriteTellmarshCSV,
                      WriteNeoDenTM220CSV, WriteNeoDen4CSV, WriteEssemtecPIK}) {
    // The log is cleared before each writer so its lines are checked alone.
    Form1->Memo1->Lines.Clear();
    Form1->Edit2->SetText(Scratch().string());
    writer(Form1->StringGrid1);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"cannot open file " + Scratch().string() + " (it is a folder); nothing was written"});
  }
}

}  // namespace
