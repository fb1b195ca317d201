#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "test_support.h"

TEST(SegmentAngle, DirectionsWithTheOldPiDivisor) {
  const struct {
    float x1, y1, x2, y2, angle;
  } cases[] = {
      {0, 0, 1, 0, 0.0f},     {0, 0, 0, 1, 90.0f},    {0, 0, -1, 0, 180.0f},
      {0, 0, 0, -1, 270.0f},  {0, 0, 1, -1, -45.000004f},  // not 315, and not exactly 45
      {0, 0, -1, -1, 225.0f},  // 180 + 45.000004 rounds to 225 in float
      {2, 3, 2, 3, 90.0f},     // zero length
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    EXPECT_EQ(SegmentAngle(c.x1, c.y1, c.x2, c.y2), c.angle);
  }
}

class ArcFromChordTest : public BoardTest {};

TEST_F(ArcFromChordTest, QuarterCircleAsTheOldCodeGaveIt) {
  float cx = 0, cy = 0;
  ArcFromChord(0, 0, 10, 0, cx, cy, 90);
  // The old pi leaves X one float step above 5; stored boards carry that bit.
  EXPECT_EQ(cx, std::nextafter(5.0f, 6.0f));
  EXPECT_EQ(cy, 5.0f);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"DCA 0.000 0.000 10.000 0.000 5.000 5.000 90.000"}));
}

TEST_F(ArcFromChordTest, CentreForAnyAngleAndDirection) {
  const float s3 = std::sqrt(3.0f);
  const struct {
    float x1, y1, x2, y2, angle, cx, cy;
  } cases[] = {
      {0, 0, 10, 0, 180, 5, 0},
      {0, 0, 10, 0, -180, 5, 0},
      {0, 0, 10, 0, 60, 5, 5 * s3},   // equilateral: radius 10
      {0, 0, 10, 0, -60, 5, -5 * s3},
      {0, 0, 10, 0, -90, 5, -5},
      {0, 0, 10, 0, 270, 5, -5},      // the long way round, counter-clockwise
      {0, 0, 10, 0, 120, 5, 5 / s3},
      {1, 1, 1, 11, 90, -4, 6},       // vertical chord: centre to its left
      {3, 4, -3, 4, -90, 0, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " from " << c.x1 << "," << c.y1);
    float cx = 0, cy = 0;
    ArcFromChord(c.x1, c.y1, c.x2, c.y2, cx, cy, c.angle);
    EXPECT_NEAR(cx, c.cx, 1e-4);
    EXPECT_NEAR(cy, c.cy, 1e-4);
    // Both ends lie on the circle.
    EXPECT_NEAR(std::hypot(c.x1 - cx, c.y1 - cy), std::hypot(c.x2 - cx, c.y2 - cy), 1e-4);
  }
  EXPECT_EQ(LogLines().size(), std::size(cases));
  EXPECT_EQ(LogLines()[3], "DCA 0.000 0.000 10.000 0.000 5.000 -8.660 -60.000");
}

TEST_F(ArcFromChordTest, ZeroAngleIsTakenAsAQuarterCircle) {
  float cx = 0, cy = 0;
  ArcFromChord(0, 0, 10, 0, cx, cy, 0);
  EXPECT_NEAR(cx, 5.0f, 1e-5);
  EXPECT_NEAR(cy, 5.0f, 1e-5);
}

TEST_F(ArcFromChordTest, ExtremeInputsGiveFiniteOrNanCentresWithoutFaults) {
  float cx = 0, cy = 0;
  ArcFromChord(3e38f, 3e38f, 3e38f, -3e38f, cx, cy, 90);  // centre beyond float range
  EXPECT_EQ(cx, 3.4028235e38f);
  ArcFromChord(0, 0, 10, 0, cx, cy, 360);  // ends cannot meet: far away, but a number
  EXPECT_FALSE(std::isnan(cx));
  ArcFromChord(1, 1, 1, 1, cx, cy, 45);  // zero chord: the point itself
  EXPECT_EQ(cx, 1.0f);
  EXPECT_EQ(cy, 1.0f);
  EXPECT_EQ(LogLines().size(), 3u);
}

// The quarter points an arc passes, either way round; at most one whole
// turn, and nothing for a number that is no number.
TEST(ArcQuarterPoints, PointsPassedBetweenTheEnds) {
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* description;
    double begin, sweep;
    std::vector<std::pair<float, float>> points;
  } cases[] = {
      {"45 to 135 passes the top", 45, 90, {{1, 2}}},
      {"135 back to 45 passes the top too", 135, -90, {{1, 2}}},
      {"an end on a quarter counts", 0, 90, {{3, 0}, {1, 2}}},
      {"-90 to 90 passes the right", -90, 180, {{1, -2}, {3, 0}, {1, 2}}},
      {"10 to 80 passes none", 10, 70, {}},
      {"a sweep past one turn is one turn", 10, 1000, {{1, 2}, {-1, 0}, {1, -2}, {3, 0}}},
      {"no number", kNan, 90, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const std::vector<T_Corner> points = ArcQuarterPoints(1, 0, 2, c.begin, c.sweep);
    ASSERT_EQ(points.size(), c.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_FLOAT_EQ(points[i].X, c.points[i].first);
      EXPECT_FLOAT_EQ(points[i].Y, c.points[i].second);
    }
  }
  EXPECT_TRUE(ArcQuarterPoints(1, 0, std::numeric_limits<float>::infinity(), 0, 90).empty());
}

TEST(RotateCounterClockwise, RightAnglesExactAndOtherAnglesByTheRealAngle) {
  struct Case {
    double degrees;
    float x, y;
  };
  const Case cases[] = {{0, 1, 0},     {90, 0, 1},   {180, -1, 0},  {270, 0, -1},
                        {-90, 0, -1},  {450, 0, 1},  {360, 1, 0},   {-270, 0, 1}};
  for (const Case& c : cases) {
    float x = 1, y = 0;
    RotateCounterClockwise(x, y, c.degrees);
    EXPECT_EQ(x, c.x) << c.degrees;
    EXPECT_EQ(y, c.y) << c.degrees;
  }
  float x = 1, y = 0;
  RotateCounterClockwise(x, y, 45);
  EXPECT_NEAR(x, 0.70710678f, 1e-6);
  EXPECT_NEAR(y, 0.70710678f, 1e-6);
  x = 2.5f, y = -1.25f;
  RotateCounterClockwise(x, y, std::nan(""));
  EXPECT_EQ(x, 2.5f);
  EXPECT_EQ(y, -1.25f);
}

TEST(DegreesInTurn, AnglesIntoOneTurn) {
  const std::pair<double, float> cases[] = {{-90, 270}, {450, 90}, {360, 0}, {-0.0, 0}, {359.99999999, 0},
                                            {67.5, 67.5}, {3.4e38, 8}};
  for (auto [degrees, expected] : cases) {
    const float turn = DegreesInTurn(degrees);
    EXPECT_EQ(turn, expected) << degrees;
    EXPECT_FALSE(std::signbit(turn)) << degrees;
  }
  // No angle stays none, so that its part is not placed: it was turned to
  // 0 degrees and placed. The float range's end stands for what lies beyond.
  for (const double degrees : {std::nan(""), std::numeric_limits<double>::infinity(), -HUGE_VAL,
                               static_cast<double>(FLT_MAX), -static_cast<double>(FLT_MAX)}) {
    EXPECT_TRUE(std::isnan(DegreesInTurn(degrees))) << degrees;
    EXPECT_FALSE(IsOddQuarterTurn(degrees)) << degrees;
  }
}
