// "Advanced Component Reading": turns the free-text comment of a component
// into a type, a numeric value and one normal form ('10.00k 0.25W 1%') that
// feeder grouping, sorting and the outputs rely on.
#pragma once

#include <list>
#include <string>

#include "model/records.h"

// Changes the component in place and logs its resulting comment (unless the
// comment begins with a letter or holds a "-"). Reads the form's options
// "Blank Comment field means Not Fitted" (CheckBox8) and "104 -> 10NF"
// (CheckBox20).
void ClassifyComponent(T_Component& component);
// Classifies each component of the list in turn as ClassifyComponent does.
// Each distinct comment, with its footprint name and designator's first
// character, is worked out once, however many parts share it; the log line
// of a long value that parts share shows it whole once, then cut short.
void ClassifyEachComponent(std::list<T_Component>& components);

// The value in its printed normal form: "%5.2f" followed by the SI prefix
// letter, or a blank when there is none (4700 -> " 4.70k", 100 -> "100.00 ").
std::string ValueNormalForm(float value);
