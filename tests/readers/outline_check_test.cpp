// The outline check of a board that states its origin: the distance to the
// keep-out outline's lower-left corner, the corner as the new origin.
#include <gtest/gtest.h>

#include "model/c_format.h"
#include "model/globals.h"
#include "protel_test_support.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

using OutlineCheckTest = BoardTest;

const char* const kCornerLineFormat = "Board Keepout layer Bottom left hand corner:( %5.2f, %5.2f )";
const char* const kWithin = "Board Keepout layer Bottom left hand corner is within 0.5 mm of the Board Origin";
const char* const kOutside = "Board Keepout layer Bottom left hand corner is outside 0.5 mm of the Board Origin,";

TEST_F(OutlineCheckTest, DistanceDecidesTheLinesAndTheCornerBecomesTheOrigin) {
  struct Case {
    float corner_x, corner_y;
    std::vector<std::string> want;
  } cases[] = {
      {10.3f, 20.0f,
       {"Board Keepout layer Bottom left hand corner:( 10.30, 20.00 )",
        "Board Origin                              :( 10.00, 20.00 )", "Board Origin Offset Error:  0.30 mm", kWithin,
        "This is a good thing, as fiducial correction can work"}},
      {10.5f, 20.0f,
       {"Board Keepout layer Bottom left hand corner:( 10.50, 20.00 )",
        "Board Origin                              :( 10.00, 20.00 )", "Board Origin Offset Error:  0.50 mm", kOutside,
        "this can lead to alignment problems"}},
      {13.0f, 24.0f,
       {"Board Keepout layer Bottom left hand corner:( 13.00, 24.00 )",
        "Board Origin                              :( 10.00, 20.00 )", "Board Origin Offset Error:  5.00 mm", kOutside,
        "this can lead to alignment problems"}},
  };
  for (const Case& c : cases) {
    // SetUp runs again for each case because LogLines must equal this case's lines alone.
    SetUp();
    BoardInfo.OriginX = 10;
    BoardInfo.OriginY = 20;
    PanelSettings.BoardBottomLeftX = c.corner_x;
    PanelSettings.BoardBottomLeftY = c.corner_y;
    PanelSettings.BoardSizeX = 110;
    // One track stands for the keep-out outline. With TrackList empty, the check logs the
    // no-outline lines that NoKeepOutTracksKeepsTheOrigin expects.
    TrackList.emplace_back();
    CheckBoardOutline();
    EXPECT_EQ(LogLines(), c.want) << c.corner_x;
    EXPECT_FLOAT_EQ(BoardInfo.OriginX, c.corner_x);
    EXPECT_FLOAT_EQ(BoardInfo.OriginY, c.corner_y);
    EXPECT_EQ(PanelSettings.BoardBottomLeftX, 0);
    EXPECT_EQ(PanelSettings.BoardSizeX, 110);  // measured again by the reader
    EXPECT_TRUE(TrackList.empty());
  }
  // This is checked once, after the loop, so it holds the last case's 5.0 mm.
  EXPECT_FLOAT_EQ(BoardInfo.OriginOffsetError, 5.0f);
}

TEST_F(OutlineCheckTest, NoKeepOutTracksKeepsTheOrigin) {
  BoardInfo.OriginX = 2.54f;
  BoardInfo.OriginY = 0;
  CheckBoardOutline();
  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[0], "We have no KeepOutLayer tracks so we cannot calculate the boardoutline");
  EXPECT_EQ(log[1], "Also we cannot calculate the board size, this will have to be hand entered!");
  EXPECT_EQ(log[2], Format(kCornerLineFormat, 0.0, 0.0));
  EXPECT_EQ(log[4], "Board Origin Offset Error:  2.54 mm");
  EXPECT_EQ(log[5], kOutside);
  EXPECT_FLOAT_EQ(BoardInfo.OriginX, 2.54f);
  EXPECT_TRUE(TrackList.empty());
}

}  // namespace
