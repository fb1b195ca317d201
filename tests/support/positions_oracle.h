// The positions KiCad's own reader gives for a board
// (<board>.kicad_pcb.positions.csv), for the reader tests that check real
// boards against them.
#pragma once

#include <map>
#include <string>

struct OraclePart {
  float x, y, rotation;  // mm, Y down as KiCad has it; degrees
  bool bottom;
  std::string mount;  // "SMD", "THT" or empty
};

// Ref -> part; references that occur twice (or are empty or "REF**") say
// nothing about one component and are left out.
std::map<std::string, OraclePart> ReadPositionsOracle(const std::string& path);

// The KiCad readers' move, from the outline corners as read (Y down): the
// left edge and the lowest point. The corner list must not be empty.
void KicadOutlineMove(float& x_min, float& y_max_down);

// Checks every oracle part against the component of its reference, after
// the KiCad readers' move: the outline's left edge to X 0, its lowest point
// (Y up) to Y 0. Positions within 0.01 mm, rotations within 0.1 degree,
// and the side.
void ExpectComponentsAtOraclePositions(const std::map<std::string, OraclePart>& oracle);

// KiCad's own outline box of a board (outline-boxes.csv beside the boards):
// the box of the Edge.Cuts centre lines in KiCad's frame (mm, Y down).
struct KicadOutlineBox {
  float left, top, right, bottom;
};

// File name -> box.
std::map<std::string, KicadOutlineBox> ReadOutlineBoxes(const std::string& path);

// Checks the board read last against KiCad's outline box: the board size is
// the box's, and every oracle part lies at (X - left, bottom - Y), its place
// from the box's lower-left corner, with its angle and side. Within 0.01 mm.
void ExpectBoardOnOutlineBox(const KicadOutlineBox& box, const std::map<std::string, OraclePart>& oracle);
