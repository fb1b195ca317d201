// What the placement-list readers (PIK lists, pick-and-place CSV) do alike
// with a row: the side letter, the fiducial slots and a last row cut short.
#pragma once

#include <string>
#include <string_view>

#include "model/records.h"

// "T" top, "B" bottom ("BOT"), "M" multilayer ("MUL"), letter case as
// written; false (nothing changed) for any other letter.
bool SetSideFromLetter(T_Component& component, char letter);

// A fiducial position read from a list: the first two fill slots 1 and 2,
// every later one slot 3.
void TakeFiducialPosition(float x, float y);

// A field with its blanks, tabs and other control characters cut off both
// ends.
std::string TrimField(const std::string& text);

// A list has no end mark: a file cut at a line's end is a shorter list. A
// last line without its line end (EndsInsideLine) is a row like any other
// unless it is evidently short, a partial row that a cut inside it leaves.
// The one line for the partial row at line `line_number`, which is not placed.
void LogPartialLastRow(int line_number);
