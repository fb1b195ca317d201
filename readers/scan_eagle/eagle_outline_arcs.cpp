#include "readers/scan_eagle/eagle_outline_arcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/geometry.h"
#include "model/globals.h"
#include "readers/board_readers.h"

void AddEagleArcBulges(float x1, float y1, float x2, float y2, double sweep, std::vector<T_Corner>& bulges) {
  // The centre lies on the chord's perpendicular bisector, at h / tan(sweep
  // / 2) to the left of the chord (half chord h), so the left normal
  // (-dy, dx), of length 2h, goes 1 / (2 tan(sweep / 2)) of itself. A nearly
  // straight arc has its centre far away: double precision keeps its bulge
  // true to the micrometre where single precision would lose millimetres.
  constexpr double kDegree = std::numbers::pi / 180.0;
  // Eagle's curves lie between -360 and 360 degrees; any other gives no arc.
  if (!(std::fabs(sweep) < 360)) return;
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double scale = 0.5 / std::tan(sweep * kDegree / 2);
  const double cx = (static_cast<double>(x1) + x2) / 2 - dy * scale;
  const double cy = (static_cast<double>(y1) + y2) / 2 + dx * scale;
  const double radius = std::hypot(x1 - cx, y1 - cy);
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return;

  const double begin_angle = std::atan2(y1 - cy, x1 - cx) / kDegree;
  // A point within a nanometre of an end is that end, met at a quarter.
  constexpr double kOnAnEnd = 1e-6;
  // The quarters the arc passes, as directions of the unit circle; the
  // points themselves are worked out here in double precision.
  for (const T_Corner& direction : ArcQuarterPoints(0, 0, 1, begin_angle, sweep)) {
    const double px = cx + radius * direction.X, py = cy + radius * direction.Y;
    if (std::hypot(px - x1, py - y1) < kOnAnEnd || std::hypot(px - x2, py - y2) < kOnAnEnd) continue;
    bulges.push_back({static_cast<float>(px), static_cast<float>(py)});
  }
}

void AddEagleOutlineBulges(const std::vector<T_Corner>& bulges) {
  if (bulges.empty()) return;
  OutlineBox box;
  const bool has_corner = OutlineCornerBox(box);
  float dx = 0, dy = 0;
  for (const T_Corner& bulge : bulges) {
    if (!std::isfinite(bulge.X) || !std::isfinite(bulge.Y)) continue;
    if (has_corner) {
      dx = std::min(dx, bulge.X - box.low_x);
      dy = std::min(dy, bulge.Y - box.low_y);
    }
    CornerList.push_back(bulge);
  }
  if (dx < 0 || dy < 0) MoveBoardAndOutline(dx, dy);
}
