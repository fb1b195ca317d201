// The canonical form of a component value, so that values written in
// different ways compare equal as text: "4K7", "4.7k" and "4700" on a
// resistor all become " 4.70k"; "100nF", "100 NF" and "0.1uF" on a capacitor
// all become "100.00n". The library, fixed-feeder and tray tables match their
// rows to feeders through it.
#pragma once

#include <string>

struct ValueNormalisationOptions {
  bool advanced_reading = true;  // "Advanced Component Reading": the word analysis
  bool blank_means_nf = false;   // an empty value becomes "NF" instead of "blank"
};

// The pure text function. `class_letter` is the first character of a
// designator (either case) or 0; R, C, L and Z change the processing.
// `footprint` is the part's footprint or package name when known: a bare
// number that is its package size ("0402" beside R_0402) is no value, as in
// the classifier. Texts are processed in full, whatever their length.
std::string NormaliseValueText(std::string value, char class_letter, const ValueNormalisationOptions& options,
                               const std::string& footprint = {});

// The letter that decides how a value is read: R, C, L or Z (either case),
// in upper case. Every other letter reads a value as 0 does, so a table of
// values read under each letter needs at most five of them.
char NormalisationClass(char class_letter);

// The form's entry point: reads CheckBox6 and CheckBox8, and logs the result
// to Memo1 unless the value is returned only cleaned of blanks (it starts
// with a letter or holds a '-').
std::string NormaliseValue(const std::string& value, char class_letter, const std::string& footprint = {});

