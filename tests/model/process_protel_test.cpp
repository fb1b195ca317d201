// PROCESS end to end on a hand-written Protel board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

class ProcessProtelTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Essemtec *.PIK: a machine program and the PIK list, no second file.
    Form1->ComboBox3->UserSelect(2);
    Form1->ComboBox4->UserSelect(1);
    input_ = ScratchFile("process_demo.PCB");
    WriteFile(input_, ReadFile(TestDataPath("process/process_demo.PCB")));
    Form1->ComboBox5->SetText(input_);
    // The names below are the user's own: the run keeps them.
    Form1->CheckBox5->SetChecked(false);
    Form1->Edit2->SetText(ScratchFile("demo.PRG"));
    Form1->Edit4->SetText(ScratchFile("demo.PIK"));
    Form1->Edit5->SetText(ScratchFile("demo.BOM"));
    Form1->Edit6->SetText(ScratchFile("demo.CSV"));
  }
  // Index of the first log line equal to `line` at or after `from`; the log size when there is none.
  size_t Find(const std::string& line, size_t from = 0) const {
    const auto lines = LogLines();
    return std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), line) -
           lines.begin();
  }
  std::string input_;
};

}  // namespace

TEST_F(ProcessProtelTest, DumpLogOrderAndOutputs) {
  Form1->BitBtn1->Click();
  EXPECT_EQ(ReadFile(ScratchFile("process_demo.TST")),
            ReadFile(TestDataPath("process/process_demo.TST.expected")));

  const auto lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), std::string(62, '-'));
  const size_t scanning = Find("scanning Protel98 file...");
  const size_t bad = Find("Component:-  R3 0805 1K 5080.00 25.40 erased for bad XY Location", scanning);
  const size_t r1 = Find("10.00k 0.25W 1%", bad);
  const size_t c1 = Find("100.00n X7R 50V", r1);
  const size_t u1 = Find("74HC00", c1);
  const size_t r2 = Find(" 4.70k", u1);
  const size_t fid_value = Find("blank", r2);
  const size_t c2 = Find("10.00u 16V", fid_value);
  const size_t fid = Find("FID1  blank  FIDUCIAL_1MM  12.700  12.700  0.00 ", c2);
  const size_t success = Find("Success", fid);
  ASSERT_LT(success, lines.size()) << "log out of order";
  EXPECT_EQ(Find("NF erased"), lines.size());
  EXPECT_EQ(lines.back().rfind("File reading and Output file generation took: ", 0), 0u) << lines.back();
  EXPECT_NE(lines.back().find(" ms"), std::string::npos);

  // R1, R2, C1, C2, U1 and J1 after the sort; the fiducial and R3 are gone.
  std::vector<std::string> designators;
  for (const T_Component& c : ComponentList) designators.push_back(c.Designator);
  EXPECT_EQ(designators, (std::vector<std::string>{"R2", "R1", "C1", "C2", "U1", "J1"}));
  EXPECT_EQ(FiducialList.size(), 1u);
  EXPECT_EQ(Fiducial1X, 12.7f);
  EXPECT_EQ(FeederListBackup.size(), FeederList.size());
  EXPECT_FALSE(FeederList.empty());

  for (const char* output : {"demo.BOM", "demo.CSV", "demo.PIK"}) {
    EXPECT_TRUE(std::filesystem::exists(ScratchFile(output))) << output;
    EXPECT_FALSE(ReadFile(ScratchFile(output)).empty()) << output;
  }
  EXPECT_EQ(ReadFile(input_), ReadFile(TestDataPath("process/process_demo.PCB")));
}

TEST_F(ProcessProtelTest, ThroughHoleFilterAndNoClassification) {
  Form1->CheckBox6->SetChecked(false);
  Form1->ComboBox1->SetItemIndex(4);
  Form1->BitBtn1->Click();
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "J1");
  EXPECT_EQ(ComponentList.front().Comment, "CONN");
  EXPECT_EQ(Find("10.00k 0.25W 1%"), LogLines().size());
}
