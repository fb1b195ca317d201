#include "model/geometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/units.h"

namespace {
// Degrees and radians have always been converted with 3.1415925, the float
// one step below pi, not pi itself; boards and outputs were made with these
// last digits (a slope of -1 gives -45.000004), so it stays.
constexpr double kOldPi = 3.1415925;
}  // namespace

float SegmentAngle(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  float angle = 90;
  if (dx != 0) angle = static_cast<float>(std::atan(static_cast<double>(dy) / dx) * 180 / kOldPi);
  if (x2 < x1) {
    angle += 180;
  } else if (x2 == x1 && y2 < y1) {
    angle += 180;
  }
  return angle;
}

std::vector<T_Corner> ArcQuarterPoints(float cx, float cy, float radius, double begin_angle, double sweep) {
  std::vector<T_Corner> points;
  if (!std::isfinite(begin_angle) || !std::isfinite(sweep) || !std::isfinite(radius)) return points;
  if (sweep < 0) {
    begin_angle += sweep;
    sweep = -sweep;
  }
  sweep = std::min(sweep, 360.0);
  const double end_angle = begin_angle + sweep;
  const float quarter_x[4] = {radius, 0, -radius, 0}, quarter_y[4] = {0, radius, 0, -radius};
  const double first = std::ceil(begin_angle / 90.0);
  for (int i = 0; i < 5 && (first + i) * 90.0 <= end_angle; ++i) {
    const int quarter = static_cast<int>(std::fmod(std::fmod(first + i, 4.0) + 4.0, 4.0));
    points.push_back(T_Corner{cx + quarter_x[quarter], cy + quarter_y[quarter]});
  }
  return points;
}

void ArcFromChord(float x1, float y1, float x2, float y2, float& centre_x, float& centre_y, float angle) {
  const float mid_x = static_cast<float>((static_cast<double>(x1) + x2) * 0.5);
  const float mid_y = static_cast<float>((static_cast<double>(y1) + y2) * 0.5);
  if (angle == 90 || angle == 0) {
    // The quarter circle the old code was made for, step by step as before
    // so centres come out to the same last bit; 0 has always been taken as 90.
    const double normal = (SegmentAngle(x1, y1, x2, y2) + 90) * kOldPi / 180;
    const double half_chord = std::hypot(static_cast<double>(x1) - mid_x, static_cast<double>(y1) - mid_y);
    centre_x = StoreAsFloat(mid_x + half_chord * std::cos(normal));
    centre_y = StoreAsFloat(mid_y + half_chord * std::sin(normal));
  } else {
    // Any other angle: the old steps only held at 90 degrees. The centre lies
    // on the chord's perpendicular bisector, at h / tan(angle / 2) to the left
    // of the chord (first end to second); a negative angle (clockwise) or one
    // beyond 180 puts it to the right. With the left normal (-dy, dx) of
    // length 2h that is M + (-dy, dx) / (2 tan(angle / 2)).
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double scale = 0.5 / std::tan(angle * std::numbers::pi / 360);
    centre_x = StoreAsFloat(mid_x - dy * scale);
    centre_y = StoreAsFloat(mid_y + dx * scale);
  }
  LogLine(Format("DCA %0.3f %0.3f %0.3f %0.3f %0.3f %0.3f %0.3f", x1, y1, x2, y2, centre_x, centre_y, angle));
}

void RotateCounterClockwise(float& x, float& y, double degrees) {
  if (!std::isfinite(degrees)) return;
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360.0;
  const float old_x = x;
  const float old_y = y;
  if (turn == 0) return;
  if (turn == 90) {
    x = -old_y;
    y = old_x;
  } else if (turn == 180) {
    x = -old_x;
    y = -old_y;
  } else if (turn == 270) {
    x = old_y;
    y = -old_x;
  } else {
    const double a = turn * std::numbers::pi / 180.0;
    x = static_cast<float>(old_x * std::cos(a) - old_y * std::sin(a));
    y = static_cast<float>(old_x * std::sin(a) + old_y * std::cos(a));
  }
}

float DegreesInTurn(double degrees) {
  if (!(std::fabs(degrees) < FLT_MAX)) return std::numeric_limits<float>::quiet_NaN();
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360.0;
  const float result = static_cast<float>(turn);
  return result >= 360.0f ? 0.0f : result + 0.0f;
}

bool IsOddQuarterTurn(double degrees) {
  const float turn = DegreesInTurn(degrees);
  return turn == 90 || turn == 270;
}
