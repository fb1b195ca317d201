// What the KiCad board readers do after their last line: drop the empty
// components and move the board so that its outline's bottom-left corner is
// the origin and Y points up, then show the board size.
#pragma once

#include <list>

#include "model/records.h"

// Erases components whose pattern, comment and designator are all empty,
// logging "Imaginery Component erased" for each.
void EraseImaginaryComponents();
// The same from `from` on: the components a read added after those
// looked at before.
void EraseImaginaryComponents(std::list<T_Component>::iterator from);

// Moves components, tracks, pads, arcs and the fiducials set during the read
// from KiCad's frame (Y down) to the outline's bottom-left corner with Y up;
// sets the board size in PanelSettings, Edit30 and Edit37. The corners keep
// the coordinates they were read with.
void MoveKicadBoardToOutline();
