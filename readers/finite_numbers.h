// Numbers no board holds. Readers convert what a file says into
// single-precision millimetres and degrees, where a value beyond the float
// range (1e300) is infinite or held at the range's end, and arithmetic on
// it may give no number at all.
// Such a part would slip through the later range checks (NaN compares
// false with everything) or reach a machine program as a number that means
// nothing, so it is not placed. Every read passes here once it has ended.
#pragma once

// True for a number a board can hold: finite and short of the float range's
// end (where readers hold a value beyond it, StoreAsFloat).
bool IsFiniteSingle(float value);

// Erases from ComponentList every part one of whose positions, sizes or
// angles, or one of whose pads' (the PadList entries of its designator),
// is not finite in single precision (infinite, NaN or at the float range's
// end). Logs one line, naming the first such record and how many
// parts are not placed.
void RemovePartsWithNonFiniteNumbers();

// Erases from CornerList every outline point (an end of a track or arc on
// the outline layer) with a coordinate that is not finite, and logs one
// line naming the first and how many more. A reader calls it before it
// measures the outline, so that its parts are placed against the rest of
// the outline: before, one "nan" point moved every part to no number at
// all, and none was placed. Another point of the same line stays.
void DropNonFiniteOutlinePoints();

// The extent of a board outline, for the readers that widen it point by
// point as they meet the ends of its tracks (GenCAD, CADSTAR, CADIF) rather
// than measuring CornerList at the end. A point with a coordinate that is
// not finite is passed over and counted, as DropNonFiniteOutlinePoints
// leaves it out: before, one "nan" or "inf" point moved every part to no
// number at all (a NaN first point took the whole extent with it).
struct OutlineExtent {
  bool seen = false;  // a finite point has been added
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;

  void Add(float x, float y);
  // The line of DropNonFiniteOutlinePoints for the points passed over;
  // nothing when there were none. A reader calls it once, at its end.
  void ReportLeftOut() const;

 private:
  int left_out_ = 0;
  float first_left_out_x_ = 0, first_left_out_y_ = 0;
};
