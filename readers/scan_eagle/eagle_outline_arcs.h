// Curved outline (dimension) lines of Eagle boards. Eagle draws a board's
// round edges as arcs between two ends; the board reaches beyond those ends
// where such an arc bulges outwards (a round board, an edge drawn with a
// curve), and only there: its centre is no point of the outline.
#pragma once

#include <vector>

#include "model/records.h"

// Adds to `bulges` the points between the ends of the arc from (x1, y1)
// to (x2, y2) where it reaches furthest left, right, up or down, turning
// `sweep` degrees on its way (counter-clockwise when positive, as Eagle's
// curve does). The ends themselves are the caller's corners; a point that
// lies on an end adds nothing and is left out, so a rounded corner, whose
// extremes are its ends, keeps its ends' values exactly. A straight line
// (no sweep), a sweep of a whole turn or more (Eagle's curves lie between
// -360 and 360) or ends that give no circle add nothing.
void AddEagleArcBulges(float x1, float y1, float x2, float y2, double sweep, std::vector<T_Corner>& bulges);

// Adds the bulges to the outline (CornerList, which holds the board's other
// outline points). Where they reach below or left of the corner those
// points give, the board moves by as much, parts and outline: the parts
// keep their place from the board's lower left edge, which the bulge has
// moved (before, a bottom edge curving 5.8 mm below the board's lines was
// cut off, and every part stood 5.8 mm low from the board's corner).
void AddEagleOutlineBulges(const std::vector<T_Corner>& bulges);
