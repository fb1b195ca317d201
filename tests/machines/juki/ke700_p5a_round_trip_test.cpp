// The KE730 to KE760, KP620 and Zevatech 570 programs read back through
// the feeder set-up readers, on a board whose placement filter leaves out a
// through-hole part with a feeder: the readers find the feeder tables the
// headers name.
#include <gmock/gmock.h>

#include "feeders/feeder_file_readers.h"
#include "feeders/feeder_parameters.h"
#include "juki_test_support.h"
#include "machines/juki/juki_writers.h"
#include "machines/zevatech/zevatech_570_writer.h"
#include "model/c_format.h"

namespace {

constexpr int kFeeders = 51;

// Grid columns of the readers.
enum Column { kFeeder = 0, kUsed = 1, kComment = 2, kPattern = 3, kStroke = 10, kNozzle = 19, kDimY = 21 };

class RoundTripTest : public JukiWriterTest {
 protected:
  // A through-hole part first, on feeder 1; then one part per feeder, and
  // a second on feeder 1. Names longer than the P5A fields, in lower case.
  void SetUp() override {
    JukiWriterTest::SetUp();
    std::vector<TestPart> parts = {{"J1", "r01-10k-0603-1%", "0603", 1, 1, 0, 1, true}};
    for (int i = 1; i <= kFeeders; ++i)
      parts.push_back({Format("R%i", i), Format("r%02i-10k-0603-1%%", i), "0603", 1, 2, 90, i});
    parts.push_back({"R52", "r01-10k-0603-1%", "0603", 3, 4, 0, 1});
    AddParts(parts);
    for (auto& feeder : FeederList) {
      feeder.Used = static_cast<int>(feeder.Components.size());
      feeder.ParamBlocks = kDefaultFeederParamBlocks;
    }
  }
  TStringGrid* grid() { return Form1->StringGrid5; }
  std::string Cell(int col, int row) { return grid()->Cell(col, row); }
  static std::string Padded(const std::string& name) { return name + std::string(20 - name.size(), ' '); }
};

TEST_F(RoundTripTest, KEProgramsThroughTheKEReader) {
  struct Program {
    const char* name;
    std::function<void()> write;
    int extra_rows;       // the reader reads a few records more than counted
    bool second_bank;     // slots above 49 move up by 36
    bool upper_case;
    const char* nozzle;   // 03 in the KE750 record, 00 in the KE730's
    const char* stroke;   // 5000 read as thousandths or ten-thousandths
  };
  const Program programs[] = {
      {"KE750", [] { WriteJukiKE750(nullptr, "750"); }, 4, true, false, "102", "5.000"},
      {"KE760", [] { WriteJukiKE750(nullptr, "760"); }, 4, true, false, "102", "5.000"},
      {"KE730", [] { WriteJukiKE730(nullptr, "730"); }, 1, false, true, "99", "0.50"},
      {"KE740", [] { WriteJukiKE740(nullptr); }, 1, false, true, "99", "0.50"},
  };
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    p.write();
    ReadJukiKE750(ReadFile(ProgramPath()), grid());
    ASSERT_EQ(grid()->RowCount(), kFeeders + p.extra_rows + 1);
    for (int id = 1; id <= kFeeders; ++id) {
      SCOPED_TRACE(id);
      const int slot = p.second_bank && id > 50 ? id - 1 + 36 : id - 1;
      const std::string name = Format(p.upper_case ? "R%02i-10K-0603-1%%" : "r%02i-10k-0603-1%%", id);
      EXPECT_EQ(Cell(kFeeder, id), Format("%i", slot + 1));
      EXPECT_EQ(Cell(kUsed, id), id == 1 ? "3" : "1");
      EXPECT_EQ(Cell(kComment, id), Padded(name));
      EXPECT_EQ(Cell(kPattern, id), "0603");
      EXPECT_EQ(Cell(kNozzle, id), p.nozzle);
      EXPECT_EQ(Cell(kDimY, id), "1.25");
      EXPECT_EQ(Cell(kStroke, id), p.stroke);
    }
    EXPECT_EQ(Cell(kComment, kFeeders + 1), "");
    EXPECT_EQ(Cell(kFeeder, kFeeders + p.extra_rows), "1");
  }
  EXPECT_EQ(Cell(kFeeder, 51), "51");
}

// The P5A readers take the pattern at 20 and the use count at 58 of a
// 99-byte record, where these programs hold 00 (the KP620 writes the
// package at 21 and the count at 46; the 570's records are 101 bytes): the
// names are what reads back.
TEST_F(RoundTripTest, P5AProgramsThroughTheirReaders) {
  WriteJukiKP620(nullptr);
  ReadJukiKP620(ReadFile(ProgramPath()), grid());
  ASSERT_EQ(grid()->RowCount(), kFeeders + 1);
  for (int id = 1; id <= kFeeders; ++id) EXPECT_EQ(Cell(kComment, id), Format("R%02i-10K-0603-1", id)) << id;

  WriteZevatech570(nullptr);
  ReadZevatech570(ReadFile(ProgramPath()), grid());
  ASSERT_EQ(grid()->RowCount(), 13);
  EXPECT_EQ(Cell(kComment, 1), "R01-10K-0603-1%");
}

}  // namespace
