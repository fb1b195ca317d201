// The value half of the classifier: splitting a resistor, capacitor or
// inductor comment into its value and parts, and reading the value with its
// SI prefix. The text steps are shared with the table value normaliser.
#pragma once

#include <string>

#include "model/ascii_text.h"
#include "model/records.h"

namespace classify {

// Runs of blanks become one blank.
void ShrinkBlankRuns(std::string& text);
// "10 K" -> "10K", "4.7 uF" -> "4.7uF": no white space before an SI prefix.
void JoinPrefixes(std::string& text);
// "5V1" -> "5.1V", "3V3" -> "3.3V"; "12V" stays. Only the first V that is
// followed by a digit.
void ZenerVoltage(std::string& text);
// Puts blanks where a value and its parts were written together:
// "10uF16V" -> "10uF 16V", "0.1uF/50V" -> "0.1uF 50V". The blanks put in
// never start a rule themselves, so each rule looks at the text as given.
void SeparateParts(std::string& text, char letter);

// Cuts the comment into value, tolerance, voltage, power, current and
// material; leaves the value text (or nothing) in Comment. `letter` is the
// upper-cased first character of the designator (R, C or L).
void SplitValueComment(T_Component& component, char letter);

// Reads the value at the start of Comment into Comment_Value and rewrites
// Comment in its normal form. `code_rule`: "104" means 10 x 10^4 (picofarads
// for a capacitor).
void ReadComponentValue(T_Component& component, bool code_rule);

}  // namespace classify
