// Where an arc reaches furthest left, right, up or down. An outline arc
// bounds the board at those points between its ends (a round board, a
// rounded end, an edge that bulges outwards), never at its centre, which
// lies off the board for a notch or a gentle curve.
#pragma once

// The quarter directions of the circle that the arc from begin_angle over
// sweep degrees meets, its ends included: 0 right, 1 up, 2 left, 3 down,
// in the order met from the arc's lower angle. Angles are counter-clockwise;
// a negative sweep turns clockwise; a sweep beyond a whole turn is one whole
// turn. Writes them to `quarters` and returns how many (at most 5: a whole
// turn that begins on a quarter meets it again at its end); none when an
// angle is no finite number.
int ArcQuartersPassed(double begin_angle, double sweep, int quarters[5]);
