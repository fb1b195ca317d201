// Unit conversions into the model's millimetres and back. Factors are applied
// in extended precision, in the order written, so results match the files
// the program always wrote to the last digit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum LengthUnitCode { kUnitMm = 1, kUnitMil = 2, kUnitInch = 3, kUnitDecimil = 4 };

float LengthToMmPIK(const std::string& text, bool inch);
float LengthToMmCSV(const std::string& text, int default_unit);
float MilTextToMm(const std::string& text);
float LengthToMmPcad(const std::string& text, int default_unit);
float LengthToMmKicad(std::string_view text, int default_unit);

// Stores an extended-precision length in single precision; values beyond
// the float range become the largest float of their sign instead of
// overflowing.
float StoreAsFloat(long double value);
// The same for a number read from `text`, except that an infinity the text
// names ("inf", "-infmil") stays one: held at the range's end it would come
// back finite once scaled down to millimetres (a GenCAD thou is 0.0254 mm,
// a CADSTAR unit 0.00001 mm), and its part would be placed far away
// instead of left out.
float StoreAsFloat(long double value, std::string_view text);

// A length read in single precision (TextToFloat) scaled by `factor` into
// millimetres. A number beyond the float range, held at its end, stays
// there, and an infinity or NaN stays what it is: scaled down, it would come
// back as a finite length far off the board, and its part or outline point
// would count ("-1e300" in a unit of 0.00001 mm became -3.4e33 mm).
float ScaledLength(float value, double factor);

// GenCADUnitsToMm gives 0 for a code outside 0-6, as the text converters
// do for an unknown unit.
long double MilsToMm(int32_t mils);
long double MicroinchToMm(float microinch);
long double PadsUnitsToMm(float value, int unit_type);
long double GenCADUnitsToMm(float value, int unit_code);
long double OrcadUnitsToMm(float value);
long double MmToMils(float mm);
long double MmToInch(float mm);
