#include "machines/writer_frame.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "hex_golden.h"
#include "machine_test_support.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/record_builder.h"
#include "model/process_run.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class WriterFrameTest : public MachineWriterTest {};

// The placed-component walk: only an exact "NF", a through-hole part and a
// part without a feeder are left out.
TEST_F(WriterFrameTest, PlacedComponentWalk) {
  AddParts({
      {"C1", "NF", "0805", 0, 0, 0, 1},     // comment exactly NF: out
      {"C2", "10k", "NF", 0, 0, 0, 1},      // pattern exactly NF: out
      {"C3", "10k", "nf", 0, 0, 0, 1},      // lower case: in
      {"C4", "NF ", "0805", 0, 0, 0, 1},    // NF and a blank: in
      {"C5", "10k", "NFX", 0, 0, 0, 1},     // longer text: in
      {"C6", "10k", "0805", 0, 0, 0, 0},    // no feeder: out
      {"C7", "10k", "0805", 0, 0, 0, 1, true},  // through-hole: out
  });
  std::vector<std::string> walked;
  ForEachPlacedComponent([&](const T_Component& c) { walked.push_back(c.Designator); });
  EXPECT_THAT(walked, ElementsAre("C3", "C4", "C5"));
  EXPECT_EQ(CountPlacedComponents(), 3);
}

TEST_F(WriterFrameTest, NamesFollowTheTwoOptions) {
  AddParts({{"R 1", "10 k", "0805", 0, 0, 0, 1}});
  const T_Component& c = ComponentList.front();
  EXPECT_EQ(PartNameText(c), "10 k");
  EXPECT_EQ(DesignatorText(c, true), "R 1");
  Form1->CheckBox21->SetChecked(true);
  Form1->CheckBox18->SetChecked(true);
  EXPECT_EQ(PartNameText(c), "10k[0805]");
  EXPECT_EQ(DesignatorText(c, true), "R1_10k_0805");
  EXPECT_EQ(DesignatorText(c, false), "R 1");
}

TEST_F(WriterFrameTest, FeederWithoutComponentsGivesEmptyTextsAndOneWarning) {
  T_Feeder& feeder = FeederList.emplace_back();
  feeder.FeederID = 7;
  WriterRun run;
  EXPECT_EQ(run.FirstComponent(feeder).Comment, "");
  EXPECT_EQ(run.FirstComponent(feeder).Pattern, "");
  EXPECT_THAT(LogLines(), ElementsAre("warning: feeder 7 feeds no component; its part texts are left empty"));
}

TEST_F(WriterFrameTest, OneTooWideWarningPerRun) {
  WriterRun run;
  run.WarnTooWide("the index of feeder 300", 299, 1);
  run.WarnTooWide("feeder 301's Used", 400, 1);
  EXPECT_THAT(LogLines(), ElementsAre("warning: the index of feeder 300 is 299, too large for its 1-byte field: only "
                                      "its low bytes are written"));
}

// Lengths are the float's exact value times the scale, cut toward zero;
// what no 32-bit field can hold is held at its limit, with one warning.
TEST_F(WriterFrameTest, WholeUnits) {
  struct Case {
    float mm;
    double scale;
    int32_t units;
  };
  const Case cases[] = {
      {25.4f, 1000, 25399}, {-0.0005f, 1000, 0},  {-1.0009f, 1000, -1000}, {12.7f, 1000, 12699},
      {0.7f, 10000, 6999},  {-0.7f, 10000, -6999}, {50.8f, 1000, 50799},
  };
  WriterRun run;
  for (const auto& c : cases) EXPECT_EQ(run.WholeUnits(c.mm, c.scale), c.units) << c.mm;
  EXPECT_TRUE(LogLines().empty());

  EXPECT_EQ(RecordBuilder().LittleEndian32(run.WholeUnits(0.7f, 10000)).Data(), ParseHexGolden("57 1B 00 00"));
  EXPECT_EQ(RecordBuilder().LittleEndian32(run.WholeUnits(-0.7f, 10000)).Data(), ParseHexGolden("A9 E4 FF FF"));

  EXPECT_EQ(run.Micrometres(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(run.Micrometres(1e12f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(run.Micrometres(-1e12f), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(LogLines().size(), 1u);
}

// Machines that keep the product in single precision round it before the
// cut: 0.7 and 25.4 mm give 700 and 25400 micrometres, not 699 and 25399.
TEST_F(WriterFrameTest, FloatProductUnits) {
  WriterRun run;
  EXPECT_EQ(run.FloatProductUnits(0.7f, 1000), 700);
  EXPECT_EQ(run.FloatProductUnits(25.4f, 1000), 25400);
  EXPECT_EQ(run.FloatProductUnits(359.9f, 1000), 359900);
  EXPECT_EQ(run.FloatProductUnits(-0.0004f, 1000), 0);
  EXPECT_EQ(run.FloatProductUnits(1.2345f, 1000), 1234);
  EXPECT_TRUE(LogLines().empty());
  // The product is infinite.
  EXPECT_EQ(run.FloatProductUnits(3e38f, 1000), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LogLines().size(), 1u);
}

// Floats a file holds as they stand: finite values pass, whatever their
// size; NaN and infinities are 0, with one warning per run.
TEST_F(WriterFrameTest, FiniteOr0) {
  WriterRun run;
  EXPECT_EQ(run.FiniteOr0(1e12f), 1e12f);
  EXPECT_EQ(run.FiniteOr0(-33.3f), -33.3f);
  EXPECT_EQ(run.FiniteOr0(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(run.FiniteOr0(-std::numeric_limits<float>::infinity()), 0.0f);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"warning: a coordinate or angle that is not a number is written as 0"});
}

TEST_F(WriterFrameTest, FiniteOr0InDoublePrecisionSharesTheWarning) {
  WriterRun run;
  EXPECT_EQ(run.FiniteOr0(55.1), 55.1);
  EXPECT_EQ(run.FiniteOr0(std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(run.FiniteOr0(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(LogLines().size(), 1u);
}

// Control characters only: separators and quotes are each writer's own
// business. One warning per run, naming the first part met.
TEST_F(WriterFrameTest, BoardTextReplacesControlCharactersOnce) {
  WriterRun run;
  EXPECT_EQ(run.BoardText("10k \"q\";<&>\\--", "R1"), "10k \"q\";<&>\\--");
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(run.BoardText("10k\r\nX\tY\x7f", "R\n2"), "10k__X_Y_");
  EXPECT_EQ(run.BoardText("\rC3", "C3"), "_C3");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("part R_2: "));
}

TEST_F(WriterFrameTest, FieldSafetyReplacesBreakingCharactersOnce) {
  WriterRun run;
  EXPECT_EQ(run.FieldSafe("R1", "()\r\n", '_', "R1"), "R1");
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(run.FieldSafe("R(1)\n", "()\r\n", '_', "R(1)\n"), "R_1__");
  EXPECT_EQ(run.FieldSafe("R(1)\n", "()\r\n", '_', "R(1)\n"), "R_1__");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("part R(1)_: "));
}

// A sequence is replaced only where it stands whole: "1/4W" keeps its
// slash, a comment's closing "*/" does not.
TEST_F(WriterFrameTest, SequenceSafetyReplacesWholeSequencesOnly) {
  WriterRun run;
  EXPECT_EQ(run.SequenceSafe("1/4W*", "*/", '_', "R1"), "1/4W*");
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(run.SequenceSafe("a*/b*/*/", "*/", '_', "R2"), "a__b____");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("part R2: "));
}

TEST_F(WriterFrameTest, ProgressLines) {
  AnnounceUnfinishedWriter("generating Zevatech 570 file...", "Writing Zevatech 570 file in Development...",
                           "Writing Zevatech 570 file in Development...");
  EXPECT_THAT(LogLines(), ElementsAre("generating Zevatech 570 file...", "Writing Zevatech 570 file in Development...",
                                      "Contact the author if you can help with fixes..."));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing Zevatech 570 file in Development...");
}

// A program file that cannot be opened: one line, no file, no progress.
TEST_F(WriterFrameTest, UnopenableProgramFile) {
  AddReferenceBoard();
  for (const std::string& path : {std::string(), ScratchFile("missing/program.POS")}) {
    Form1->Memo1->Lines.Clear();
    Form1->Edit2->SetText(path);
    WritePanasonicMV2F(nullptr);
    EXPECT_THAT(LogLines(), ElementsAre(testing::StartsWith("cannot open file " + path + " (")));
    EXPECT_FALSE(Exists("board.BRD"));
    EXPECT_FALSE(Exists("setup.SET"));
  }
}

// A writer whose later file cannot be opened has written its earlier ones:
// the line names them rather than saying that nothing was written.
TEST_F(WriterFrameTest, ALaterFileThatCannotBeOpenedNamesTheFilesWritten) {
  AddReferenceBoard();
  const std::string setup = ScratchFile("missing/setup.SET");
  Form1->Edit3->SetText(setup);
  WritePanasonicMV2F(nullptr);
  const std::string written = Form1->Edit2->Text() + ", " + ScratchFile("board.BRD") + ", " + ScratchFile("board.MNG");
  EXPECT_THAT(LogLines(), Contains("cannot open file " + setup + " (no such folder); written: " + written));

  // The next writer call starts its own count.
  BeginWriterCall();
  Form1->Memo1->Lines.Clear();
  Form1->Edit2->SetText(ScratchFile("missing/program.POS"));
  WritePanasonicMV2F(nullptr);
  EXPECT_THAT(LogLines(), ElementsAre("cannot open file " + ScratchFile("missing/program.POS") +
                                      " (no such folder); nothing was written"));
}

// No writer writes over its input: an Eagle board board.BRD would otherwise
// become the Panasonic board file.
TEST_F(WriterFrameTest, InputIsNeverOverwritten) {
  AddReferenceBoard();
  const std::string input = ScratchFile("board.BRD");
  WriteFile(input, "<?xml version=\"1.0\"?>\n");
  Form1->ComboBox5->SetText(input);
  WritePanasonicMV2F(nullptr);
  EXPECT_EQ(ReadFile(input), "<?xml version=\"1.0\"?>\n");
  EXPECT_EQ(LogLines().back(), InputOverwriteRefusal(input) + "; emptied: " + ScratchFile("program.POS"));
  EXPECT_EQ(Output("program.POS"), "");
  EXPECT_FALSE(Exists("setup.SET"));

  Form1->Edit2->SetText(input);
  WritePanasonicBM123(nullptr);
  EXPECT_EQ(ReadFile(input), "<?xml version=\"1.0\"?>\n");
}

}  // namespace
