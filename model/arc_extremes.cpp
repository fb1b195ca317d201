/*
 * Counts the circle's quarter directions that an arc passes, its ends included.
 */
#include "model/arc_extremes.h"

#include <cmath>

#include "model/saturating_cast.h"

int ArcQuartersPassed(double begin_angle, double sweep, int quarters[5]) {
  if (!std::isfinite(begin_angle) || !std::isfinite(sweep)) return 0;
  if (sweep < 0) {
    begin_angle += sweep;
    sweep = -sweep;
  }
  if (sweep > 360) sweep = 360;
  const double end_angle = begin_angle + sweep;
  // With begin -30 and sweep 200, first is 0, and 0° and 90° lie within 170°, giving quarters 0
  // and 1.
  const double first = std::ceil(begin_angle / 90.0);
  int count = 0;
  for (int i = 0; i < 5 && (first + i) * 90.0 <= end_angle; ++i)
    quarters[count++] = SaturatedCast<int>(std::fmod(std::fmod(first + i, 4.0) + 4.0, 4.0));
  return count;
}
