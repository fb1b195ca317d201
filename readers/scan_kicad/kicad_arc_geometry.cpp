#include <cmath>

#include "readers/scan_kicad/kicad_footprint_geometry.h"

namespace {

// Direction of (dx, dy) in degrees, 0 up to 360, in the file's own sense.
double DirectionOf(double dx, double dy) {
  double angle = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
  return angle < 0 ? angle + 360.0 : angle;
}

double Turn(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  return d < 0 ? d + 360.0 : d;
}

}  // namespace

bool ArcFromThreePoints(float sx, float sy, float mx, float my, float ex, float ey, float& centre_x,
                        float& centre_y, float& begin_x, float& begin_y, float& sweep) {
  double ax = sx, ay = sy, bx = mx, by = my, cx = ex, cy = ey;
  double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  double scale = std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by) + std::fabs(cx) + std::fabs(cy) + 1.0;
  if (!std::isfinite(d) || std::fabs(d) < 1e-12 * scale * scale) return false;
  double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  if (!std::isfinite(ux) || !std::isfinite(uy)) return false;
  double start = DirectionOf(ax - ux, ay - uy);
  double mid = DirectionOf(bx - ux, by - uy);
  double end = DirectionOf(cx - ux, cy - uy);
  double to_end = Turn(start, end);
  centre_x = static_cast<float>(ux);
  centre_y = static_cast<float>(uy);
  // The sweep grows with the angle; an arc drawn the other way round is the
  // same arc begun at its other end.
  if (Turn(start, mid) <= to_end) {
    begin_x = sx;
    begin_y = sy;
    sweep = static_cast<float>(to_end);
  } else {
    begin_x = ex;
    begin_y = ey;
    sweep = static_cast<float>(360.0 - to_end);
  }
  return true;
}

void KicadArcAngles(float s, float sweep, float& start, float& end) {
  // Remainders with the sign of the dividend, as the angles always were:
  // between -360 and 360.
  const float begin = std::fmod(-s - sweep, 360.0f), finish = std::fmod(-s, 360.0f);
  start = sweep < 0 ? finish : begin;
  end = sweep < 0 ? begin : finish;
}
