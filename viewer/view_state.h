// The board view's state: what the PCB Viewer page shows and how it is
// zoomed and panned. Plain data; the handlers that change it are Form1's
// (viewer/view_commands.cpp) and the window only paints it.
#pragma once

#include <cstdint>
#include <memory>

#include "viewer/colours.h"

struct BoardPicture;

struct ViewState {
  // The recorded board; none until the first draw.
  std::shared_ptr<const BoardPicture> Picture;
  bool BoardDrawn = false;
  double ViewScale = 1.0;  // a power of two from 1/256 to 256
  // Board box centre and signed size, in picture units.
  int32_t ViewCentreX = 0, ViewCentreY = 0;
  int32_t ViewExtentX = 0, ViewExtentY = 0;
  // The picture point shown at the centre of the paint box.
  double ViewOffsetX = 0, ViewOffsetY = 0;
  LayerColourTable LayerColours = kLayerColours;
  // The screen's physical and logical dots per inch. The window sets them
  // from its screen; tests set them to known values.
  double PhysicalDpiX = 96, PhysicalDpiY = 96;
  int LogPixelsX = 96, LogPixelsY = 96;
};

extern ViewState Viewer;

inline constexpr double kMinViewScale = 1.0 / 256;
inline constexpr double kMaxViewScale = 256.0;
inline constexpr int kScrollMin = -10000;
inline constexpr int kScrollMax = 10000;

// A scroll bar's small and large steps at a scale: 5 % and 20 % of its
// range, divided by the scale.
struct ScrollSteps {
  int Small = 0;
  int Large = 0;
};
ScrollSteps StepsForScale(int min, int max, double scale);

class TScrollBar;
// Gives the bar the steps of the scale.
void SetStepsForScale(TScrollBar* bar, double scale);
