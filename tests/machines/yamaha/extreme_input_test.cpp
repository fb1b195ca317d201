// Every Yamaha writer on boards no real design gives: nothing at all, and
// names, numbers and feeders at their extremes. Each run must end (under
// the sanitizers) with its files and only the frame's warnings.
#include <gmock/gmock.h>

#include <limits>

#include "machines/yamaha/yamaha_test_support.h"
#include "machines/yamaha/yamaha_writers.h"

namespace {

using Writer = void (*)(TStringGrid*);

const std::pair<const char*, Writer> kWriters[] = {
    {"VIOS122", WriteYamahaVIOS122},     {"VIOS123", WriteYamahaVIOS123}, {"VGOS", WriteYamahaVGOS},
    {"YM6021FDR", WriteYamahaYM6021FDR}, {"YM6021BRD", WriteYamahaYM6021BRD}, {"YM60", WriteYamahaYM60UFOS},
    {"YM84", WriteYamahaYM84UFOS},
};

class YamahaExtremeTest : public YamahaWriterTest {
 protected:
  // Log lines that are neither progress, nor a written line, nor a warning.
  std::vector<std::string> UnexpectedLines() {
    std::vector<std::string> unexpected;
    for (const auto& line : LogLines()) {
      const bool expected = line.rfind("generating ", 0) == 0 || line.rfind("warning: ", 0) == 0 ||
                            line.rfind("M", 0) == 0 || line.rfind("I1 ", 0) == 0 || line.rfind("\t\t<Mount ", 0) == 0 ||
                            line.rfind(" ", 0) == 0 || line.rfind("-", 0) == 0 || line.rfind("nan", 0) == 0 ||
                            line.rfind("panel of ", 0) == 0;
      if (!expected) unexpected.push_back(line);
    }
    return unexpected;
  }
};

TEST_F(YamahaExtremeTest, EmptyBoard) {
  for (const auto& [name, write] : kWriters) {
    SCOPED_TRACE(name);
    Form1->Memo1->Lines.Clear();
    write(nullptr);
    EXPECT_TRUE(UnexpectedLines().empty()) << testing::PrintToString(UnexpectedLines());
  }
  EXPECT_TRUE(Exists("program.POS"));
  EXPECT_EQ(Output("setup.SET"), "");
}

TEST_F(YamahaExtremeTest, HugeNamesWildNumbersAndAnEmptyFeeder) {
  const std::string long_text(300, 'W');
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AddParts({
      {long_text, long_text + " " + long_text, long_text, nan, 1e12f, nan, 300},
      {"R\r\n2", "10k\n", "08\r05", -1e12f, std::numeric_limits<float>::infinity(), 1e12f, 2},
  });
  FeederList.emplace_back().FeederID = std::numeric_limits<int>::max();
  FeederList.emplace_back().FeederID = std::numeric_limits<int>::min();
  for (auto& feeder : FeederList) feeder.TYPE = 15;
  FeederList.front().Head = std::numeric_limits<int>::min();
  Fiducial1X = nan;
  Fiducial2Y = -1e12f;
  PanelSettings.BoardSizeX = 1e12f;
  SetPanel("1000", "1000", "1e12", "nan", "1e30", "-1e30", "nan", "1e12");
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox19->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
  for (const auto& [name, write] : kWriters) {
    SCOPED_TRACE(name);
    Form1->Memo1->Lines.Clear();
    write(nullptr);
    EXPECT_TRUE(UnexpectedLines().empty()) << testing::PrintToString(UnexpectedLines());
    const auto log = LogLines();
    EXPECT_LE(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("feeds no component") != line.npos; }),
              2);
  }
  // A line break in a name never splits a record.
  WriteYamahaVIOS122(nullptr);
  const std::string program = Output("program.POS");
  EXPECT_EQ(program.find("R\r\n2"), std::string::npos);
  EXPECT_NE(program.find("R__2_10k__08_05"), std::string::npos);
  EXPECT_EQ(program.find("\r\r"), std::string::npos);
}

}  // namespace

// The part size a feeder record prints comes from the pads: a pad that is
// no number once gave "nan" there.
TEST_F(YamahaExtremeTest, PartSizeThatIsNotFinite) {
  AddParts({{"R1", "10k", "0805", 1, 2, 0, 1}});
  ComponentList.front().SizeX = std::numeric_limits<float>::quiet_NaN();
  ComponentList.front().SizeY = -std::numeric_limits<float>::infinity();
  for (const auto& [name, write] : {kWriters[0], kWriters[1], kWriters[2]}) {
    SCOPED_TRACE(name);
    Form1->Memo1->Lines.Clear();
    write(nullptr);
    const std::string program = Output("program.POS");
    EXPECT_EQ(program.find("nan"), std::string::npos);
    EXPECT_EQ(program.find("inf"), std::string::npos);
    EXPECT_THAT(LogLines(), testing::Contains("warning: a coordinate or angle that is not a number is written as 0"));
  }
}
