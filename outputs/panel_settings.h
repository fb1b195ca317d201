// The panel (several copies of one board in rows and columns) as the
// Origin Calculator describes it, and the work area the panel blocks use.
#pragma once

#include <string>

struct T_PanelBlock {
  float X = 0;
  float Y = 0;
  float Rotation = 0;
  float PanelWidth = 0;
  int BoardCounter = 0;
  std::string Line;  // the block's last formatted line
};

extern T_PanelBlock PanelBlock;

// Loads PanelSettings from the Origin Calculator's fields and resets the
// work area's rotation and board counter.
void GetPanelSettings(T_PanelBlock& work);

// Field readers of the panel record: a decimal number (classic locale, 0
// when there is none) rounded to float, and a whole number cut at the first
// character that is not a digit ("2.5" gives 2).
float PanelDecimal(const std::string& text);
int PanelWholeNumber(const std::string& text);
