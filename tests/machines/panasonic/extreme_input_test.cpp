// Every Panasonic writer on boards no real design gives: nothing at all,
// and names, numbers and feeders at their extremes. Each run must end
// (under the sanitizers) with its files and only warning lines.
#include <gmock/gmock.h>

#include <limits>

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
  const std::string long_text(300, 'W');
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AddParts({
      {long_text, long_text + " " + long_text, long_text, nan, 1e12f, nan, 1},
      {"R2", "10k", "0805", -1e12f, std::numeric_limits<float>::infinity(), 1e12f, 2},
  });
  FeederList.emplace_back().FeederID = std::numeric_limits<int>::max();
  Fiducial1X = nan;
  Fiducial2Y = -1e12f;
  PanelSettings.BoardSizeX = 1e12f;
  SetPanel("1000", "1000", "1e12", "nan", "1e30", "-1e30", "nan", "1e12");
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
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

}  // namespace
