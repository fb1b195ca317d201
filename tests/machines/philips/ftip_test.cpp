#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/philips/philips_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PhilipsFtipTest : public MachineWriterTest {};

TEST_F(PhilipsFtipTest, ReferenceBoardFile) {
  AddReferenceBoard();
  WritePhilipsFTIP(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("philips/reference/ftip.FTP"));
  // Each component's log line is its file line without the indent.
  EXPECT_THAT(LogLines(), ElementsAre("generating Philips FTIP v2  file...",
                                      "\"R1\" = ( \"10k\",\"10k\",,, 12.50, -3.25,  90, \"TOP\" )",
                                      "\"R2\" = ( \"10k\",\"10k\",,, -1.50,  0.00, 360, \"TOP\" )",
                                      "\"C1\" = ( \"100nF\",\"100nF\",,,  0.70, 25.40, 270, \"TOP\" )"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Philips FTIP v2 POS file...");
}

// The whole input name; the frame from the board's corner to its size;
// the bad mark from the Origin Calculator.
TEST_F(PhilipsFtipTest, BoardNameFrameAndBadMark) {
  Form1->ComboBox5->SetText(ScratchFile("ABCDEFGHIJ.PCB"));
  SetPanel("1", "1", "100", "80", "0", "0", "0", "0");
  PanelSettings.BoardBottomLeftX = -2.5f;
  PanelSettings.BoardBottomLeftY = 1;
  Form1->Edit29->SetText("12.5");
  Form1->Edit32->SetText("-7");
  WritePhilipsFTIP(nullptr);
  const std::string ftp = Output("program.POS");
  EXPECT_THAT(ftp, HasSubstr("\r\nBOARDNAME  =  ABCDEFGHIJ.FTP\r\n"));
  EXPECT_THAT(ftp, HasSubstr("\t(\r\n\t\t( -2.50,  1.00, \"LLC\" )\r\n\t\t( -2.50, 80.00 ,\"ULC\" )\r\n\r\n"
                             "\t\t( 100.00, 80.00, \"URC\" )\r\n\t\t( 100.00,  1.00 ,\"LRC\" )\r\n\r\n\t)\r\n"));
  EXPECT_THAT(ftp, HasSubstr("\t*BAD_MARKS\r\n\t(\r\n\t\t(12.50,-7.00,TOP)\r\n"));
}

// Blanks in the part name become "_"; a double quote would end its field
// and becomes "_" too, with one warning.
TEST_F(PhilipsFtipTest, ComponentTexts) {
  AddParts({{"R1", "10 k", "0603", 12.5f, 3.25f, 90, 1}, {"R\"2", "1k", "0603", 0, 0, 0, 1}});
  WritePhilipsFTIP(nullptr);
  const std::string ftp = Output("program.POS");
  EXPECT_THAT(ftp, HasSubstr("\r\n\t\t(\r\n\t\t\t\"R1\" = ( \"10_k\",\"10_k\",,, 12.50,  3.25,  90, \"TOP\" )\r\n"));
  EXPECT_THAT(ftp, HasSubstr("\r\n\t\t\t\"R_2\" = ( \"1k\",\"1k\",,,  0.00,  0.00,   0, \"TOP\" )\r\n\t\t)\r\n"));
  const auto log = LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; }),
            1);
}

TEST_F(PhilipsFtipTest, EmptyBoard) {
  WritePhilipsFTIP(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr("\t\t*CIRCUIT_COMPONENTS\r\n\t\t(\r\n\t\t)\r\n\t)\r\n)\r\n"));
}

}  // namespace
