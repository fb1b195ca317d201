// The value half of the classifier: splitting a resistor, capacitor or
// inductor comment into its value and parts, and reading the value with its
// SI prefix. Used by ClassifyComponent only.
#pragma once

#include <string>

#include "model/records.h"

namespace classify {

inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Runs of blanks become one blank.
void ShrinkBlankRuns(std::string& text);

// Cuts the comment into value, tolerance, voltage, power, current and
// material; leaves the value text (or nothing) in Comment. `letter` is the
// upper-cased first character of the designator (R, C or L).
void SplitValueComment(T_Component& component, char letter);

// Reads the value at the start of Comment into Comment_Value and rewrites
// Comment in its normal form. `code_rule`: "104" means 10 x 10^4 (picofarads
// for a capacitor).
void ReadComponentValue(T_Component& component, bool code_rule);

}  // namespace classify
