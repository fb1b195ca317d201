// The whole-board view's own pixel drawing: where its shapes land, and
// that wild coordinates are cut, never walked.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "viewer/pixel_raster.h"

namespace {

// An opaque black background, with pen and fill colours different enough that Rows can tell every
// pixel apart.
constexpr uint32_t kBack = 0xff000000u, kPen = 0xffff0000u, kFill = 0xff808080u;

struct Pixels {
  int width, height;
  std::vector<uint32_t> data;
  PixelRaster raster;
  // data is declared before raster, so it is built first and raster gets a pointer to its filled
  // buffer, with a row stride equal to the width.
  Pixels(int w, int h) : width(w), height(h), data(static_cast<size_t>(w) * h, kBack), raster(data.data(), w, h, w) {}
  uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
  // Rows top to bottom: '.' background, '#' pen, 'o' fill.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) row += At(x, y) == kPen ? '#' : At(x, y) == kFill ? 'o' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  int Lit() const {
    int lit = 0;
    for (uint32_t pixel : data) lit += pixel != kBack;
    return lit;
  }
};

using Rows = std::vector<std::string>;

TEST(PixelRasterTest, RectanglesRoundTheirEdgesToThePixelBoundaries) {
  const struct {
    double x1, y1, x2, y2;
  } corners[] = {{0.4, 0.6, 2.5, 3.49}, {2.5, 3.49, 0.4, 0.6}};
  for (const auto& c : corners) {
    Pixels p(5, 4);
    p.raster.FillRect(c.x1, c.y1, c.x2, c.y2, kPen);
    EXPECT_EQ(p.Rows(), (Rows{".....", "###..", "###..", "....."})) << c.x1;
  }
  // A pixel-sized rectangle about a point is the pixel holding it.
  Pixels dot(3, 3);
  // x 0.7 to 1.7 and y 1.4 to 2.4 each round to 1 to 2, so only pixel (1, 1) is lit.
  dot.raster.FillRect(1.2 - 0.5, 1.9 - 0.5, 1.2 + 0.5, 1.9 + 0.5, kPen);
  EXPECT_EQ(dot.Rows(), (Rows{"...", ".#.", "..."}));
}

TEST(PixelRasterTest, LinesTakeOnePixelPerStepAndHalfAPixelOfCap) {
  const struct {
    double x1, y1, x2, y2;
    bool caps;
    Rows rows;
  } cases[] = {
      {1.5, 1.5, 5.5, 1.5, true, {".......", ".#####.", "......."}},
      {5.5, 1.5, 1.5, 1.5, false, {".......", "..####.", "......."}},
      {1.5, 0.5, 1.5, 2.5, true, {".#.....", ".#.....", ".#....."}},
      {0.5, 0.5, 2.5, 2.5, true, {"#......", ".#.....", "..#...."}},
  };
  for (const auto& c : cases) {
    Pixels p(7, 3);
    p.raster.Line(c.x1, c.y1, c.x2, c.y2, kPen, c.caps);
    EXPECT_EQ(p.Rows(), c.rows) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(PixelRasterTest, WildCoordinatesAreCutToTheRaster) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Pixels p(6, 4);
  // A line a trillion units long at y 2.5 is cut to row 2; each call after it lies wholly outside
  // the raster or holds a NaN and must light nothing.
  p.raster.Line(-1e12, 2.5, 1e12, 2.5, kPen);
  EXPECT_EQ(p.Rows(), (Rows{"......", "......", "######", "......"}));
  p.raster.Line(-1e12, -1e12, -5e11, -3, kFill);
  p.raster.Line(nan, 1, 3, 1, kFill);
  p.raster.Arc(nan, 1, 2, 0, 90, kFill);
  p.raster.Arc(3, 2, 1e300, 0, 360, kFill);
  p.raster.OutlinedRect(-1e12, -1e12, -1e11, -1e11, 5, kFill, kFill);
  EXPECT_EQ(p.Lit(), 6) << "nothing outside the raster and nothing from NaN";
  // A rectangle larger than everything fills all 6 by 4 = 24 pixels.
  p.raster.FillRect(-1e300, -1e300, 1e300, 1e300, kFill);
  EXPECT_EQ(p.Lit(), 24);
}

TEST(PixelRasterTest, OutlinedShapesHaveThePenOnTheEdgeAndTheFillInside) {
  Pixels square(7, 6);
  // A corner radius of 0 gives a plain rectangle: the pen on its edge and the fill inside.
  square.raster.OutlinedRect(1, 1, 5, 4, 0, kPen, kFill);
  EXPECT_EQ(square.Rows(), (Rows{".......", ".#####.", ".#ooo#.", ".#ooo#.", ".####..", "......."}));

  // A square rounded by half its side is a circle: its corners stay clear.
  Pixels round(11, 11);
  // Radius 5 is half the 10 wide square, so the shape is a circle: its middle is fill, its edge
  // midpoints pen and its corners background.
  round.raster.OutlinedRect(0.5, 0.5, 10.5, 10.5, 5, kPen, kFill);
  EXPECT_EQ(round.At(5, 5), kFill);
  EXPECT_EQ(round.At(5, 0), kPen);
  EXPECT_EQ(round.At(10, 5), kPen);
  EXPECT_EQ(round.At(0, 0), kBack);
  EXPECT_EQ(round.At(10, 10), kBack);

  Pixels disc(9, 9);
  // Radius 3 about (4.5, 4.5): the centre and (4, 2) lie inside, (1, 1) and (4, 0) outside.
  disc.raster.FillCircle(4.5, 4.5, 3, kPen);
  EXPECT_EQ(disc.At(4, 4), kPen);
  EXPECT_EQ(disc.At(4, 2), kPen);
  EXPECT_EQ(disc.At(1, 1), kBack);
  EXPECT_EQ(disc.At(4, 0), kBack);
}

TEST(PixelRasterTest, ArcsRunCounterclockwiseUpTheScreen) {
  Pixels half(21, 21);
  // Start 0 over 180 degrees about (10.5, 10.5) with radius 6 lights the top point (10, 4) and
  // leaves the bottom (10, 16) dark.
  half.raster.Arc(10.5, 10.5, 6, 0, 180, kPen);
  EXPECT_EQ(half.At(10, 4), kPen) << "the top of the circle";
  EXPECT_EQ(half.At(16, 10), kPen);
  EXPECT_EQ(half.At(10, 16), kBack) << "the bottom half is not drawn";
  EXPECT_EQ(half.At(10, 10), kBack);

  Pixels whole(21, 21);
  // Points at the top, bottom and left must all be lit.
  whole.raster.Arc(10.5, 10.5, 6, 90, 360, kPen);
  EXPECT_EQ(whole.At(10, 4), kPen);
  EXPECT_EQ(whole.At(10, 16), kPen);
  EXPECT_EQ(whole.At(4, 10), kPen);

  Pixels speck(3, 3);
  // A radius of 0.2 lies within one pixel and lights only that pixel.
  speck.raster.Arc(1.5, 1.5, 0.2, 0, 360, kPen);
  EXPECT_EQ(speck.Rows(), (Rows{"...", ".#.", "..."})) << "an arc under a pixel is that pixel";
}

}  // namespace
