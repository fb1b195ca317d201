/*
 * Checks the Panasonic CM88 PRG writer: the reference board against its golden file and log, and
 * the angle written for each turn. It also checks the jump in stock positions and the sections of
 * a file without parts. The rest covers how designators, comments and patterns with blanks or
 * quotes become field texts. Board data come from the Origin Calculator fields that SetPanel
 * fills, not from PanelSettings.
 */
#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/panasonic/panasonic_writers.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class PanasonicCm88Test : public MachineWriterTest {};

TEST_F(PanasonicCm88Test, ReferenceBoardFile) {
  AddReferenceBoard();
  WritePanasonicCM88(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("panasonic/reference/cm88.PRG"));
  // Each placed part appears in two lists: the O1 lines pad X and Y to one width, and the second
  // list adds a running S number. The N rows cover all four feeders, J1's and U1's included,
  // though only three parts are placed.
  EXPECT_THAT(
      LogLines(),
      ElementsAre("generating Panasonic CM88 PRG file...", "O1 X12.50 Y-3.25 A0 U1 E0 F0 C\"R1_10k_0805\"",
                  "O1 X-1.50 Y0.00  A89 U1 E0 F0 C\"R2_10k_0805\"", "O1 X0.70  Y25.40 A0 U2 E0 F0 C\"C1_100nF_0603\"",
                  "X12.50 Y-3.25 A0 U1 S1 E0 F0 C\"R1_10k_0805\"", "X-1.50 Y0.00 A89 U1 S2 E0 F0 C\"R2_10k_0805\"",
                  "X0.70 Y25.40 A0 U2 S3 E0 F0 C\"C1_100nF_0603\"",
                  "N1 ID1 CHIP1 SKIP0 DEEP0 PACK-90.00 ESTOP0 NAME\"10k\"",
                  "N2 ID1 CHIP1 SKIP0 DEEP0 PACK-90.00 ESTOP0 NAME\"100nF\"",
                  "N3 ID1 CHIP1 SKIP0 DEEP0 PACK-90.00 ESTOP0 NAME\"CONN\"",
                  "N4 ID1 CHIP1 SKIP0 DEEP0 PACK-90.00 ESTOP0 NAME\"NF\"", "N1 P1", "N2 P2", "N3 P3", "N4 P4"));
}

TEST_F(PanasonicCm88Test, PlacementLinesAndAngles) {
  struct Case {
    float rotation;
    const char* angle;
  };
  // The angle is (rotation + 90) mod 180, cut to whole degrees: 89.9° gives 179.9, written A179.
  // The reference board's 359.9° gives 449.9 mod 180 = 89.9, written A89.
  const Case cases[] = {{0, "A90"}, {90, "A0"}, {180, "A90"}, {270, "A0"}, {89.9f, "A179"}, {45, "A135"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    // Emptied so each case writes C1 alone.
    ComponentList.clear();
    FeederList.clear();
    AddParts({{"C1", "100n", "0603", 3.5f, 12.25f, c.rotation, 2}});
    WritePanasonicCM88(nullptr);
    const std::string prg = Output("program.POS");
    EXPECT_THAT(prg, HasSubstr(std::string("O1 X3.50  Y12.25 ") + c.angle + " U2 E0 F0 C\"C1_100n_0603\"\r\n"));
    EXPECT_THAT(prg, HasSubstr(std::string("X3.50 Y12.25 ") + c.angle + " U2 S1 E0 F0 C\"C1_100n_0603\"\r\n"));
  }
}

// Stock positions 51 to 86 do not exist on the machine.
TEST_F(PanasonicCm88Test, StockPositionsJumpAtFeeder51) {
  std::vector<TestPart> parts;
  // One part for each feeder from 1 to 53, enough to cross the gap.
  for (int feeder = 1; feeder <= 53; ++feeder)
    parts.push_back({"R" + std::to_string(feeder), "1k", "0603", 1, 1, 0, feeder});
  AddParts(parts);
  WritePanasonicCM88(nullptr);
  // Feeder 51 lands on P87, 36 positions further on, and later feeders follow one by one: 53 gives
  // P89.
  EXPECT_THAT(Output("program.POS"), HasSubstr("N49 P49\r\nN50 P50\r\nN51 P87\r\nN52 P88\r\nN53 P89\r\n\r\n"));
}

// No parts: every section keeps its header and the file still ends on
// "BLKMax=". The board data are the Origin Calculator's, not what an
// earlier writer left in the panel record.
TEST_F(PanasonicCm88Test, EmptyBoardAndPanelFromTheForm) {
  SetPanel("1", "1", "100", "80", "0", "0", "7.25", "-3");
  // Values the file must not show, because the writer reads the form instead.
  PanelSettings.PCBOriginX = 99;
  PanelSettings.BoardSizeX = 1;
  WritePanasonicCM88(nullptr);
  const std::string prg = Output("program.POS");
  EXPECT_THAT(prg, HasSubstr("[BlockData]\r\n\r\n[MountData]\r\n\r\n[BlockAttribute]\r\n\r\n[PartsData]\r\n\r\n"
                             "[StockData]\r\n\r\n[BlockRecognitionA]\r\n"));
  // The offsets come from the typed origin, so "-3" is printed with two decimals.
  EXPECT_THAT(prg,
              HasSubstr("[BoardData]\r\nX=100.00\r\nY=80.00\r\nZ=1.60\r\nOrgOffsetX=7.25\r\nOrgOffsetY=-3.00\r\n"));
  EXPECT_THAT(prg, EndsWith("[MountControlData]\r\nBLKMax=\r\n"));
  EXPECT_THAT(LogLines(), ElementsAre("generating Panasonic CM88 PRG file..."));
}

// Blanks leave the texts; a double quote would end the field, so it
// becomes "_" with one warning; CheckBox21 names the feeders only.
TEST_F(PanasonicCm88Test, TextsOfComponentsAndFeeders) {
  // Both parts share feeder 1, so there is one NAME row. "R 2" loses its blank and the quote in
  // R"1 becomes "_".
  AddParts({{"R\"1", "10 k", "0805 W", 1, 1, 0, 1}, {"R 2", "10 k", "0805 W", 1, 1, 0, 1}});
  Form1->CheckBox21->SetChecked(true);
  WritePanasonicCM88(nullptr);
  const std::string prg = Output("program.POS");
  EXPECT_THAT(prg, HasSubstr("U1 E0 F0 C\"R_1_10k_0805W\"\r\n"));
  EXPECT_THAT(prg, HasSubstr("U1 E0 F0 C\"R2_10k_0805W\"\r\n"));
  EXPECT_THAT(prg, HasSubstr("NAME\"10k[0805W]\"\r\n"));
  // One warning, for the one quote.
  const auto log = LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; }),
            1);
}

TEST_F(PanasonicCm88Test, UnopenableFile) {
  AddReferenceBoard();
  Form1->Edit2->SetText(ScratchFile("missing/program.PRG"));
  WritePanasonicCM88(nullptr);
  // The report is the only log line: the path, then " (".
  EXPECT_THAT(LogLines(), ElementsAre(testing::StartsWith("cannot open file " + ScratchFile("missing/program.PRG") + " (")));
}

}  // namespace
