/*
 * Checks WritePhilipsCadToCad, which writes a CAD file of component coordinates. The file is
 * compared with a golden for the reference board, with and without a 1 by 1 panel from SetPanel.
 * Row layout, the count line, and the CheckBox18 and CheckBox21 names are traced on two parts. An
 * empty board must give a count of 0.
 */
#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/philips/philips_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PhilipsCadToCadTest : public MachineWriterTest {};

// The count of components is the rows written (J1 and U1 are left out),
// whatever the suitability check counted.
TEST_F(PhilipsCadToCadTest, ReferenceBoardFiles) {
  AddReferenceBoard();
  NoSMTComponents = 4;
  WritePhilipsCadToCad(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("philips/reference/cad_to_cad.CAD"));
  // Four log lines: the progress line and the three rows that were written.
  EXPECT_EQ(LogLines().size(), 4u);
  EXPECT_EQ(LogLines()[0], "generating Philps CAD to CAD file...");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Philips CAD to CAD file...");
  // The same board is run again with a panel set, which must give a different golden.
  SetPanel("1", "1", "50", "40", "2", "5", "1.5", "2.5");
  WritePhilipsCadToCad(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("philips/cases/cad_to_cad_1x1.CAD"));
}

TEST_F(PhilipsCadToCadTest, ComponentRows) {
  // Rotations are truncated toward zero (-45.7 gives -45, 89.9 gives 89). X and Y are written with
  // three decimals. The designator is right-aligned in 15 characters, and the 17-character one is
  // written whole.
  AddParts({{"C12", "100nF", "0603", 12.5f, 3.25f, -45.7f, 1}, {"LONGDESIGNATOR123", "1 k", "0805", 0, 0, 89.9f, 2}});
  WritePhilipsCadToCad(nullptr);
  EXPECT_THAT(LogLines(),
              ElementsAre("generating Philps CAD to CAD file...",
                          "            C12                     100nF                      0603    12.500      3.250 "
                          "      -45      3.200      3.560         TOP",
                          "LONGDESIGNATOR123                       1 k                      0805     0.000      0.000 "
                          "       89      3.200      3.560         TOP"));
  // The line after the section header is the number of rows, here 2.
  EXPECT_THAT(Output("program.POS"), HasSubstr("[Component Coordinates]\r\n2\r\n            C12 "));
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
  WritePhilipsCadToCad(nullptr);
  // With both options, the designator becomes designator_comment_pattern, and the comment field
  // becomes the comment followed by the pattern in brackets.
  EXPECT_THAT(Output("program.POS"), HasSubstr("\r\n C12_100nF_0603               100nF[0603] "));
}

TEST_F(PhilipsCadToCadTest, EmptyBoard) {
  WritePhilipsCadToCad(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr("[Component Coordinates]\r\n0\r\n[END Component Coordinates]\r\n"));
}

}  // namespace
