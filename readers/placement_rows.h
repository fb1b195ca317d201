// What the placement-list readers (PIK lists, pick-and-place CSV) do alike
// with a row: the side letter and the fiducial slots.
#pragma once

#include <string>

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
