// Geometry shared by the KiCad readers (s-expression and legacy): pads and
// footprint graphics are written relative to their footprint, turned by its
// orientation; arcs come as centre + start + sweep (up to KiCad 5) or as
// three points on the arc (KiCad 6 on).
#pragma once

#include <string>
#include <string_view>

#include "model/shared_text.h"

class OutputFile;

// Turns a footprint offset in place by the orientation in degrees, in the
// sense of KiCad's board frame (Y down): at 90 degrees (1, 0) becomes
// (0, -1). Right angles are exact; other angles keep their fraction.
void RotateFootprintOffset(float& x, float& y, float orientation);

// The layer a footprint graphic (and a board polygon) is kept on: the
// silkscreens and Dwgs.User as overlays, Edge.Cuts as "KEEPOUT", the rest
// as "DIRO".
const SharedText& KicadGraphicLayer(std::string_view token);

// Appends an angle as "%g" writes it; whole degrees, nearly all of them,
// without going through printf.
void AppendKicadAngle(std::string& text, float degrees);

// Appends a track of a footprint or board graphic, in the file's frame.
void AddKicadTrack(float x1, float y1, float x2, float y2, float width, const SharedText& layer);

// Appends the pad in the pad registers to PadList at the footprint's
// position (turning CurrentPadX/Y in place), fills a fiducial slot for a
// "FID" footprint, and takes the footprint's first pad named "1" as the
// component's first pad, at its board position and size. Past the budget
// of designator copies (PadCopies), the pad is left out. The pad's name
// is forgotten then: the next pad has only the name it gives. Shared by
// the s-expression and the legacy reader.
void FinishKicadPad(OutputFile& trace);

// Pad attributes that have a hole ("STD", "CONN", "HOLE", "MECA", "TH").
bool IsDrilledPadAttribute(const std::string& attribute);

// Stores the footprint in the registers as a component (or an outline
// corner for "MIRE"), logs it and clears the text registers, whatever it
// stored.
void FinishKicadModule(OutputFile& trace, const std::string& name);

// The arc through start, mid and end point as KiCad 5 wrote it: centre,
// the point where it begins and a sweep in degrees that grows in the file's
// angle sense (clockwise on screen). False when the points are collinear.
bool ArcFromThreePoints(float sx, float sy, float mx, float my, float ex, float ey, float& centre_x,
                        float& centre_y, float& begin_x, float& begin_y, float& sweep);

// Start and end angle (degrees, Y up, counter-clockwise from start to end)
// of the arc that begins in the file's direction s (SegmentAngle from the
// centre) and turns by sweep degrees in the file's angle sense. KiCad 4 and
// 5 write arcs that turn the other way with a negative sweep; their ends are
// exchanged, so the arc spans its own sweep and not the rest of the circle.
void KicadArcAngles(float s, float sweep, float& start, float& end);
