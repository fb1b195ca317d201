// What the Fuji writer tests share: the fixture board of the golden files
// in tests/data/machines/fuji/, and a comparison that names the first line
// where a program differs from its golden file.
//
// The board, as PROCESS leaves it after reading "my board.pcb" on
// "Fri 11/Dec/2026" at "10:20:30", sorted with the designator order "RCJUD":
//   R1                         10 k    0805  feeder 1  (12.5, -3.25)   270°
//   R 2                        10 k    0805  feeder 1  (5, 12)          90°
//   C3                         NF      0603  feeder 2  not fitted
//   J1                         CONN    HDR3  feeder 3  through-hole
//   U4                         LM358   0805  no feeder
//   DIODE_BRIDGE_RECTIFIER_12  1N4148  0603  feeder 4  (-1.5, 60.25)    45°
// fiducials (3.5, 4.25) and (100, 50); board size 5.5 x 123.456 mm;
// CheckBox18 and CheckBox21 off. Each feeder's Used counts its components.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "outputs/output_test_support.h"

class FujiWriterTest : public OutputTest {
 protected:
  // The input "my board.pcb" and the program "program.PGO" in the scratch
  // folder, the board's date and time, both name options off.
  void SetUp() override;
  // The fixture board above, into ComponentList, FeederList and the
  // fiducial and panel globals.
  void AddFujiFixtureBoard();

  std::string InputPath() { return ScratchFile("my board.pcb"); }
  std::string ProgramPath() { return ScratchFile("program.PGO"); }
  // The program file as written, or "" when there is none.
  std::string Program();
};

// A golden file under tests/data/machines/fuji/, as bytes.
std::string FujiGolden(const std::string& name);

// Two files alike byte for byte; a failure names the first line that
// differs (line ends shown as \r) instead of printing whole programs.
testing::AssertionResult SameLines(const std::string& actual, const std::string& expected);
