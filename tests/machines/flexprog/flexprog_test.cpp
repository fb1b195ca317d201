// What the FlexProg files add to the shared text program tests: the
// warning for parts at a half turn, and the board row's job name and
// board-1 origin.
#include <gmock/gmock.h>

#include "machines/flexprog/flexprog_writers.h"
#include "machines/machine_test_support.h"
#include "outputs/panel_settings.h"

namespace {

using testing::HasSubstr;

class FlexProgTest : public MachineWriterTest {};

// Both writers get the same three parts: D1 at 180 and D2 at 180.5 each give one warning, and R1
// at 90 gives none.
TEST_F(FlexProgTest, HalfTurnIsWrittenAsNoTurnWithAWarning) {
  AddParts(
      {{"D1", "LED", "0805", 0, 0, 180, 1}, {"D2", "LED", "0805", 0, 0, 180.5f, 1}, {"R1", "1k", "0805", 0, 0, 90, 1}});
  for (auto writer : {WriteFlexProg470, WriteFlexProgPNP}) {
    // Cleared for each writer so that each count covers only that writer's run.
    Form1->Memo1->Lines.Clear();
    writer(nullptr);
    const auto log = LogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                              return line.rfind("warning: part D1: turned 180 degrees", 0) == 0 ||
                                     line.rfind("warning: part D2: turned 180 degrees", 0) == 0;
                            }),
              2);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("part R1") != line.npos; }),
              0);
  }
}

TEST_F(FlexProgTest, BoardRowJobAndOrigin) {
  const std::string input = ScratchFile("my board.PCB");
  WriteFile(input, "");
  // The job name comes from this path: "my board" without its .PCB extension.
  Form1->ComboBox5->SetText(input);
  PanelSettings.Board1OriginX = 5;
  PanelSettings.Board1OriginY = -2.5f;
  // The 570 keeps the blank of the input's name in the job column and the 560 drops it; both write
  // Board1Origin with three decimals.
  WriteFlexProg570(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr("\r\nmy board,   5.000,  -2.500,   0.000,"));
  WriteFlexProg560(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr("\r\nmyboard,   5.000,  -2.500,   0.000,"));
}

}  // namespace
