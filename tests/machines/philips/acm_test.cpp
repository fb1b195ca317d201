/*
 * Checks WritePhilipsACM, which writes one ASP file to the program path. The reference board must
 * match a golden file and a 17-line log. Fixed-width placement and tooling rows are checked for a
 * short and a long comment. BOARD_DIM and BOARD_ORIGIN follow PanelSettings, and feeder names
 * follow CheckBox21. An empty board with no date must give the bare template.
 */
#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/philips/philips_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class PhilipsAcmTest : public MachineWriterTest {};

TEST_F(PhilipsAcmTest, ReferenceBoardFile) {
  AddReferenceBoard();
  WritePhilipsACM(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("philips/reference/acm.ASP"));
  const auto log = LogLines();
  // Progress, three placements, four feeders, three rows of each tooling kind.
  ASSERT_EQ(log.size(), 17u);
  EXPECT_EQ(log[0], "generating Philps ACM file...");
  // Index 4 is the first feeder line, right after the progress line and the three placements;
  // index 16 is the last tooling row.
  EXPECT_EQ(log[4], "FEEDER FB2   0  1   ITF2_08       0805             0.00    0.00    0.400    0");
  EXPECT_EQ(log[16], "TAPE  100nF             ITF2_08                 0");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Philips ACM file...");
}

// The placement row's identifier is cut or filled to 18 characters; the
// tooling rows take the whole comment; blanks become "_" in both.
TEST_F(PhilipsAcmTest, IdentifiersAndNumbers) {
  struct Case {
    const char* comment;
    float rotation;
    const char* pcb_row;
    const char* tooling_row;
  };
  // In the second case, "1234567890 234567890 2345" becomes "1234567890_2345678" on the placement
  // row (cut to 18 characters). The tooling row keeps all 25 characters. The rotations -90 and
  // 359.5 are written with two decimals.
  const Case cases[] = {
      {"10uF 16V", -90, "COMPONENT    2 C1             10uF_16V                         1.00     2.00    -90.00  2  0 ",
       "COMPONENT 10uF_16V             0603"},
      {"1234567890 234567890 2345", 359.5f,
       "COMPONENT    2 C1             1234567890_2345678               1.00     2.00    359.50  2  0 ",
       "COMPONENT 1234567890_234567890_2345             0603"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    // Both lists are cleared so that each run writes only the one part of its case.
    ComponentList.clear();
    FeederList.clear();
    AddParts({{"C1", c.comment, "0603", 1, 2, c.rotation, 1}});
    WritePhilipsACM(nullptr);
    const std::string asp = Output("program.POS");
    EXPECT_THAT(asp, HasSubstr(std::string("\r\n") + c.pcb_row + "\r\n"));
    EXPECT_THAT(asp, HasSubstr(std::string("\r\n") + c.tooling_row + "\r\n"));
  }
}

TEST_F(PhilipsAcmTest, BoardSizeAndFeederNames) {
  AddParts({{"C1", "10 n", "0603", 1, 2, 0, 1}, {"C2", "1 u", "0805", 1, 2, 0, 2}});
  PanelSettings.BoardSizeX = 100;
  PanelSettings.BoardSizeY = 80;
  Form1->CheckBox21->SetChecked(true);
  WritePhilipsACM(nullptr);
  const std::string asp = Output("program.POS");
  EXPECT_THAT(asp, HasSubstr("\r\nBOARD_DIM         100.000  80.000   1.600 \r\n"));
  // The origin row holds the board's X size negated: 100 gives -100.000.
  EXPECT_THAT(asp, HasSubstr("\r\nBOARD_ORIGIN         -100.000  0.000    0\r\n"));
  // Feeder 1 takes slot 0 of FB2 and feeder 2 takes slot 1. With CheckBox21 the name is the
  // comment without blanks, followed by the pattern in brackets.
  EXPECT_THAT(asp, HasSubstr("\r\nFEEDER FB2   0  1   ITF2_08       10n[0603]  "));
  EXPECT_THAT(asp, HasSubstr("\r\nFEEDER FB2   1  1   ITF2_08       1u[0805]  "));
  // The tooling row ignores CheckBox21; it keeps the comment with its blank turned into "_".
  EXPECT_THAT(asp, HasSubstr("\r\nCOMPONENT 10_n             0603\r\n"));
}

// Nothing to place and no date: the template alone.
TEST_F(PhilipsAcmTest, EmptyBoard) {
  // With the date cleared, ISSUEDATE is followed only by blanks.
  BoardInfo.Date.clear();
  WritePhilipsACM(nullptr);
  const std::string asp = Output("program.POS");
  EXPECT_THAT(asp, HasSubstr("\r\nISSUEDATE      \r\nCYCLE_TIME"));
  EXPECT_THAT(asp, HasSubstr("phi glob  loc   bm\r\n\r\n[CONFIGURATION]\r\n"));
  EXPECT_THAT(asp, HasSubstr("z  phi\r\n\r\n[COMPONENT-TOOLING]\r\n\r\n;         comp_id              ca_ref\r\n\r\n"
                             ";    comp_id              fdr_id                phi\r\n\r\n"
                             ";    comp_id              fdr_id                phi\r\n\r\n[ACTION]\r\n"));
  EXPECT_THAT(asp, Not(HasSubstr("COMPONENT ")));
  EXPECT_THAT(LogLines(), ElementsAre("generating Philps ACM file..."));
}

}  // namespace
