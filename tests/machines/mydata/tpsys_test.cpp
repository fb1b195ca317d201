#include <gmock/gmock.h>

#include <filesystem>

#include "machines/machine_test_support.h"
#include "machines/mydata/mydata_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class TpSysTest : public MachineWriterTest {};

TEST_F(TpSysTest, ReferenceBoardByBothVersions) {
  AddReferenceBoard();
  WriteMyDataTpSys265(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("mydata/tpsys265.PCB"));
  EXPECT_EQ(Output("setup.SET"), MachineGolden("mydata/tpsys265.CMP"));
  EXPECT_THAT(LogLines(),
              ElementsAre("generating Mydata TpSys 2.6.5 file...", "F8 12500 -3250 90000 0 Y N 10k", "F9 R1",
                          "F8 -1500 0 359899 0 Y N 10k", "F9 R2", "F8 699 25399 270000 0 Y N 100nF", "F9 C1",
                          "C00 10k", "C01 0805", "C02 10k 0805   ", "C05 FALSE 0 BIN_2", "C00 100nF", "C01 0603",
                          "C02 100nF 0603   ", "C05 FALSE 0 BIN_2", "C00 CONN", "C01 HDR3", "C02 CONN HDR3   ",
                          "C05 FALSE 0 BIN_2", "C00 NF", "C01 SO8", "C02 NF SO8   ", "C05 FALSE 0 BIN_2"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating MyData TpSys 2.6.5 file...");
  // The job is the program's name, and the path parts stay the program's.
  EXPECT_EQ(PathName, "program");

  std::filesystem::remove(SetupPath());
  Form1->Memo1->Lines.Clear();
  WriteMyDataTpSys27(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("mydata/tpsys27.BRD"));
  EXPECT_FALSE(Exists("setup.SET"));
  EXPECT_EQ(LogLines().front(), "generating Mydata TpSys 2.7 file...");
}

// A component file that cannot be opened is reported, and the board file
// is still written whole.
TEST_F(TpSysTest, ComponentFileThatCannotBeOpened) {
  AddReferenceBoard();
  Form1->Edit3->SetText(ScratchFile("missing/setup.SET"));
  WriteMyDataTpSys265(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("mydata/tpsys265.PCB"));
  EXPECT_THAT(LogLines()[1], StartsWith("cannot open file " + ScratchFile("missing/setup.SET")));
  for (const auto& line : LogLines()) EXPECT_THAT(line, testing::Not(StartsWith("C0")));
}

// Texts the machine reads as one field keep it: blanks become "_" in the
// comment copy and in the F9 designator and pattern, not in the feeder
// records; the extended F9 names comment and pattern.
TEST_F(TpSysTest, BlanksInTextsAndOptions) {
  AddParts({{"R 1", "10 uF 16V", "SOT 23", 12.5f, -0.0004f, 270, 1}, {"R2", "1k", "0603", 100, 80, 0, 2}});
  FeederList.front().C05Flag = true;
  SetPanel("2", "3", "100", "80", "2", "0", "0", "0");
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
  WriteMyDataTpSys27(nullptr);
  const std::string file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr("\r\nP1 program * 6\r\n"));
  EXPECT_THAT(file, HasSubstr("\r\nP8 0 0 0 \r\nP8 2000 0 0 \r\nP8 0 2000 0 \r\n"));
  EXPECT_THAT(file, HasSubstr("\r\nF41 -100000  80000\r\n"));
  EXPECT_THAT(file, HasSubstr("\r\nF8 12500 0 270000 0 Y N 10_uF_16V\r\nF9 R_1 10_uF_16V SOT_23\r\n"));
  EXPECT_THAT(file, HasSubstr("\r\nC00 10uF16V[SOT23]\r\nC01 SOT 23\r\nC02 10 uF 16V SOT 23   \r\nC03 FALSE FALSE\r\n"
                              "C05 TRUE 0 BIN_2\r\nC07 0  \r\n"));
  EXPECT_THAT(file, testing::EndsWith("C07 1  \r\nC08 8mm\r\nC081 TAPE_MAG\r\nE\r\n"));
}

}  // namespace
