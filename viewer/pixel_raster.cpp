#include "viewer/pixel_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Coordinates are clamped to a little beyond the raster before they become
// integers, so wild ones cannot overflow (NaN goes far off).
constexpr double kFar = 1 << 20;
double Near(double value) { return value >= -kFar ? (value <= kFar ? value : kFar) : -kFar; }
int RoundToPixel(double value) { return static_cast<int>(std::floor(Near(value) + 0.5)); }

// 26.6 fixed point for line ends, 16.16 for the stepping.
int ToFixed6(double value) { return static_cast<int>(value * 64.0); }
int FixedDiv16(int x, int y) { return static_cast<int>((static_cast<int64_t>(x) << 16) / y); }

// Cuts the line where its `a` coordinate leaves [low, high], moving `b`
// along; true when nothing is left.
bool ClipAxis(double& a1, double& b1, double& a2, double& b2, double low, double high) {
  if (a1 < low) {
    if (a2 <= low) return true;
    b1 += (b2 - b1) / (a2 - a1) * (low - a1);
    a1 = low;
  } else if (a1 > high) {
    if (a2 >= high) return true;
    b1 += (b2 - b1) / (a2 - a1) * (high - a1);
    a1 = high;
  }
  if (a2 < low) {
    b2 += (b2 - b1) / (a2 - a1) * (low - a2);
    a2 = low;
  } else if (a2 > high) {
    b2 += (b2 - b1) / (a2 - a1) * (high - a2);
    a2 = high;
  }
  return false;
}

}  // namespace

PixelRaster::PixelRaster(uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels), width_(std::max(0, width)), height_(std::max(0, height)), stride_(stride) {}

void PixelRaster::Fill(uint32_t colour) {
  for (int y = 0; y < height_; ++y) std::fill_n(pixels_ + static_cast<size_t>(y) * stride_, width_, colour);
}

void PixelRaster::FillRect(double x1, double y1, double x2, double y2, uint32_t colour) {
  int left = RoundToPixel(x1), right = RoundToPixel(x2), top = RoundToPixel(y1), bottom = RoundToPixel(y2);
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = pixels_ + static_cast<size_t>(y) * stride_;
    for (int x = left; x < right; ++x) row[x] = colour;
  }
}

// Cuts the line to a pixel beyond the raster; true when nothing is left.
bool PixelRaster::ClipLine(double& x1, double& y1, double& x2, double& y2) const {
  return ClipAxis(x1, y1, x2, y2, -1, width_ + 1) || ClipAxis(y1, x1, y2, x2, -1, height_ + 1);
}

// One pixel per step along the longer axis, the other axis followed in
// 16.16 fixed point from the pixel centre: the aliased one-pixel pen.
void PixelRaster::Stroke(double rx1, double ry1, double rx2, double ry2, uint32_t colour, int caps) {
  if (!(std::isfinite(rx1) && std::isfinite(ry1) && std::isfinite(rx2) && std::isfinite(ry2))) return;
  if (rx1 == rx2 && ry1 == ry2) {
    Put(static_cast<int>(std::floor(Near(rx1))), static_cast<int>(std::floor(Near(ry1))), colour);
    return;
  }
  if (ClipLine(rx1, ry1, rx2, ry2)) return;
  int x1 = ToFixed6(rx1), y1 = ToFixed6(ry1), x2 = ToFixed6(rx2), y2 = ToFixed6(ry2);
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  // Steps along the major axis from a to b, the minor axis at c.
  auto step = [&](int a1, int a2, int c1, int c2, bool vertical) {
    if (a1 > a2) {
      std::swap(a1, a2);
      std::swap(c1, c2);
      caps = ((caps & kCapBegin) ? kCapEnd : 0) | ((caps & kCapEnd) ? kCapBegin : 0);
    }
    if (a1 == a2) return;
    const int inc = FixedDiv16(c2 - c1, a2 - a1);
    int c = c1 * (1 << 10);
    if (caps & kCapBegin) {
      a1 -= 32;
      c -= inc >> 1;
    }
    if (caps & kCapEnd) a2 += 32;
    int a = (a1 + 32) >> 6;
    const int end = (a2 + 32) >> 6;
    if (a == end) return;
    const int round = inc > 0 ? 32 : 0;
    c += static_cast<int>((static_cast<int64_t>(a) * 64 + round - a1) * inc >> 6);
    for (; a < end; ++a, c += inc) {
      if (vertical)
        Put(c >> 16, a, colour);
      else
        Put(a, c >> 16, colour);
    }
  };
  if (dx < dy)
    step(y1, y2, x1, x2, true);
  else
    step(x1, x2, y1, y2, false);
}

bool PixelRaster::Span(double left, double top, double right, double bottom, int& x0, int& y0, int& x1, int& y1) const {
  x0 = std::max(0, static_cast<int>(std::floor(Near(left))));
  y0 = std::max(0, static_cast<int>(std::floor(Near(top))));
  x1 = std::min(width_ - 1, static_cast<int>(std::ceil(Near(right))));
  y1 = std::min(height_ - 1, static_cast<int>(std::ceil(Near(bottom))));
  return x0 <= x1 && y0 <= y1;
}

void PixelRaster::OutlinedRect(double x1, double y1, double x2, double y2, double radius, uint32_t pen, uint32_t fill) {
  const double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  const double half_w = (r - l) / 2, half_h = (b - t) / 2;
  // Corners rounded by less than a pixel would not show: square ones.
  const bool square = !(radius >= 1.0);
  radius = std::min({radius, half_w, half_h});
  if (square) {
    FillRect(l, t, r, b, fill);
    Stroke(l, t, r, t, pen, 0);
    Stroke(r, t, r, b, pen, 0);
    Stroke(r, b, l, b, pen, 0);
    Stroke(l, b, l, t, pen, 0);
    return;
  }
  // By the distance of each pixel centre from the rounded outline: the
  // pen's pixel along the outline, the fill inside it.
  int px0, py0, px1, py1;
  if (!Span(l - 1, t - 1, r + 1, b + 1, px0, py0, px1, py1)) return;
  const double cx = (l + r) / 2, cy = (t + b) / 2;
  const double inner_w = half_w - radius, inner_h = half_h - radius;
  for (int y = py0; y <= py1; ++y) {
    const double qy = std::abs(y + 0.5 - cy) - inner_h;
    uint32_t* row = pixels_ + static_cast<size_t>(y) * stride_;
    for (int x = px0; x <= px1; ++x) {
      const double qx = std::abs(x + 0.5 - cx) - inner_w;
      const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
      const double d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
      if (d <= -0.5)
        row[x] = fill;
      else if (d <= 0.5)
        row[x] = pen;
    }
  }
}

void PixelRaster::FillCircle(double cx, double cy, double radius, uint32_t colour) {
  int px0, py0, px1, py1;
  if (!Span(cx - radius, cy - radius, cx + radius, cy + radius, px0, py0, px1, py1)) return;
  const double r2 = radius * radius;
  for (int y = py0; y <= py1; ++y) {
    const double dy = y + 0.5 - cy;
    uint32_t* row = pixels_ + static_cast<size_t>(y) * stride_;
    for (int x = px0; x <= px1; ++x) {
      const double dx = x + 0.5 - cx;
      if (dx * dx + dy * dy < r2) row[x] = colour;
    }
  }
}

void PixelRaster::Arc(double cx, double cy, double radius, double start, double span, uint32_t colour) {
  radius = std::abs(radius);
  if (!(radius < kFar) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(start) || !std::isfinite(span))
    return;
  int px0, py0, px1, py1;
  if (!Span(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1, px0, py0, px1, py1)) return;
  if (radius < 0.5) {
    Put(static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy)), colour);
    return;
  }
  // Chords about two pixels long follow the circle closer than the pen's
  // own rounding.
  const double from = start * std::numbers::pi / 180, sweep = span * std::numbers::pi / 180;
  const int chords = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) * radius / 2)), 2, 4096);
  const bool closed = std::abs(span) >= 360;
  // Each chord end turns the last by one step, without a sine per chord.
  const double turn_cos = std::cos(sweep / chords), turn_sin = std::sin(sweep / chords);
  double ex = radius * std::cos(from), ey = radius * std::sin(from);
  double x = cx + ex, y = cy - ey;
  for (int i = 1; i <= chords; ++i) {
    const double turned_x = ex * turn_cos - ey * turn_sin;
    ey = ex * turn_sin + ey * turn_cos;
    ex = turned_x;
    const double nx = cx + ex, ny = cy - ey;
    int caps = 0;
    if (!closed && i == 1) caps |= kCapBegin;
    if (!closed && i == chords) caps |= kCapEnd;
    Stroke(x, y, nx, ny, colour, caps);
    x = nx;
    y = ny;
  }
}
