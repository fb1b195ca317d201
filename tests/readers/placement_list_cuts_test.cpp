// Placement lists have no end mark: a list cut at the end of a record is a
// shorter list, and one cut inside a record (here in its middle, short of
// its fields) reads as the list up to that record, with one line saying
// that the record cut in two is not placed.
// Lists that would be misread end the run with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cut_inputs.h"
#include "model/c_format.h"
#include "readers/read_outcome.h"

namespace {

const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";

class PlacementListCutsTest : public CutInputTest {
 protected:
  // PROCESS on `whole` cut at `cut` must place what it places on the same
  // file cut at `boundary`, the end of the last whole record before it, and
  // log `partial_line` once (and the boundary file never).
  void ExpectCutReadsAsBoundary(const std::string& whole, const std::string& saved_as, size_t boundary, size_t cut,
                                const std::string& partial_line) {
    SCOPED_TRACE(Format("cut after byte %zu (record boundary %zu)", cut, boundary));
    Process(whole.substr(0, boundary), saved_as);
    const std::vector<std::string> shorter = PlacedComponents();
    const std::vector<std::string> shorter_log = LogLines();
    EXPECT_EQ(std::count(shorter_log.begin(), shorter_log.end(), partial_line), 0);
    const bool shorter_writes = shorter_log.back() != kNoOutputs;

    Process(whole.substr(0, cut), saved_as);
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), partial_line), 1) << partial_line;
    EXPECT_EQ(PlacedComponents(), shorter);
    EXPECT_EQ(log.back() != kNoOutputs, shorter_writes);
  }
};

struct ListCase {
  const char* reader;
  const char* data_file;
  const char* saved_as;
};

class LineListCutsTest : public PlacementListCutsTest, public testing::WithParamInterface<ListCase> {};

TEST_P(LineListCutsTest, CutInsideALineDropsThatLinesPartWithOneLine) {
  const ListCase& c = GetParam();
  const std::string whole = ReadFile(TestDataPath(c.data_file));
  const std::vector<size_t> cuts = CutPoints(whole, 0, true);
  ASSERT_GT(cuts.size(), 3u);
  for (const size_t cut : cuts) {
    const size_t line_start = whole.rfind('\n', cut - 1) + 1;
    const std::string line_cut = Format("the file ends inside line %i: the part on that line is not placed",
                                        LastLineNumber(whole.substr(0, cut)));
    ExpectCutReadsAsBoundary(whole, c.saved_as, line_start, cut, line_cut);
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, LineListCutsTest,
                         testing::Values(ListCase{"Pick-and-place CSV", "placement/tomu-pnp.csv", "list.csv"},
                                         ListCase{"Protel PIK", "placement/Pick_Place_for_LimeSDR_SAW_1v0.PIK",
                                                  "list.PIK"}),
                         [](const testing::TestParamInfo<ListCase>& info) { return TestNameFrom(info.param.reader); });

// Essemtec BRD: a 35-byte header, then records of 224 bytes.
TEST_F(PlacementListCutsTest, EssemtecBoardCutInsideARecordDropsThatRecordWithOneLine) {
  const std::string whole = ReadFile(TestDataPath("placement/two_parts.brd"));
  ASSERT_EQ(whole.size(), 35u + 2 * 224);
  const struct {
    size_t boundary, cut;
    const char* logged;
  } cuts[] = {
      {0, 20, "Essemtec BRD file of 20 bytes ends inside its 35-byte header: no records"},
      {35, 135, "Essemtec BRD file ends inside record 1 (100 of 224 bytes): that piece is not read"},
      {35 + 224, 35 + 224 + 1, "Essemtec BRD file ends inside record 2 (1 of 224 bytes): that piece is not read"},
      {35 + 224, 35 + 2 * 224 - 1, "Essemtec BRD file ends inside record 2 (223 of 224 bytes): that piece is not read"},
  };
  for (const auto& c : cuts) ExpectCutReadsAsBoundary(whole, "board.brd", c.boundary, c.cut, c.logged);
}

TEST_F(PlacementListCutsTest, CsvListThatWouldBeMisreadWritesNothing) {
  Process("Designator;Footprint;Mid X;Mid Y;Rotation;Comment\r\nR1;0805;1;2;0;10k\r\n", "list.csv");
  const std::vector<std::string> log = LogLines();
  EXPECT_TRUE(std::find(log.begin(), log.end(), "scanning Generic PCB CSV file...") != log.end());
  EXPECT_EQ(log.back(), kNoOutputs);
  EXPECT_NE(log[log.size() - 2].find("the list cannot be read"), std::string::npos);
  for (const std::string& output : OutputPaths()) EXPECT_FALSE(std::filesystem::exists(output)) << output;
}

}  // namespace
