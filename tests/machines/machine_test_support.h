// What every machine writer test shares: the reference board, its panel and
// files, and the golden files of tests/data/machines/.
//
// The reference board, as PROCESS would leave it after reading board.PCB on
// "Tue 31/May/2011" at "02:01:23":
//   R1  10k   0805  feeder 1  (12.5, -3.25)  90°
//   R2  10k   0805  feeder 1  (-1.5, 0)      359.9°
//   C1  100nF 0603  feeder 2  (0.7, 25.4)    270°
//   J1  CONN  HDR3  feeder 3  through-hole
//   U1  NF    SO8   feeder 4  not fitted
// fiducials (3.5, 4.25), (100, 50), (0, 0); a panel of 2 x 3 boards of
// 50 x 40 mm, gaps 2 mm, the first board at (5, 5), PCB origin (1.5, 2.5).
// The program goes to program.POS, the second file to setup.SET, both in
// the test's scratch folder beside the input.
#pragma once

#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

struct TestPart {
  std::string designator, comment, pattern;
  float x, y, rotation;
  int feeder;  // FeederID; 0 for none
  bool through_hole = false;
};

class MachineWriterTest : public BoardTest {
 protected:
  void SetUp() override;

  // Components and their feeders (one per distinct feeder number, in the
  // order the numbers first appear), linked both ways; the extended
  // designator and value-and-footprint texts as the classifier makes them.
  void AddParts(const std::vector<TestPart>& parts);
  void AddReferenceBoard();
  // A board no real design gives: 300-character texts, NaN, infinite and
  // 1e12 mm positions and turns, a feeder without components, a panel of a
  // million boards with NaN and huge sizes, both name options ticked.
  void AddExtremeBoard();
  // The Origin Calculator's panel fields; the board size also as the
  // reader leaves it in PanelSettings.
  void SetPanel(const std::string& boards_x, const std::string& boards_y, const std::string& size_x,
                const std::string& size_y, const std::string& gap, const std::string& first_board,
                const std::string& pcb_origin_x, const std::string& pcb_origin_y);

  std::string InputPath() { return ScratchFile("board.PCB"); }
  std::string ProgramPath() { return ScratchFile("program.POS"); }
  std::string SetupPath() { return ScratchFile("setup.SET"); }
  std::string Output(const std::string& name) { return ReadFile(ScratchFile(name)); }
  bool Exists(const std::string& name);

  // The log lines that are neither a progress line, a warning, the note
  // that a panel is cut, nor a line of `file` (its indent aside): what a
  // run on odd input must not produce.
  std::vector<std::string> UnexpectedLogLines(const std::string& file);

  // For runs through the dispatcher: the PIK list and the bills of
  // materials go to "lists/" in the scratch folder, apart from the machine
  // files, and the maker list holds every maker.
  void PrepareDispatcherRuns();
  // Selects a catalogue row as the two lists would: the maker's models
  // filled, then the model chosen.
  void ChooseMachineRow(int maker, int model);
};

// A golden file under tests/data/machines/, as bytes.
std::string MachineGolden(const std::string& relative);
