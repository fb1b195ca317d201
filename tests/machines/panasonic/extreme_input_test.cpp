// Every Panasonic writer on boards no real design gives: nothing at all,
// and names, numbers and feeders at their extremes. Each run must end
// (under the sanitizers) with its files and only warning lines.
#include <gmock/gmock.h>


#include "machines/machine_test_support.h"
#include "machines/panasonic/panasonic_writers.h"

namespace {

using testing::HasSubstr;

using Writer = void (*)(TStringGrid*);

const std::pair<const char*, Writer> kWriters[] = {
    {"MV2F", WritePanasonicMV2F},   {"MMCG3", WritePanasonicMMCG3}, {"MSH2", WritePanasonicMSH2},
    {"MSR", WritePanasonicMSR},     {"MV2V", WritePanasonicMV2V},   {"MV2C", WritePanasonicMV2C},
    {"BM123", WritePanasonicBM123}, {"BM133", WritePanasonicBM133}, {"BM221", WritePanasonicBM221},
    {"BM231", WritePanasonicBM231},
};

class PanasonicExtremeTest : public MachineWriterTest {
 protected:
  // The log lines that are neither progress, nor a file line, nor a warning,
  // nor the note that a panel is cut.
  std::vector<std::string> UnexpectedLines() {
    std::vector<std::string> unexpected;
    for (const auto& line : LogLines()) {
      const bool expected = line.rfind("generating ", 0) == 0 || line.rfind("warning: ", 0) == 0 ||
                            line.rfind("N", 0) == 0 || line.rfind("Z", 0) == 0 || line.rfind("PC(", 0) == 0 ||
                            line.rfind("panel of ", 0) == 0;
      if (!expected) unexpected.push_back(line);
    }
    return unexpected;
  }
};

TEST_F(PanasonicExtremeTest, EmptyBoard) {
  for (const auto& [name, write] : kWriters) {
    SCOPED_TRACE(name);
    Form1->Memo1->Lines.Clear();
    write(nullptr);
    EXPECT_TRUE(UnexpectedLines().empty());
    EXPECT_TRUE(Exists("program.POS"));
  }
  EXPECT_THAT(Output("program.POS"), HasSubstr("%SETUP\r\n%NOZZLEST\r\n"));
  WritePanasonicMV2F(nullptr);
  EXPECT_THAT(Output("setup.SET"), HasSubstr("STEP=00000\r\nPANASONIC=1000\r\nCOMMENT=DIRO\r\n%SETUP\r\n*"));
}

TEST_F(PanasonicExtremeTest, HugeNamesWildNumbersAndAnEmptyFeeder) {
  AddExtremeBoard();
  for (const auto& [name, write] : kWriters) {
    SCOPED_TRACE(name);
    Form1->Memo1->Lines.Clear();
    write(nullptr);
    EXPECT_TRUE(UnexpectedLines().empty()) << testing::PrintToString(UnexpectedLines());
    const auto log = LogLines();
    // One coordinate warning and one for the empty feeder, however often
    // the writer met them.
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "warning: a coordinate that is not a number or too large for the file is written as the "
                         "nearest value it holds"),
              1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("feeds no component") != line.npos; }),
              1);
  }
}

// The CM programs print millimetres as decimals: odd values stay visible
// in the file and need no warning; an empty feeder still gives one.
TEST_F(PanasonicExtremeTest, CmProgramsOnEmptyAndExtremeBoards) {
  const std::pair<const char*, Writer> writers[] = {{"CM88", WritePanasonicCM88}, {"CM402", WritePanasonicCM402}};
  for (const bool extreme : {false, true}) {
    if (extreme) {
      AddExtremeBoard();
      // Eight mark rows per board: the wild sizes on a few boards are
      // enough (the cut of a huge panel is the panel walk's own case).
      Form1->Edit18->SetText("3");
      Form1->Edit20->SetText("2");
    }
    for (const auto& [name, write] : writers) {
      SCOPED_TRACE(std::string(name) + (extreme ? " extreme" : " empty"));
      Form1->Memo1->Lines.Clear();
      write(nullptr);
      EXPECT_TRUE(UnexpectedLogLines(Output("program.POS")).empty())
          << testing::PrintToString(UnexpectedLogLines(Output("program.POS")));
      const auto log = LogLines();
      EXPECT_EQ(std::count_if(log.begin(), log.end(),
                              [](const std::string& line) { return line.find("feeds no component") != line.npos; }),
                extreme ? 1 : 0);
    }
  }
}

}  // namespace
