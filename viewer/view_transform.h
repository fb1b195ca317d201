// From picture units to the paint box's pixels. At scale 1 one picture
// unit (a thousandth of an inch) spans the screen's physical pixels per
// inch / 1000, so the board shows at its true size; both axes are flipped,
// which undoes the picture's negated X and shows board Y growing upwards.
#pragma once

#include "viewer/board_picture.h"
#include "viewer/view_state.h"

struct PixelPoint {
  double X = 0, Y = 0;
};

struct ViewTransform {
  int Width = 0, Height = 0;           // the paint box in pixels
  double PixelsPerUnitX = 0.096;       // at scale 1
  double PixelsPerUnitY = 0.096;
  double Scale = 1.0;
  double OffsetX = 0, OffsetY = 0;     // picture point at the centre

  static ViewTransform Of(const ViewState& state, int width, int height);

  // Equal units in X and Y, as the isotropic mapping keeps them: the
  // smaller of the two.
  double PixelsPerUnit() const;
  PixelPoint Map(double u, double v) const;
  // The picture box that the paint box shows.
  PictureBox Visible() const;
};
