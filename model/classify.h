// "Advanced Component Reading": turns the free-text comment of a component
// into a type, a numeric value and one normal form ('10.00k 0.25W 1%') that
// feeder grouping, sorting and the outputs rely on.
#pragma once

#include <string>

#include "model/records.h"

// Changes the component in place and logs its resulting comment (unless the
// comment begins with a letter or holds a "-"). Reads the form's options
// "Blank Comment field means Not Fitted" (CheckBox8) and "104 -> 10NF"
// (CheckBox20).
void ClassifyComponent(T_Component& component);

// The value in its printed normal form: "%5.2f" followed by the SI prefix
// letter, or a blank when there is none (4700 -> " 4.70k", 100 -> "100.00 ").
std::string ValueNormalForm(float value);
