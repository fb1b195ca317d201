// Plane geometry for readers that give arcs or rotations through points.
#pragma once

#include <vector>

#include "model/records.h"  // T_Corner

// Direction from (x1,y1) to (x2,y2) in degrees, above -90 up to 270.
float SegmentAngle(float x1, float y1, float x2, float y2);
// Centre of the arc from the first end to the second spanning `angle`
// degrees counter-clockwise; logs the "DCA" line.
void ArcFromChord(float x1, float y1, float x2, float y2, float& centre_x, float& centre_y, float angle);

// The points where an arc around (cx, cy) reaches furthest right, up, left
// or down between its ends (its points at 0, 90, 180 and 270 degrees, Y up)
// as it runs from begin_angle over sweep degrees; a negative sweep runs the
// other way round, and no arc runs more than one whole turn. These are the
// arc's outline points besides its ends: a bulge reaches beyond every
// corner, and the centre is no outline point at all. None when a number is
// not finite.
std::vector<T_Corner> ArcQuarterPoints(float cx, float cy, float radius, double begin_angle, double sweep);

// Turns the offset (x, y) counter-clockwise by `degrees` about the origin
// (Y up). Right angles (any multiple of 90, negative ones too) swap and
// negate exactly, so pads of a part at 90 degrees land on whole numbers;
// other angles turn by the real angle.
void RotateCounterClockwise(float& x, float& y, double degrees);

// An angle brought into [0, 360) in single precision: a value just below 360
// that rounds up to 360 is 0, -0 is 0. What is no number stays none (NaN):
// NaN, an infinity and a value at the float range's end (where readers
// hold one beyond it), so that the part is not placed rather than placed
// at 0 degrees.
float DegreesInTurn(double degrees);

// Whether an angle lands on 90 or 270 in the turn: a pad turned so lies
// the other way round, its width and height exchanged.
bool IsOddQuarterTurn(double degrees);
