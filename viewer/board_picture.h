// The recorded board: a list of drawing primitives in picture units
// (thousandths of an inch, X negated, Y as on the board), each carrying the
// pen and fill colours that were in force when it was recorded. Recorded
// once per draw; every paint replays it through another view transform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/colours.h"

enum class PrimitiveKind : uint8_t {
  Line,       // (X1, Y1) to (X2, Y2)
  FillRect,   // rectangle X1, Y1, X2, Y2 filled without outline
  RoundRect,  // rectangle outlined and filled, corner ellipse Corner wide
  Dot,        // a zero-length line of pen width Corner at (X1, Y1): a round dot
  Arc,        // circle centre (X1, Y1), radius Corner, from StartAngle counterclockwise by SpanAngle
  Text,       // Texts[TextIndex], top-left corner at (X1, Y1)
};

struct Primitive {
  PrimitiveKind Kind = PrimitiveKind::Line;
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Corner = 0;
  float StartAngle = 0, SpanAngle = 0;  // degrees on the board, counterclockwise
  uint32_t TextIndex = 0;
  Rgb Pen, Fill;
};

struct PictureBox {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // Left <= Right, Top <= Bottom
  bool Overlaps(const PictureBox& other) const {
    return Left <= other.Right && other.Left <= Right && Top <= other.Bottom && other.Top <= Bottom;
  }
};

// Height of every label in picture units (the canvas font's 14 points).
inline constexpr int kLabelHeight = 19;

struct BoardPicture {
  std::vector<Primitive> Primitives;
  std::vector<std::string> Texts;

  // The box a primitive may touch (texts by their height and a width
  // estimated from their length).
  PictureBox BoxOf(const Primitive& primitive) const;

  // The coarse grid over the picture that lets a paint skip what is out of
  // view. Built once after recording.
  void BuildIndex();
  // Indexes of the primitives that may touch the box, in recording order.
  std::vector<uint32_t> PrimitivesIn(const PictureBox& box) const;
  // Whether the box holds every primitive (no culling needed).
  bool Covers(const PictureBox& box) const;

 private:
  PictureBox bounds_;
  int cells_x_ = 0, cells_y_ = 0;
  double cell_w_ = 1, cell_h_ = 1;
  std::vector<std::vector<uint32_t>> cells_;
  std::vector<uint32_t> large_;  // primitives spanning many cells, checked one by one
  int CellX(double x) const;
  int CellY(double y) const;
};
