#include "model/units.h"

#include <cfloat>
#include <cmath>

#include "model/text_helpers.h"

// The factors are double constants multiplied in extended precision, left to
// right, and rounded to float once at the end: that is how the files the
// program always wrote got their last digits.
namespace {
// One mil as 1/39.37 mm (100/3937), used by the text converters; the numeric
// mil converters use 25.4 x 0.001, which differs in the eighth digit.
constexpr double kTextMil = 0.025400050800101603;
constexpr double kInchPerMm = 0.03937007874015748;

// "mm", then "mil", then "inch" anywhere in the text, case-sensitive; a later
// match overrides an earlier one, so "mm" with "mil" counts as mil.
int UnitCodeOf(std::string_view text, int default_unit) {
  // Plain numbers, by far the most of them, hold no "m" or "i" at all.
  bool letters = false;
  for (char c : text) letters = letters || c == 'm' || c == 'i';
  if (!letters) return default_unit;
  int code = default_unit;
  if (text.find("mm") != std::string_view::npos) code = kUnitMm;
  if (text.find("mil") != std::string_view::npos) code = kUnitMil;
  if (text.find("inch") != std::string_view::npos) code = kUnitInch;
  return code;
}

float MmInchMilTextToMm(const std::string& text, int default_unit) {
  const long double number = TextToDouble(text);
  switch (UnitCodeOf(text, default_unit)) {
    case kUnitMm: return StoreAsFloat(number, text);
    case kUnitMil: return StoreAsFloat(number * kTextMil, text);
    case kUnitInch: return StoreAsFloat(number * 25.4, text);
    default: return 0;
  }
}
}  // namespace

float StoreAsFloat(long double value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);  // NaN stays NaN
}

float StoreAsFloat(long double value, std::string_view text) {
  double word = 0;
  if (std::isinf(value) && ReadNonFiniteWord(text, word)) return static_cast<float>(value);
  return StoreAsFloat(value);
}

float ScaledLength(float value, double factor) {
  if (!std::isfinite(value) || std::fabs(value) >= FLT_MAX) return value;
  return static_cast<float>(static_cast<double>(value) * factor);
}

float LengthToMmPIK(const std::string& text, bool inch) {
  const long double number = TextToDouble(text);
  return StoreAsFloat(inch ? number * 25.4 : number, text);
}

float LengthToMmCSV(const std::string& text, int default_unit) { return MmInchMilTextToMm(text, default_unit); }

float LengthToMmPcad(const std::string& text, int default_unit) { return MmInchMilTextToMm(text, default_unit); }

float MilTextToMm(const std::string& text) {
  const long double number = TextToDouble(text);
  return StoreAsFloat(number * 25.4 * 0.001, text);
}

float LengthToMmKicad(std::string_view text, int default_unit) {
  // Nearly every length of a board is a plain number in the board's unit,
  // read in one pass; the unit words are looked for only in other texts.
  double number = 0;
  int code = default_unit;
  if (default_unit == kUnitDecimil || !ReadPlainDecimal(text, number)) {
    // "nan" or "inf" where a length stands, in any unit, the whole decimil
    // counts of a legacy board included: no 0, but what the word names.
    double word = 0;
    if (ReadNonFiniteWord(text, word)) return static_cast<float>(word);
    code = UnitCodeOf(text, default_unit);
    if (code != kUnitDecimil) number = TextToDouble(text);
  }
  switch (code) {
    case kUnitMm: return StoreAsFloat(static_cast<long double>(number));
    case kUnitMil: return StoreAsFloat(static_cast<long double>(number) / 39.37);
    case kUnitInch: return StoreAsFloat(static_cast<long double>(number) * 25.4);
    // Decimil comes as a whole number, but one written with a fraction or
    // an exponent reads as the number it writes: "-1e300" read as -1 (its
    // digits up to the "e") and moved the whole board. Beyond the float
    // range it is held at the range's end, a number no board holds.
    case kUnitDecimil: return StoreAsFloat(static_cast<long double>(TextToDouble(text)) * 25.4 * 0.0001);
    default: return 0;
  }
}

long double MilsToMm(int32_t mils) { return static_cast<long double>(mils) * 25.4 * 0.001; }

long double MicroinchToMm(float microinch) { return static_cast<long double>(microinch) * 25.4 * 1e-6; }

long double PadsUnitsToMm(float value, int unit_type) {
  const long double v = value;
  switch (unit_type) {
    case 0: return v * 1.6931640169329945e-12;
    case 1: return v * 6.666666666666667e-7;  // one part in 1.5e6
    case 2: return v * 1e-5;
    case 3: return v * 1.0;
    default: return v * 5e-8;
  }
}

long double GenCADUnitsToMm(float value, int unit_code) {
  const long double v = value;
  switch (unit_code) {
    case 0: return v * 0.001 * 25.4;  // mil
    case 1: return v;                 // mm
    case 2: return v * 25.4;          // inch
    case 3: return v * 0.01;
    case 4: return v * 25.4 * 0.0001;
    case 5: return v * 0.001;
    case 6: return v * 0.0001;
    default: return 0;
  }
}

long double OrcadUnitsToMm(float value) { return static_cast<long double>(value) * 0.000423190859077444; }

long double MmToMils(float mm) { return static_cast<long double>(mm) * 1000 * kInchPerMm; }

long double MmToInch(float mm) { return static_cast<long double>(mm) * kInchPerMm; }
