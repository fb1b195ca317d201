// PROCESS end to end on Tango and PADS files: both readers are wired in; a
// Tango board gives its outputs, a PADS file gives none, since its
// placements are not read, and says so instead of reporting success.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

class ProcessTangoPadsTest : public BoardTest {
 protected:
  void Process(const std::string& fixture, const std::string& name) {
    const std::string input = ScratchFile(name);
    WriteFile(input, ReadFile(TestDataPath(fixture)));
    Form1->ComboBox3->UserSelect(2);
    Form1->ComboBox4->UserSelect(1);
    Form1->ComboBox5->SetText(input);
    Form1->BitBtn1->Click();
  }
  size_t LoggedContaining(const std::string& part) const {
    const std::vector<std::string> lines = LogLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // The outputs are named after the input; the input and its traces are
  // all the scratch folder holds when nothing was written.
  bool AnyOutputWritten() {
    for (const auto& entry : std::filesystem::directory_iterator(Scratch())) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".TST" && extension != ".TDT" && extension != ".asc" && extension != ".PCB") return true;
    }
    return false;
  }
};

TEST_F(ProcessTangoPadsTest, TangoBoardGivesItsOutputs) {
  Process("tango/two_sides.PCB", "two_sides.PCB");
  EXPECT_EQ(LoggedContaining("scanning Tango file..."), 1u);
  EXPECT_EQ(LoggedContaining("not available yet"), 0u);
  EXPECT_EQ(LoggedContaining("took"), 1u);
  EXPECT_TRUE(AnyOutputWritten());
}

TEST_F(ProcessTangoPadsTest, PadsBoardEndsWithoutOutputs) {
  Process("pads/TMS1mmX19CarrierPADS9.5.asc", "carrier.asc");
  EXPECT_EQ(LoggedContaining("PADS component placements are not read"), 1u);
  EXPECT_EQ(LoggedContaining("Unexpected input"), 0u);
  EXPECT_EQ(LoggedContaining("took"), 0u);
  EXPECT_FALSE(AnyOutputWritten());
}

TEST_F(ProcessTangoPadsTest, PadsNetlistSaysItHoldsNoBoard) {
  Process("pads/parallella-rf_netlist.asc", "netlist.asc");
  EXPECT_EQ(LoggedContaining("holds no board data"), 1u);
  EXPECT_EQ(LoggedContaining("Error"), 0u);
  EXPECT_EQ(LoggedContaining("took"), 0u);
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_TRUE(CornerList.empty());
  EXPECT_FALSE(AnyOutputWritten());
}

}  // namespace
