/*
 * Keeps a board picture's recorded primitives with a grid index for finding the ones that fall
 * within a box. BoxOf gives each kind's bounding box in picture units. For dots, arcs and texts
 * the box is widened in 64 bits and clamped back to int32. BuildIndex takes the union of all
 * boxes, cuts it into 128 by 128 cells and lists each primitive's index in every cell its box
 * touches. Primitives spanning more than 16 cells on a side go to a separate large list instead.
 * PrimitivesIn and Covers read only what BuildIndex stored, so it has to run again after
 * Primitives changes.
 */
#include "viewer/board_picture.h"

#include <algorithm>
#include <cmath>

namespace {
// 128 by 128 cells at most.
constexpr int kGridCells = 128;        // per side at most
constexpr int kLargeCellSpan = 16;     // a primitive over more cells than this per side is checked alone
constexpr int kLabelCharWidth = 12;    // picture units per character, generous

int32_t Lo(int32_t a, int32_t b) { return std::min(a, b); }
int32_t Hi(int32_t a, int32_t b) { return std::max(a, b); }
// The sum is done in 64 bits so a radius or label width added to a coordinate near the int32
// limits cannot overflow; Clamp32 brings the result back into range.
int64_t Widen(int32_t value, int64_t by) { return static_cast<int64_t>(value) + by; }
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
}  // namespace

PictureBox BoardPicture::BoxOf(const Primitive& p) const {
  switch (p.Kind) {
    case PrimitiveKind::Line:
    case PrimitiveKind::FillRect:
    case PrimitiveKind::RoundRect:
      return {Lo(p.X1, p.X2), Lo(p.Y1, p.Y2), Hi(p.X1, p.X2), Hi(p.Y1, p.Y2)};
    case PrimitiveKind::Dot:
    case PrimitiveKind::Arc: {
      // A dot's Corner is taken as its size, so its box reaches half of it plus one unit; an arc's
      // Corner is its radius, kept positive by abs.
      const int64_t r = p.Kind == PrimitiveKind::Dot ? p.Corner / 2 + 1 : std::abs(static_cast<int64_t>(p.Corner));
      return {Clamp32(Widen(p.X1, -r)), Clamp32(Widen(p.Y1, -r)), Clamp32(Widen(p.X1, r)), Clamp32(Widen(p.Y1, r))};
    }
    case PrimitiveKind::Text: {
      // Texts are painted upright on screen, so on the picture they run
      // towards smaller u and smaller v from their corner.
      const int64_t width = static_cast<int64_t>(Texts[p.TextIndex].size()) * kLabelCharWidth;
      return {Clamp32(Widen(p.X1, -width)), Clamp32(Widen(p.Y1, -kLabelHeight)), p.X1, p.Y1};
    }
  }
  return {};
}

int BoardPicture::CellX(double x) const {
  return std::clamp(static_cast<int>((x - bounds_.Left) / cell_w_), 0, cells_x_ - 1);
}
int BoardPicture::CellY(double y) const {
  return std::clamp(static_cast<int>((y - bounds_.Top) / cell_h_), 0, cells_y_ - 1);
}

void BoardPicture::BuildIndex() {
  cells_.clear();
  large_.clear();
  if (Primitives.empty()) {
    cells_x_ = cells_y_ = 0;
    return;
  }
  bounds_ = BoxOf(Primitives.front());
  for (const Primitive& p : Primitives) {
    const PictureBox b = BoxOf(p);
    bounds_ = {Lo(bounds_.Left, b.Left), Lo(bounds_.Top, b.Top), Hi(bounds_.Right, b.Right), Hi(bounds_.Bottom, b.Bottom)};
  }
  cells_x_ = cells_y_ = kGridCells;
  // Bounds of 0 to 99999 give cells 100000/128 = 781.25 units wide; the floor of 1 keeps a picture
  // under 128 units across from getting cells smaller than a unit.
  cell_w_ = std::max(1.0, (static_cast<double>(bounds_.Right) - bounds_.Left + 1) / cells_x_);
  cell_h_ = std::max(1.0, (static_cast<double>(bounds_.Bottom) - bounds_.Top + 1) / cells_y_);
  cells_.assign(static_cast<size_t>(cells_x_) * cells_y_, {});
  for (uint32_t i = 0; i < Primitives.size(); ++i) {
    const PictureBox b = BoxOf(Primitives[i]);
    const int x0 = CellX(b.Left), x1 = CellX(b.Right), y0 = CellY(b.Top), y1 = CellY(b.Bottom);
    // A box over more than 16 cells on a side is kept in large_ and checked on every query,
    // instead of being listed in up to 128 by 128 cells.
    if (x1 - x0 > kLargeCellSpan || y1 - y0 > kLargeCellSpan) {
      large_.push_back(i);
      continue;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(y) * cells_x_ + x].push_back(i);
  }
}

bool BoardPicture::Covers(const PictureBox& box) const {
  // With no cells (nothing recorded, or no index built) every box counts as covering.
  return cells_.empty() || (box.Left <= bounds_.Left && box.Top <= bounds_.Top && box.Right >= bounds_.Right &&
                            box.Bottom >= bounds_.Bottom);
}

std::vector<uint32_t> BoardPicture::PrimitivesIn(const PictureBox& box) const {
  std::vector<uint32_t> found;
  // A box that misses the bounds cannot meet any primitive.
  if (cells_.empty() || !box.Overlaps(bounds_)) return found;
  // Marks instead of a sort: a primitive in several cells is taken once,
  // and the marks read out in recording order.
  std::vector<uint8_t> marked(Primitives.size(), 0);
  const int x0 = CellX(box.Left), x1 = CellX(box.Right), y0 = CellY(box.Top), y1 = CellY(box.Bottom);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (uint32_t i : cells_[static_cast<size_t>(y) * cells_x_ + x]) marked[i] = 1;
  for (uint32_t i : large_) marked[i] = 1;
  // Cells are coarser than boxes, so each marked primitive, the large ones included, is checked
  // against the box itself.
  for (uint32_t i = 0; i < marked.size(); ++i)
    if (marked[i] && box.Overlaps(BoxOf(Primitives[i]))) found.push_back(i);
  return found;
}
