/*
 * Checks WritePhilipsFCM, which writes an ASP file to the program path. The reference board must
 * match a golden file and a 12-line log. The job name is cut to 8 characters. Sixteen feeders show
 * how feeder numbers wrap into a second pk and how pick X positions repeat. Panel values come from
 * SetPanel, and the board count falls back to 1. The naming options and the template for an empty
 * board are checked as well.
 */
#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/philips/philips_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class PhilipsFcmTest : public MachineWriterTest {};

TEST_F(PhilipsFcmTest, ReferenceBoardFile) {
  AddReferenceBoard();
  WritePhilipsFCM(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("philips/reference/fcm.ASP"));
  const auto log = LogLines();
  // Progress, four feeders, four picks, three mounts.
  ASSERT_EQ(log.size(), 12u);
  EXPECT_EQ(log[0], "generating Philps FCM file...");
  EXPECT_EQ(log[11], "MOUNT C1           1  1  1  3  1      0.70  25.40 270.00  90.00 ");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Philips FCM file...");
}

// The job name is cut to 8 characters.
TEST_F(PhilipsFcmTest, JobName) {
  // "ABCDEFGHIJ" is cut to "ABCDEFGH" in all three IDs, and FILE_ID adds ".ASP".
  Form1->ComboBox5->SetText(ScratchFile("ABCDEFGHIJ.PCB"));
  WritePhilipsFCM(nullptr);
  EXPECT_THAT(Output("program.POS"),
              HasSubstr("\r\nFILE_ID   ABCDEFGH.ASP\r\nLINE_ID   ABCDEFGH\r\nMACH_ID   ABCDEFGH\r\nMACH_ADDR 1\r\n"));
}

// Fifteen feeders to a pk; the pick X runs through five lanes.
TEST_F(PhilipsFcmTest, FeederNumbersAndPickLanes) {
  std::vector<TestPart> parts;
  // Each part gets its own feeder, 1 to 16, so the sixteenth goes past fifteen.
  for (int feeder = 1; feeder <= 16; ++feeder)
    parts.push_back({"R" + std::to_string(feeder), "1 k", "0603", 1, 1, 0, feeder});
  AddParts(parts);
  WritePhilipsFCM(nullptr);
  const std::string asp = Output("program.POS");
  // Feeder 15 is number 15 in pk 1, and feeder 16 starts over as number 1 in pk 2.
  EXPECT_THAT(asp, HasSubstr("\r\nFEEDER    15  1 T8-M/4               T     1_k       0603\r\n"
                             "FEEDER    1  2 T8-M/4               T     1_k       0603\r\n"));
  // Pick positions 1 and 6 share X 19.00 and position 5 sits at 83.00, so the lanes repeat every
  // five positions. Pk 2 starts again at 19.00.
  EXPECT_THAT(asp, HasSubstr("\r\nPICK    5  1   1   0    83.00        77.00"));
  EXPECT_THAT(asp, HasSubstr("\r\nPICK    6  1   1   0    19.00        77.00"));
  EXPECT_THAT(asp, HasSubstr("\r\nPICK    1  2   1   0    19.00        77.00"));
  EXPECT_THAT(asp, HasSubstr("\r\nMOUNT R16           1  1  1  1  2 "));
}

// The panel comes from the Origin Calculator; no boards count as one.
TEST_F(PhilipsFcmTest, PanelValues) {
  struct Case {
    const char* boards_x;
    const char* boards_y;
    const char* count;
  };
  // The count is X times Y (2 by 3 gives 6). Zero or empty counts give 1.
  const Case cases[] = {{"2", "3", "6"}, {"0", "0", "1"}, {"", "4", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    SetPanel(c.boards_x, c.boards_y, "100", "80", "5", "0", "0", "0");
    // A GapX of 99 leaves every expected line the same in all three cases.
    PanelSettings.GapX = 99;
    WritePhilipsFCM(nullptr);
    const std::string asp = Output("program.POS");
    // BOARD_DIM writes the board's X size negated. STOPPER and BOARD_PITCH are the same in every
    // case.
    EXPECT_THAT(asp, HasSubstr("\r\nBOARD_DIM         -100.000  80.000   3.000 \r\nSTOPPER          -171.000\r\n"
                               "BOARD_PITCH       -5.000 \r\nNUMBER_OF_BOARDS    " +
                               std::string(c.count) + "\r\n"));
  }
}

// Feeder names honour CheckBox21, designators CheckBox18 without blanks.
TEST_F(PhilipsFcmTest, NameOptions) {
  AddParts({{"R 1", "100n 50V", "0603", 1, 1, 0, 1}});
  WritePhilipsFCM(nullptr);
  // Without the options, the comment's blank becomes "_" and the designator "R 1" loses its blank.
  EXPECT_THAT(Output("program.POS"), HasSubstr("T     100n_50V       0603\r\n"));
  EXPECT_THAT(Output("program.POS"), HasSubstr("\r\nMOUNT R1           1  1  1  1  1 "));
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
  WritePhilipsFCM(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr("T     100n50V[0603]       0603\r\n"));
  // With both options, the designator joins designator, comment and pattern with "_", and the
  // feeder name becomes the comment without blanks followed by the pattern in brackets.
  EXPECT_THAT(Output("program.POS"), HasSubstr("\r\nMOUNT R1_100n50V_0603           1  1  1  1  1 "));
}

TEST_F(PhilipsFcmTest, EmptyBoard) {
  WritePhilipsFCM(nullptr);
  const std::string asp = Output("program.POS");
  EXPECT_THAT(asp, HasSubstr("/pipla_id\r\nCOMMENT  index coordinates are relative to pipette origin\r\n"));
  EXPECT_THAT(asp, HasSubstr("%SETUP\r\nCOMMENT : In case"));
  EXPECT_THAT(asp, HasSubstr("/align_phi\r\nAS LAS    2\r\n"));
  // No MOUNT row is written, and the log holds only the progress line.
  EXPECT_THAT(asp, Not(HasSubstr("MOUNT ")));
  EXPECT_THAT(LogLines(), ElementsAre("generating Philps FCM file..."));
}

}  // namespace
