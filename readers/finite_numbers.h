// Numbers no board holds. Readers convert what a file says into
// single-precision millimetres and degrees, where a value beyond the float
// range (1e300) is infinite or held at the range's end, and arithmetic on
// it may give no number at all.
// Such a part would slip through the later range checks (NaN compares
// false with everything) or reach a machine program as a number that means
// nothing, so it is not placed. Every read passes here once it has ended.
#pragma once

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
