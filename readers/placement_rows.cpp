/*
 * Row helpers the placement-list readers share: side letters, fiducial slots filled in order
 * through the two pending flags, field trimming and the partial-row log line.
 */
#include "readers/placement_rows.h"

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"

bool SetSideFromLetter(T_Component& component, char letter) {
  switch (letter) {
    case 'T':
      component.Layer = "TOP";
      component.is_top = true;
      return true;
    case 'B':
      component.Layer = "BOT";
      component.is_top = false;
      return true;
    case 'M':
      component.Layer = "MUL";
      // A multilayer part counts as not on top.
      component.is_top = false;
      return true;
    default: return false;
  }
}

void TakeFiducialPosition(float x, float y) {
  if (FirstFiducialPending) {
    Fiducial1X = x;
    Fiducial1Y = y;
    FirstFiducialPending = false;
  } else if (SecondFiducialPending) {
    Fiducial2X = x;
    Fiducial2Y = y;
    SecondFiducialPending = false;
  } else {
    // Each fiducial after the second overwrites slot 3, so the last one read stays.
    Fiducial3X = x;
    Fiducial3Y = y;
  }
}

std::string TrimField(const std::string& text) {
  size_t start = 0, stop = text.size();
  while (start < stop && static_cast<unsigned char>(text[start]) <= ' ') ++start;
  while (stop > start && static_cast<unsigned char>(text[stop - 1]) <= ' ') --stop;
  return text.substr(start, stop - start);
}

void LogPartialLastRow(int line_number) {
  LogLine(Format("the file ends inside line %i: the part on that line is not placed", line_number));
}
