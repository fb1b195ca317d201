/*
 * Checks WritePanasonicMV2C through the MachineWriterTest fixture. Each test fills the component
 * lists and form fields, calls the writer with a null grid, and then reads the scratch output
 * files and the log. The reference board is compared byte for byte with golden POS, SET and PRT
 * files and with the full log. Designator and part texts are checked under CheckBox18 and
 * CheckBox21. Two failures, provoked one after the other, show which files exist when the run
 * stops.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "machines/machine_test_support.h"
#include "machines/panasonic/panasonic_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PanasonicMv2cTest : public MachineWriterTest {};

TEST_F(PanasonicMv2cTest, ReferenceBoardFiles) {
  AddReferenceBoard();
  WritePanasonicMV2C(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("panasonic/reference/mv2c.POS"));
  EXPECT_EQ(Output("setup.SET"), MachineGolden("panasonic/reference/mv2c.SET"));
  EXPECT_EQ(Output("board.PRT"), MachineGolden("panasonic/reference/mv2c.PRT"));
  // ElementsAre pins both the order and the count. The log holds the POS progress line and each
  // POS line, then each SET line, then each PRT line, so one extra or missing log line fails the
  // test.
  EXPECT_THAT(LogLines(), ElementsAre("generating Panapro POS file...",
                                      "N1X12500Y-3250W900V9000Z1(10k)C(R1                  )M000020T0/0;",
                                      "N2X-1500Y0W359V35900Z1(10k)C(R2                  )M000020T0/0;",
                                      "N3X699Y25399W270V27000Z2(100nF)C(C1                  )M000020T0/0;",
                                      "generating Panasonic FDR files...", "Z1PC(10k[0805])PN(0805)SZ0VH0;",
                                      "Z2PC(100nF[0603])PN(0603)SZ0VH0;", "Z3PC(CONN[HDR3])PN(HDR3)SZ0VH0;",
                                      "Z4PC(NF[SO8])PN(SO8)SZ0VH0;", "generating Panasonic PRT files...",
                                      "PC(10k[0805]);", "PC(100nF[0603]);", "PC(CONN[HDR3]);", "PC(NF[SO8]);"));
  // The parts file splits the input path last.
  EXPECT_EQ(PathName, "board");
}

// The extended designator loses its blanks and is cut to 20; the comment
// keeps its blanks in the POS file only; CheckBox21 changes nothing here.
TEST_F(PanasonicMv2cTest, DesignatorAndPartTexts) {
  // The POS line below shows how the fields map: X 90.9 comes out as X90900 and feeder 5 as Z5.
  AddParts({{"R 1", "10 k", "RESISTOR_0805_LONG", 90.9f, 0, 90.9f, 5}});
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
  WritePanasonicMV2C(nullptr);
  // The extended designator joins designator, comment and pattern with "_".
  // "R1_10k_RESISTOR_0805_LONG" has 25 characters and is cut to its first 20:
  // "R1_10k_RESISTOR_0805".
  EXPECT_THAT(Output("program.POS"), HasSubstr("N1X90900Y0W900V9000Z5(10 k)C(R1_10k_RESISTOR_0805)M000020T0/0;\r\n"));
  // The SET line keeps the whole pattern, both inside the PC brackets and in PN; only the blank of
  // "10 k" is dropped.
  EXPECT_THAT(Output("setup.SET"), HasSubstr("Z5PC(10k[RESISTOR_0805_LONG])PN(RESISTOR_0805_LONG)SZ0VH0;\r\n*"));
}

// Each failure stops the run where it happens.
TEST_F(PanasonicMv2cTest, FailuresStopTheRun) {
  AddReferenceBoard();
  // A path inside a folder that does not exist makes the SET file the one that cannot be opened.
  Form1->Edit3->SetText(ScratchFile("missing/setup.SET"));
  WritePanasonicMV2C(nullptr);
  // Only the prefix is checked, because the reason inside the brackets is left open.
  EXPECT_THAT(LogLines().back(), testing::StartsWith("cannot open file " + ScratchFile("missing/setup.SET") + " ("));
  // The POS file, written before the SET file failed, stays whole; the PRT file is never created.
  EXPECT_EQ(Output("program.POS"), MachineGolden("panasonic/reference/mv2c.POS"));
  EXPECT_FALSE(Exists("board.PRT"));

  Form1->Edit3->SetText(SetupPath());
  // A folder standing at the PRT path makes the last file fail once the SET path is valid again.
  std::filesystem::create_directory(ScratchFile("board.PRT"));
  WritePanasonicMV2C(nullptr);
  EXPECT_THAT(LogLines().back(), testing::StartsWith("cannot open file " + ScratchFile("board.PRT") + " ("));
  // The SET file written before that failure still matches its golden.
  EXPECT_EQ(Output("setup.SET"), MachineGolden("panasonic/reference/mv2c.SET"));
}

}  // namespace
