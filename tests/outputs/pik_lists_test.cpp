#include "output_test_support.h"
#include "outputs/list_outputs.h"
#include "outputs/outputs.h"

namespace {

class PikTest : public OutputTest {
 protected:
  std::string WritePik() {
    Form1->Edit4->SetText(ScratchFile("demo.PIK"));
    WriteProtelPIK();
    return ReadFile(ScratchFile("demo.PIK"));
  }
  std::string WriteEssemtec() {
    Form1->Edit2->SetText(ScratchFile("essemtec.PIK"));
    WriteEssemtecPIK(Form1->StringGrid1);
    return ReadFile(ScratchFile("essemtec.PIK"));
  }
};

TEST_F(PikTest, DefaultOptionsInMil) {
  AddDemoBoard();
  EXPECT_EQ(WritePik(), Golden("pik_mil.txt"));
  EXPECT_EQ(LogLines(), std::vector<std::string>{"generating PIK file..."});
}

TEST_F(PikTest, MillimetresWithIdFeederCommentLastAndFiducials) {
  AddDemoBoard();
  for (TCheckBox* box : {Form1->CheckBox11, Form1->CheckBox12, Form1->CheckBox13, Form1->CheckBox22,
                         Form1->CheckBox16, Form1->CheckBox9})
    box->SetChecked(true);
  EXPECT_EQ(WritePik(), Golden("pik_mm.txt"));
}

TEST_F(PikTest, EveryDuplicatePairIsReportedOnOneLine) {
  AddDesignators({"R1", "R2", "R1", "R1"});
  const std::string pik = WritePik();
  EXPECT_NE(pik.find("Components are sorted by User string input value\r\n"
                     "Multiple use of the designators:R1 R1 R1\r\nTotal number of components = 4 \r\n"),
            std::string::npos)
      << pik;
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"generating PIK file...", "Multiple use of the designators:R1",
                                                  " R1", " R1", ""}));
}

TEST_F(PikTest, OmittedHeadersReportNoDuplicates) {
  AddDesignators({"R1", "R1"});
  Form1->CheckBox16->SetChecked(true);
  const std::string pik = WritePik();
  EXPECT_EQ(pik.rfind("Designator\tPattern\tComment", 0), 0u) << pik;
  EXPECT_EQ(LogLines().size(), 1u);
}

// An empty Layer used to put a NUL byte in the TB column, and a component
// without a feeder had no feeder number to show.
TEST_F(PikTest, EmptyLayerGivesBlankSideAndNoFeederGivesZero) {
  AddBoard({{"R1", "10K", "0805", 0, 0, 0, 0, 0, 0, "", 0, 0}});
  Form1->CheckBox22->SetChecked(true);
  Form1->CheckBox16->SetChecked(true);
  Form1->CheckBox11->SetChecked(true);
  const std::string pik = WritePik();
  EXPECT_EQ(pik.find('\0'), std::string::npos);
  EXPECT_NE(pik.find("0\tR1\t0805\t10K\t 0.00mm\t 0.00mm\t 0.00mm\t 0.00mm\t 0.00mm\t 0.00mm\t \t 0.00\r\n"),
            std::string::npos)
      << pik;
}

TEST_F(PikTest, UnopenableFileIsLogged) {
  Form1->Edit4->SetText(Scratch().string());
  WriteProtelPIK();
  EXPECT_EQ(LogLines(), std::vector<std::string>{"cannot open file " + Scratch().string() + " (it is a folder); nothing was written"});
}

TEST_F(PikTest, EssemtecListInMillimetresWithFiducials) {
  AddDemoBoard();
  Form1->CheckBox11->SetChecked(true);
  Form1->CheckBox9->SetChecked(true);
  EXPECT_EQ(WriteEssemtec(), Golden("essemtec_mm.pik"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Essemtec PIK file...");
}

TEST_F(PikTest, EssemtecReportsOnlyTheFirstDuplicate) {
  AddDesignators({"R2", "R1", "R2", "R1", "R1"});
  const std::string pik = WriteEssemtec();
  EXPECT_NE(pik.find("Essemtec PIK for /jobs/demo.PCB\r\nMultiple use of the designators: R2\r\nDesignator\t"),
            std::string::npos)
      << pik;
}

// Components without designators used to hide the duplicate report.
TEST_F(PikTest, EssemtecReportsAPairOfEmptyDesignators) {
  AddDesignators({"", "R1", "", "R1"});
  const std::string pik = WriteEssemtec();
  EXPECT_NE(pik.find("Essemtec PIK for /jobs/demo.PCB\r\nMultiple use of the designators: \r\nDesignator\t"),
            std::string::npos)
      << pik;
}

TEST_F(PikTest, EssemtecWithoutHeadersStartsWithFiducialsThenColumns) {
  AddDesignators({"R1", "R1"});
  Form1->CheckBox16->SetChecked(true);
  Form1->CheckBox9->SetChecked(true);
  const std::string pik = WriteEssemtec();
  EXPECT_EQ(pik.rfind("FID locations\tX1= 0.00mil\tY1= 0.00mil\tX2= 0.00mil\tY2= 0.00mil\r\nDesignator\t", 0), 0u)
      << pik;
}

}  // namespace
