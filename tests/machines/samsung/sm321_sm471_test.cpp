// The Samsung binary programs: a machine's reference job with this board's
// part names and designators.
#include <gmock/gmock.h>

#include "machines/hex_golden.h"
#include "machines/machine_test_support.h"
#include "machines/samsung/samsung_writers.h"

namespace {

using testing::ElementsAre;

class SamsungBinaryTest : public MachineWriterTest {
 protected:
  // Two feeders, five placements: a designator with a blank, a part name
  // longer than every field.
  void AddTwoFeederBoard(float shift = 0) {
    // Each row is designator, part name, footprint, X, Y, rotation and feeder; shift moves R 1's
    // X, R2's Y and R3's rotation, none of which the file may show.
    AddParts({{"R 1", "10k", "0805", 1 + shift, 2, 0, 1},
              {"R2", "10k", "0805", 3, 4 + shift, 90, 1},
              {"R3", "10k", "0805", 5, 6, 180 + shift, 1},
              {"C1", "100nF 50V X7R 0603", "0603", 7, 8, 0, 2},
              {"C2", "100nF 50V X7R 0603", "0603", 9, 10, 270, 2}});
  }
  std::string Program() { return Output("program.POS"); }
  // Returns the golden's bytes rather than comparing in place, so tests check the whole file with
  // EXPECT_EQ.
  std::string Golden(const std::string& name) { return ReadHexGolden(TestDataPath("machines/samsung/" + name)); }
};

TEST_F(SamsungBinaryTest, Sm321EmptyAndTwoFeederBoards) {
  // The log is checked after the empty board only; the second run below appends to it unchecked.
  WriteSamsungSM321(nullptr);
  EXPECT_EQ(Program(), Golden("empty_sm321.PCB.hex"));
  EXPECT_THAT(LogLines(),
              ElementsAre("generating Samsung 321 PCB file...", "Writing Samsung SM321 file in Development...",
                          "Contact the author if you can help with fixes...",
                          "warning: positions, angles and panel in the SM321 file are the template's, not this "
                          "board's"));
  AddTwoFeederBoard();
  WriteSamsungSM321(nullptr);
  EXPECT_EQ(Program(), Golden("two_feeders_sm321.PCB.hex"));
}

TEST_F(SamsungBinaryTest, Sm471EmptyAndTwoFeederBoards) {
  WriteSamsungSM471(nullptr);
  EXPECT_EQ(Program(), Golden("empty_sm471.PCB.hex"));
  // On the empty board the first name field still holds the template's text.
  EXPECT_EQ(Program().substr(217, 9), "CPcbBoard");
  AddTwoFeederBoard();
  // Clearing the memo leaves only this run's lines for the log check below.
  Form1->Memo1->Lines.Clear();
  WriteSamsungSM471(nullptr);
  EXPECT_EQ(Program(), Golden("two_feeders_sm471.PCB.hex"));
  // With feeders, offset 217 holds the first feeder's name padded with 00 to 12 bytes.
  EXPECT_EQ(Program().substr(217, 12), std::string("10k\0\0\0\0\0\0\0\0\0", 12));
  // The second feeder's name sits 2274 bytes later, cut to its 12 bytes.
  EXPECT_EQ(Program().substr(2491, 12), "100nF 50V X7");
  EXPECT_THAT(LogLines(),
              ElementsAre("generating Samsung SM471 PCB file...",
                          "It is a binary format, but some fields seem to act in a wierd way",
                          "ie varying in size more like a database or an ascii format.",
                          "Any user who has more information could they please contact me?",
                          "warning: positions, angles and panel in the SM471 file are the template's, not this "
                          "board's"));
}

// The part name and designator tails keep the template's bytes.
TEST_F(SamsungBinaryTest, Sm321TemplateTails) {
  AddParts({{"R 1", "10k", "0805", 0, 0, 0, 1}});
  WriteSamsungSM321(nullptr);
  const std::string file = Program();
  const size_t second_tape = 99 + 1914 + 2714 + 103 + 1828;
  // Past "10k" and its 00 bytes the field keeps the template's 01 byte.
  EXPECT_EQ(file.substr(second_tape, 16), std::string("10k\0\0\0\0\0\1\0\0\0\0\0\0\0", 16));
  const size_t placement = second_tape + 96 + 5047;
  // The designator keeps its blank and fills 16 bytes; the 16 bytes after it are still the
  // template's.
  EXPECT_EQ(file.substr(placement, 32), std::string("R 1\0\0\0\0\0\0\0\0\0\0\0\0\0R1\0" "00[0805]\0\0\0\0\0", 32));
}

// No position, angle, fiducial or panel value reaches either file.
TEST_F(SamsungBinaryTest, PositionsDoNotChangeTheFiles) {
  for (auto write : {WriteSamsungSM321, WriteSamsungSM471}) {
    // The lists are cleared before each board because AddTwoFeederBoard appends to them.
    ComponentList.clear();
    FeederList.clear();
    AddTwoFeederBoard();
    write(nullptr);
    const std::string first = Program();
    ComponentList.clear();
    FeederList.clear();
    // The shifted board, a fiducial and a panel must still leave every byte unchanged.
    AddTwoFeederBoard(12.5f);
    Fiducial1X = 99;
    SetPanel("4", "4", "10", "10", "1", "1", "1", "1");
    write(nullptr);
    EXPECT_EQ(Program(), first);
  }
}

}  // namespace
