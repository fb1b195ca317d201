/*
 * Checks that ComputeComponentExtent sets is_throughhole from Holesize alone, and that it
 * overwrites the centre and size with values taken from the pad extent and the pad sizes.
 */
#include "model/component_extent.h"

#include <gtest/gtest.h>

TEST(ComputeComponentExtent, ThroughHoleWhenTheHoleIsAboveThreeTenths) {
  const struct {
    float hole;
    bool through;
  } cases[] = {
      {0.0f, false},
      {0.31f, true},
      {0.3f, true},  // 0.3f is 0.30000001, above the double 0.3
      {0.29f, false},
      {-1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hole);
    T_Component component;
    // Starting from the opposite of the expected flag shows the call writes the flag both ways
    // instead of leaving it as it was.
    component.is_throughhole = !c.through;
    component.Holesize = c.hole;
    ComputeComponentExtent(component);
    EXPECT_EQ(component.is_throughhole, c.through);
  }
}

TEST(ComputeComponentExtent, CentreAndSizeFromThePadExtent) {
  T_Component component;
  component.MinX = -1.0f;
  component.MaxX = 3.0f;
  component.PadSizeX = 0.5f;
  component.MinY = 2.5f;  // all pads on one Y
  component.MaxY = 2.5f;
  component.PadSizeY = 1.25f;
  component.MidX = 99;  // a reader's centre is replaced
  component.MidY = 99;
  ComputeComponentExtent(component);
  EXPECT_EQ(component.MidX, 1.0f);
  // SizeX is the span plus one pad, 3 - (-1) + 0.5 = 4.5, and MidX is (-1 + 3) / 2 = 1. With MinY
  // equal to MaxY, SizeY is the pad size alone.
  EXPECT_EQ(component.SizeX, 4.5f);
  EXPECT_EQ(component.MidY, 2.5f);
  EXPECT_EQ(component.SizeY, 1.25f);
}
