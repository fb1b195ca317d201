/*
 * Checks the CharmHigh DPV writers against a golden file and against hand-built rows. The
 * reference board goes through both models to byte-identical program.POS files, and only their log
 * and status text differ. The second test traces placement numbering, angle folding and name
 * padding in the EComponent and Station rows.
 */
#include <gmock/gmock.h>

#include "machines/charmhigh/charmhigh_writers.h"
#include "machines/machine_test_support.h"

namespace {

using testing::HasSubstr;

class CharmHighTest : public MachineWriterTest {};

// Both models write the same file; only their progress text differs.
TEST_F(CharmHighTest, ReferenceBoardByBothModels) {
  AddReferenceBoard();
  WriteCharmHighT36VA(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("charmhigh/reference.DPV"));
  EXPECT_EQ(LogLines().front(), "generating CharmHigh CHM-T36VA DPV file...");
  EXPECT_EQ(LogLines().size(), 1u + 4 + 3 + 2);
  // Cleared so that front() below reads the second model's first line, not the first run's.
  Form1->Memo1->Lines.Clear();
  WriteCharmHighT530P4(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("charmhigh/reference.DPV"));
  EXPECT_EQ(LogLines().front(), "generating CharmHigh CHM-T530P4 DPV file...");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating CharmHigh CHM-T530P4 DPV file...");
}

// Placements are numbered in the order written, whatever feeder they share;
// angles past 180 are written the other way round.
TEST_F(CharmHighTest, NumberingAndAngles) {
  AddParts({{"C1", "1n", "0402", 5, 123.456f, 180.5f, 7},
            {"C2", "1n", "0402", 0, 0, 359.99f, 7},
            {"J1", "X", "HDR", 0, 0, 0, 8, true},
            {"C 3", "1 n", "0402", 0, 0, 180, 7},
            {"C4", "1n", "0402", 0, 0, -90, 7}});
  WriteCharmHighT36VA(nullptr);
  const std::string file = Output("program.POS");
  const std::string name = "1n" + std::string(13, ' ');
  // C1's 180.5 becomes 180.5 - 360 = -179.50 and C2's 359.99 becomes -0.01, while 180 and -90
  // stay. J1 gets no row, so C 3 follows C2 with index 2 and number 3, and its value "1 n" loses
  // its blank.
  EXPECT_THAT(file, HasSubstr("\r\nEComponent, 0, 1, 1 , 7,  5.00, 123.46, -179.50, 0.50, 6, 0, C1, " + name + "\r\n"
                              "EComponent, 1, 2, 1 , 7,  0.00,  0.00, -0.01, 0.50, 6, 0, C2, " + name + "\r\n"
                              "EComponent, 2, 3, 1 , 7,  0.00,  0.00, 180.00, 0.50, 6, 0, C 3, " + name + "\r\n"
                              "EComponent, 3, 4, 1 , 7,  0.00,  0.00, -90.00, 0.50, 6, 0, C4, " + name + "\r\n"));
  // Every feeder still gets a Station row, J1's feeder 8 included, with the value padded to 20
  // characters.
  EXPECT_THAT(file, HasSubstr("\r\nStation, 1 , 7, 0 , 0 , 4 , 1n" + std::string(18, ' ') + ", 0.5 , 0 , 6,  0,  0\r\n"
                              "Station, 2 , 8, 0 , 0 , 4 , X" + std::string(19, ' ') + ", 0.5 , 0 , 6,  0,  0\r\n"));
}

}  // namespace
