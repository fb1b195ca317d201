// The board outline as the KiCad s-expression reader collects it: graphics
// on Edge.Cuts become "KEEPOUT" tracks and arcs, and their points outline
// corners, from which the reader takes the board's origin and size.
#pragma once

void AddKicadOutlineCorner(float x, float y);
// A straight outline edge; its ends are not added as corners.
void AddKicadOutlineTrack(float x1, float y1, float x2, float y2, float width);
// The outline arc through start, mid and end point: its ends and the points
// where it reaches furthest out become corners; three points on one line
// give a straight edge.
void AddKicadOutlineArcThroughPoints(float sx, float sy, float mx, float my, float ex, float ey, float width);
// The outline arc around centre (cx, cy) from the point (sx, sy) over
// sweep degrees (KiCad 5 and the legacy boards); its start, end and the
// points where it reaches furthest out become corners, never its centre.
void AddKicadOutlineArc(float cx, float cy, float sx, float sy, float sweep, float width);
// The outline circle around (cx, cy) through (px, py): its four extremes
// are its corners, so a round board's size is the diameter.
void AddKicadOutlineCircle(float cx, float cy, float px, float py, float width);
