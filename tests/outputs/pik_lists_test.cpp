#include <limits>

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

// One long designator shared by many parts: the report stops adding copies
// of it at its byte bound and counts the rest in the log, so the list holds
// each part's row and a few reports, not a thousand copies.
TEST_F(PikTest, DuplicateReportOfALongDesignatorIsBoundedByItsBytes) {
  const std::string designator(20'000, 'D');
  AddBoard(std::vector<Placement>(100, {designator, "10K", "0805", 1, 1, 1, 1, 1, 1, "TOP", 0, 1}));
  const std::string pik = WritePik();
  const std::string report = "Multiple use of the designators:" + designator + " " + designator + " " +
                             designator + " " + designator + "\r\nTotal number of components = 100 \r\n";
  EXPECT_NE(pik.find(report), std::string::npos);
  EXPECT_LT(pik.size(), 105 * designator.size());  // 100 rows and 4 reports
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], "4946 further reports of the same designators left out");
  EXPECT_EQ(lines.back(), "");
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

// The list is read back as an input: a line break or tab in a board text
// used to split its row (and the duplicate report's line), and a position
// that is no number was printed as "nan". Texts come out with "_", numbers
// as 0, each with one warning; the log echoes the designators the same way.
TEST_F(PikTest, BrokenTextsAndNumbersKeepEveryRowWhole) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  AddBoard({
      {"U\r\n4", "1u\tH", "SO\r\n8", nan, -inf, 0, 0, 0, 0, "TOP", nan, 1},
      {"U\r\n4", "1u", "SO8", 1, 1, 1, 1, 1, 1, "TOP", 0, 1},
  });
  Fiducial1X = inf;
  Form1->CheckBox11->SetChecked(true);
  Form1->CheckBox9->SetChecked(true);
  const std::string pik = WritePik();
  EXPECT_NE(pik.find("\r\nMultiple use of the designators:U__4\r\nTotal number of components = 2 \r\n"),
            std::string::npos)
      << pik;
  EXPECT_NE(pik.find("\r\nU__4\tSO__8\t1u_H\t 0.00mm\t 0.00mm\t 0.00mm\t 0.00mm\t 0.00mm\t 0.00mm\tT\t 0.00\r\n"),
            std::string::npos)
      << pik;
  EXPECT_NE(pik.find("\r\nFID1\tFID\t 0.00mm\t 0.00mm\t"), std::string::npos) << pik;
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "generating PIK file...",
                            "warning: part U__4: a line break or control character in its texts is written as \"_\"",
                            "Multiple use of the designators:U__4",
                            "",
                            "warning: a coordinate or angle that is not a number is written as 0",
                        }));

  Form1->Memo1->Lines.Clear();
  Form1->CheckBox9->SetChecked(false);
  const std::string essemtec = WriteEssemtec();
  EXPECT_NE(essemtec.find("\r\nMultiple use of the designators: U__4\r\nDesignator\t"), std::string::npos)
      << essemtec;
  EXPECT_NE(essemtec.find("\r\nU__4\tSO__8\t     0.00mm      0.00mm"), std::string::npos) << essemtec;
  EXPECT_NE(essemtec.find("\t1u_H\r\n"), std::string::npos) << essemtec;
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
