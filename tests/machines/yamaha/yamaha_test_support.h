// The boards of the Yamaha writer tests besides the reference board.
#pragma once

#include <string>
#include <vector>

#include "machines/machine_test_support.h"

class YamahaWriterTest : public MachineWriterTest {
 protected:
  // Three feeders (1, 2 and 27) and ten placed parts, one more without a
  // feeder; first components with body sizes; one board of 100 x 80 mm at
  // the origin. `big_pad` marks the fourth part (C1) as a big-pad part.
  void AddHeadCycleBoard(bool big_pad = false);
  // The feeder parameters of the YM files for the reference board: feeder
  // 1 plain, feeder 2 a tray (TYPE 15), feeders 3 and 4 with offsets.
  void SetReferenceFeederParameters();
  T_Feeder& Feeder(int id);
  // The file's lines without their CR LF ends.
  static std::vector<std::string> Lines(const std::string& bytes);
};
