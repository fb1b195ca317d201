/*
 * Turns the view state into a mapping from picture units to paint-box pixels, then maps points and
 * finds the visible picture box. Map and Visible share PixelsPerUnit, so they agree on scale.
 */
#include "viewer/view_transform.h"

#include <algorithm>
#include <cmath>

#include "model/saturating_cast.h"

ViewTransform ViewTransform::Of(const ViewState& state, int width, int height) {
  ViewTransform t;
  t.Width = width;
  t.Height = height;
  t.PixelsPerUnitX = state.PhysicalDpiX / 1000.0;
  t.PixelsPerUnitY = state.PhysicalDpiY / 1000.0;
  t.Scale = state.ViewScale;
  // The window origin is a whole picture unit.
  t.OffsetX = std::trunc(state.ViewOffsetX);
  t.OffsetY = std::trunc(state.ViewOffsetY);
  return t;
}

double ViewTransform::PixelsPerUnit() const { return std::min(PixelsPerUnitX, PixelsPerUnitY) * Scale; }

PixelPoint ViewTransform::Map(double u, double v) const {
  const double k = PixelsPerUnit();
  // At scale 1 and 96 dpi, k is 0.096; with width 800 and offset 0, u = 1000 maps to 400 − 96 =
  // 304, left of centre.
  return {Width / 2 - (u - OffsetX) * k, Height / 2 - (v - OffsetY) * k};
}

PictureBox ViewTransform::Visible() const {
  const double k = PixelsPerUnit();
  // One extra pixel per side, rounded outwards, keeps edge items inside.
  const double half_w = (Width / 2.0 + 1) / k, half_h = (Height / 2.0 + 1) / k;
  return {SaturatedCast<int32_t>(std::floor(OffsetX - half_w)), SaturatedCast<int32_t>(std::floor(OffsetY - half_h)),
          SaturatedCast<int32_t>(std::ceil(OffsetX + half_w)), SaturatedCast<int32_t>(std::ceil(OffsetY + half_h))};
}
