/*
 * Reads KiCad's own part positions and outline boxes from CSV files and checks the components and
 * board that the model's global lists hold against them. Both checks move KiCad's Y-down frame so
 * that a lower-left corner becomes the origin, then hand that corner to the shared per-part check.
 * ExpectComponentsAtOraclePositions takes the corner from CornerList through KicadOutlineMove, and
 * ExpectBoardOnOutlineBox takes it from KiCad's box. A board must have been read into
 * ComponentList, CornerList and PanelSettings before either check runs.
 */
#include "positions_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <vector>

#include "csv_fixture.h"
#include "model/globals.h"

std::map<std::string, OraclePart> ReadPositionsOracle(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  // The first line is the header row and is skipped.
  std::getline(in, line);
  std::map<std::string, OraclePart> parts;
  std::set<std::string> twice;
  while (std::getline(in, line)) {
    std::vector<std::string> f = SplitCsvLine(line);
    // Column 0 is the reference, 3 to 5 are x, y and rotation, 6 is the side and 7 is the optional
    // mount type; shorter rows are dropped.
    if (f.size() < 7) continue;
    const std::string& ref = f[0];
    // A repeated reference still overwrites the earlier row, but it is marked and erased after the
    // loop, so any number of repeats removes it once.
    if (parts.count(ref)) twice.insert(ref);
    // std::stof throws on a field that is not a number, so one bad row ends the whole read.
    parts[ref] = OraclePart{std::stof(f[3]), std::stof(f[4]), std::stof(f[5]), f[6] == "bottom", f.size() > 7 ? f[7] : ""};
  }
  for (const std::string& ref : twice) parts.erase(ref);
  parts.erase("");
  parts.erase("REF**");
  return parts;
}

// Iteration starts from the first corner rather than from a sentinel, so front() needs a non-empty
// CornerList.
void KicadOutlineMove(float& x_min, float& y_max_down) {
  x_min = CornerList.front().X;
  y_max_down = CornerList.front().Y;
  for (const T_Corner& c : CornerList) {
    x_min = std::min(x_min, c.X);
    y_max_down = std::max(y_max_down, c.Y);
  }
}

namespace {

// Every oracle part at its place from the corner (left, bottom) of KiCad's
// frame, with its angle and side.
void ExpectPartsFromCorner(const std::map<std::string, OraclePart>& oracle, float left, float bottom) {
  ASSERT_FALSE(oracle.empty());
  std::map<std::string, const T_Component*> read;
  for (const T_Component& c : ComponentList) read[c.Designator] = &c;
  for (const auto& [ref, part] : oracle) {
    SCOPED_TRACE(ref);
    auto found = read.find(ref);
    ASSERT_NE(found, read.end());
    const T_Component& c = *found->second;
    EXPECT_NEAR(c.MidX, part.x - left, 0.01);
    EXPECT_NEAR(c.MidY, bottom - part.y, 0.01);
    // This brings the difference into [0, 360) whatever its sign. For example, 359.95 against 0
    // gives 359.95, and min(359.95, 0.05) = 0.05 passes.
    double turn = std::fmod(std::fmod(c.Rotation - part.rotation, 360.0) + 360.0, 360.0);
    EXPECT_LT(std::min(turn, 360.0 - turn), 0.1) << c.Rotation << " vs " << part.rotation;
    EXPECT_EQ(c.is_top, !part.bottom);
  }
}

}  // namespace

// A failing ASSERT returns from this function only, so KicadOutlineMove never reaches an empty
// list.
void ExpectComponentsAtOraclePositions(const std::map<std::string, OraclePart>& oracle) {
  ASSERT_FALSE(CornerList.empty());
  float x_min, y_max_down;
  // For example, corners at Y 30 and Y 100 give 100 as the bottom, and a part at Y 30 is expected
  // at MidY 70.
  KicadOutlineMove(x_min, y_max_down);
  ExpectPartsFromCorner(oracle, x_min, y_max_down);
}

std::map<std::string, KicadOutlineBox> ReadOutlineBoxes(const std::string& path) {
  std::map<std::string, KicadOutlineBox> boxes;
  // A file name that appears on two rows keeps the later row's box.
  for (auto& row : ReadCsvTable(path))
    boxes[row["file"]] = KicadOutlineBox{std::stof(row["left"]), std::stof(row["top"]), std::stof(row["right"]),
                                         std::stof(row["bottom"])};
  return boxes;
}

void ExpectBoardOnOutlineBox(const KicadOutlineBox& box, const std::map<std::string, OraclePart>& oracle) {
  // The board size is the box's width and height, taken in KiCad's frame.
  EXPECT_NEAR(PanelSettings.BoardSizeX, box.right - box.left, 0.01);
  EXPECT_NEAR(PanelSettings.BoardSizeY, box.bottom - box.top, 0.01);
  ExpectPartsFromCorner(oracle, box.left, box.bottom);
}
