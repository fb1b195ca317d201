// The value half of the classifier: splitting a resistor, capacitor or
// inductor comment into its value and parts, and reading the value with its
// SI prefix. The text steps are shared with the table value normaliser.
#pragma once

#include <string>
#include <unordered_set>

#include "model/ascii_text.h"
#include "model/keyed_hash.h"
#include "model/records.h"

namespace classify {

// Runs of blanks become one blank.
void ShrinkBlankRuns(std::string& text);
// "10 K" -> "10K", "4.7 uF" -> "4.7uF": no white space before an SI prefix.
void JoinPrefixes(std::string& text);
// "5V1" -> "5.1V", "3V3" -> "3.3V"; "12V" stays. Only the first V that is
// followed by a digit.
void ZenerVoltage(std::string& text);
// The micro sign (U+00B5) and the Greek mu (U+03BC), as UTF-8, become the
// prefix letter u: "1µF" -> "1uF". Libraries of KiCad 6 and later write
// them, and the value must not lose its prefix.
void ReadMicroSignsAsU(std::string& text);
// Puts blanks where a value and its parts were written together:
// "10uF16V" -> "10uF 16V", "0.1uF/50V" -> "0.1uF 50V". "/", "\", "_" and ","
// separate like a blank ("4K3_0402", "0805, 10k, 1/16W"); a comma between
// two digits stays, it is a decimal comma ("1,5K"), and so does the "/" of
// a power rating written as a fraction ("1/16W" is one word). The blanks put in never
// start a rule themselves, so each rule looks at the text as given.
void SeparateParts(std::string& text, char letter);

// A word that names the material rather than a value: no digit at all, or
// a ceramic dielectric code (X7R, X5R, Y5V, Z5U, C0G, NP0, ...).
bool IsMaterialWord(const std::string& upper_word);

// Which word of a comment is the value. A word with a unit or prefix
// letter ("2.2K", "100nF") is a candidate, and the first candidate wins. A
// bare number ("104", "0402") is the value only when the
// comment has no candidate at all; of several, the first wins. A bare
// number that is the package size in the component's own footprint name
// ("0402" on R_0402_5MIL_DWS) is part of the footprint, never a value.
class ValueChoice {
 public:
  explicit ValueChoice(const std::string& footprint);
  // Returns whether the word became the value (the first candidate).
  bool OfferCandidate(const std::string& word);
  void OfferBareNumber(const std::string& word);
  bool HasCandidate() const { return has_candidate_; }
  // The value word, or empty text when there is none.
  const std::string& Value() const { return has_candidate_ ? candidate_ : bare_number_; }

 private:
  // Keyed: the groups are the file's, and a footprint name of thousands of
  // groups chosen to share a bucket made each lookup a walk along them.
  KeyedTextSet<> package_sizes_;
  std::string candidate_, bare_number_;
  bool has_candidate_ = false, has_bare_number_ = false;
};

// Cuts the comment into value, tolerance, voltage, power, current and
// material; leaves the value text (or nothing) in Comment. `letter` is the
// upper-cased first character of the designator (R, C or L).
void SplitValueComment(T_Component& component, char letter);

// Reads the value at the start of Comment into Comment_Value and rewrites
// Comment in its normal form. `code_rule`: "104" means 10 x 10^4 (picofarads
// for a capacitor).
void ReadComponentValue(T_Component& component, bool code_rule);

}  // namespace classify
