// Drawing straight into 32-bit pixels (0xffRRGGBB), for the view of the
// whole board: there most shapes cover a pixel or a few, and going through
// a general painter costs far more per shape than the pixels themselves.
// The rules follow the aliased painter's, so the picture looks the same:
// rectangles round their edges to the nearest pixel boundary, one-pixel
// lines step from centre to centre with half a pixel of cap at each open
// end, filled shapes take the pixels whose centres fall inside.
#pragma once

#include <cstddef>
#include <cstdint>

class PixelRaster {
 public:
  // The pixels stay the caller's; rows are `stride` pixels apart.
  PixelRaster(uint32_t* pixels, int width, int height, int stride);

  static uint32_t Opaque(int packed_rgb) { return 0xff000000u | static_cast<uint32_t>(packed_rgb); }

  void Fill(uint32_t colour);
  // The rectangle between two corners in pixels, in any order.
  void FillRect(double x1, double y1, double x2, double y2, uint32_t colour);
  // A one-pixel line; `caps` adds the half pixel beyond each end that a
  // square-capped pen draws.
  void Line(double x1, double y1, double x2, double y2, uint32_t colour, bool caps = true) {
    Stroke(x1, y1, x2, y2, colour, caps ? kCapBegin | kCapEnd : 0);
  }
  // A rectangle filled and outlined with a one-pixel pen, its corners
  // rounded by `radius` pixels (0 for square corners).
  void OutlinedRect(double x1, double y1, double x2, double y2, double radius, uint32_t pen, uint32_t fill);
  void FillCircle(double cx, double cy, double radius, uint32_t colour);
  // A one-pixel arc of the circle, from `start` degrees counterclockwise
  // (screen Y down, so upwards on screen) by `span` degrees.
  void Arc(double cx, double cy, double radius, double start, double span, uint32_t colour);

 private:
  static constexpr int kCapBegin = 1, kCapEnd = 2;
  void Stroke(double x1, double y1, double x2, double y2, uint32_t colour, int caps);
  void Put(int x, int y, uint32_t colour) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) && static_cast<unsigned>(y) < static_cast<unsigned>(height_))
      pixels_[static_cast<size_t>(y) * stride_ + x] = colour;
  }
  bool ClipLine(double& x1, double& y1, double& x2, double& y2) const;
  // The pixel rows and columns a box in pixels may touch, clipped to the
  // raster; false when it lies outside.
  bool Span(double left, double top, double right, double bottom, int& x0, int& y0, int& x1, int& y1) const;

  uint32_t* pixels_;
  int width_, height_, stride_;
};
