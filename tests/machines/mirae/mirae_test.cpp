#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/mirae/mirae_writer.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class MiraeTest : public MachineWriterTest {};

TEST_F(MiraeTest, ReferenceBoard) {
  AddReferenceBoard();
  WriteMiraePRG(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("mirae/reference.PRG"));
  const std::string place_tail = "    1   0  0 1  0 1 1 1 1 0 0.000   0.000   0 0.000   0.000   0";
  EXPECT_THAT(LogLines(), ElementsAre("generating Mirae PRG file...", "  0  1   10k" + std::string(17, ' '),
                                      "  1  2   100nF" + std::string(15, ' '), "  2  3   CONN" + std::string(16, ' '),
                                      "  3  4   NF" + std::string(18, ' '),
                                      "   0   1   1      R1    10k   12.500   -3.250   90.000" + place_tail,
                                      "   1   1   2      R2    10k   -1.500   0.000   359.900" + place_tail,
                                      "   2   1   3      C1    100nF   0.700   25.400   270.000" + place_tail));
  // The panel lines loaded the Origin Calculator's board size.
  EXPECT_EQ(PanelSettings.BoardSizeX, 50.0f);
}

// Pick and place lines name a part alike, without blanks; a name too long
// for the pick line is cut there, with one warning naming its feeder.
TEST_F(MiraeTest, PickAndPlaceNamesMatch) {
  AddParts({{"R 1", "10 K", "0805", 0, 0, -90, 1},
            {"R2", "ABCDEFGHIJ KLMNOPQRSTUVWXY", "0805", 0, 0, 0, 2},
            {"R3", "ABCDEFGHIJ KLMNOPQRSTUVWXY", "0805", 0, 0, 0, 2}});
  SetPanel("0", "1", "0", "0", "0", "0", "x", "");
  WriteMiraePRG(nullptr);
  const std::string file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr("\r\n  0  1   10K" + std::string(17, ' ') + "0   0 1"));
  EXPECT_THAT(file, HasSubstr("\r\n   0   1   1      R1    10K   0.000   0.000   -90.000    1"));
  EXPECT_THAT(file, HasSubstr("\r\n  1  2   ABCDEFGHIJKLMNOPQRST0   0 1"));
  EXPECT_THAT(file, HasSubstr("\r\n   2   1   3      R3    ABCDEFGHIJKLMNOPQRSTUVWXY   0.000"));
  // No panel lines for 0 boards in X; an origin that is no number is 0.
  EXPECT_THAT(file, HasSubstr("0 0 0 0 1 0.000   0.000   0 0 0 0 4.0\r\n 0  0.000   0.000\r\n"));
  const auto log = LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.rfind("warning: feeder 2: ", 0) == 0; }),
            1);
}

}  // namespace
