#include <gmock/gmock.h>

#include <sstream>

#include "machines/europlacer/europlacer_writer.h"
#include "machines/machine_test_support.h"

namespace {

using testing::HasSubstr;

class EuroplacerTest : public MachineWriterTest {};

TEST_F(EuroplacerTest, ReferenceBoard) {
  AddReferenceBoard();
  // The second file the catalogue names is never opened, so what it holds
  // survives the run.
  WriteFile(SetupPath(), "kept");
  WriteEuroplacerASCII(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("europlacer/reference.dp"));
  EXPECT_EQ(Output("setup.SET"), "kept");
  // Every placement and feeder record also goes to the log.
  std::vector<std::string> expected = {"generating Europlacer ASCII file..."};
  std::string line;
  for (std::istringstream golden(MachineGolden("europlacer/reference.dp")); std::getline(golden, line);)
    if (line.rfind("#C ", 0) == 0 || line.rfind("#Z ", 0) == 0) expected.push_back(line.substr(0, line.size() - 1));
  EXPECT_EQ(expected.size(), 8u);
  EXPECT_EQ(LogLines(), expected);
}

// Names are cut at 13 and 20, designators lose their blanks, a feeder
// number keeps all its digits; the board counts are read as whole numbers.
TEST_F(EuroplacerTest, WidthsAndDefaultPanel) {
  AddParts({{"R 1", "ABCDEFGHIJKLMNOPQRSTUVWXY", "0805", 1, 2, 0, 123}});
  SetPanel("1", "1", "0", "0", "0", "0", "0", "0");
  Form1->Edit18->SetText("3x");
  WriteEuroplacerASCII(nullptr);
  const std::string file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr("\r\n#S ;0 ; 3.00;  1.00\r\n#A BOARD1 ; 0.000 ; 0.000 ;"));
  EXPECT_THAT(file, HasSubstr("\r\n#A BOARD3 ; 0.000 ; 0.000 ;0.000 ;0.000 ;0.000 ;0.000;\r\n#C "));
  EXPECT_THAT(file, HasSubstr("\r\n#C ABCDEFGHIJKLM ;R1 ; 0.000 ;"));
  EXPECT_THAT(file, HasSubstr("\r\n#Z ABCDEFGHIJKLMNOPQRST ;80 ;123 ;2"));
}

}  // namespace
