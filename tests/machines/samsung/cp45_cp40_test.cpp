// The Samsung CP45 and CP40 binary programs: the reference board against
// golden files written from the format's block tables, the log, and the
// rules the tables do not show (the rotation code's extended precision,
// the set-up's repeated slot table, the counts of the records written).
#include <gmock/gmock.h>

#include <limits>

#include "machines/hex_golden_blocks.h"
#include "machines/machine_test_support.h"
#include "machines/samsung/cp45_program.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/writer_frame.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class SamsungCpTest : public MachineWriterTest {
 protected:
  std::string Program() { return Output("program.POS"); }
  std::string Golden(const std::string& name) { return TestDataPath("machines/samsung/" + name); }
};

TEST_F(SamsungCpTest, Cp45ReferenceBoard) {
  AddReferenceBoard();
  WriteSamsungCP45(nullptr);
  EXPECT_TRUE(SameAsHexGolden(Program(), Golden("reference_cp45.PCB.hex")));
  // Each feeder's part name once per part section, then each placement's
  // designator and name.
  std::vector<std::string> expected{"generating Samsung CP45 PCB file..."};
  for (int pass = 0; pass < 3; ++pass) expected.insert(expected.end(), {"10k", "100nF", "CONN", "NF"});
  expected.insert(expected.end(), {"R1", "10k", "R2", "10k", "C1", "100nF"});
  EXPECT_THAT(LogLines(), ElementsAreArray(expected));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Samsung CP45 PCB file...");
}

TEST_F(SamsungCpTest, Cp40ReferenceBoard) {
  AddReferenceBoard();
  WriteSamsungCP40(nullptr);
  EXPECT_TRUE(SameAsHexGolden(Program(), Golden("reference_cp40.PCB.hex")));
  EXPECT_THAT(LogLines(), ElementsAre("generating Samsung CP40 PCB file...", "10k", "0805      ", "100nF",
                                      "0603      ", "CONN", "HDR3      ", "NF", "SO8       "));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Samsung CP40 PCB file...");
}

// The machine's arithmetic: degrees times the extended-precision ninetieth
// (just below 1/90), times 90000, plus 1, cut toward zero. In double the
// codes of 45 and 90 would come out one higher.
TEST_F(SamsungCpTest, Cp45RotationCodesInExtendedPrecision) {
  ASSERT_EQ(std::numeric_limits<long double>::digits, 64) << "the rotation code needs 80-bit long double";
  struct Case {
    float degrees;
    int32_t code;
  };
  const Case cases[] = {{0, 1},           {45, 45000},       {90, 90000},         {180, 180000},
                        {270, 270001},    {359.9f, 359900},  {-90, -89998},       {0.0005f, 1}};
  WriterRun run;
  for (const Case& c : cases) EXPECT_EQ(Cp45RotationCode(c.degrees, run), c.code) << c.degrees;
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(Cp45RotationCode(std::numeric_limits<float>::quiet_NaN(), run), 0);
  EXPECT_EQ(Cp45RotationCode(1e12f, run), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LogLines().size(), 1u);  // one warning for the run
}

// The set-up blocks alone: 13312 bytes and 92 per feeder, the two slot
// tables equal, the last slot entry 20 bytes.
TEST_F(SamsungCpTest, Cp45SetupBlocksAndTheirSlotTables) {
  const std::string file = ScratchFile("setup.bin");
  for (const size_t feeders : {size_t{0}, size_t{2}}) {
    std::vector<Cp45Feeder> list;
    for (size_t i = 1; i <= feeders; ++i) list.push_back({static_cast<int>(i), "10K"});
    OutputFile out;
    ASSERT_TRUE(out.Open(file, OutputFile::Binary));
    WriterRun run;
    WriteCp45SetupBlocks(out, list, run);
    out.Close();
    const std::string setup = ReadFile(file);
    ASSERT_EQ(setup.size(), 13312 + 92 * feeders);
    const size_t s2 = 124, s6 = 124 + 1448 + 68 + 92 * feeders + 56;
    EXPECT_EQ(setup.substr(s2, 1448), setup.substr(s6, 1448));
    EXPECT_EQ(setup.substr(s2 + 1428, 20), std::string("\x48\xAC\x0B\x00", 4) + std::string(16, '\0'));
    EXPECT_EQ(setup.substr(s6 + 1448, 11), "CDeviceTape");
  }
}

}  // namespace
