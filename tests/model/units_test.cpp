#include "model/units.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "model/c_format.h"

namespace {
// The worked values are given to seven significant digits.
std::string Shown(float value) { return Format("%.7g", value); }

struct TextCase {
  const char* text;
  int default_unit;
  const char* mm;
};
}  // namespace

TEST(Units, CsvAndPcadTextConverters) {
  const TextCase cases[] = {
      {"100mil", kUnitMm, "2.540005"}, {"1inch", kUnitMm, "25.4"},  {"2.5mm", kUnitMil, "2.5"},
      {"7", kUnitMil, "0.1778004"},    {"7", 0, "0"},                {"12.5mil", kUnitMm, "0.3175006"},
      {"3mmmil", kUnitMm, "0.07620015"},  // "mil" overrides "mm"
      {"4MM", kUnitInch, "101.6"},        // capitals are no unit
      {"1mil inch", kUnitMm, "25.4"},     // "inch" overrides both
      {"", kUnitMm, "0"},                 {"5mm", 9, "5"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Shown(LengthToMmCSV(c.text, c.default_unit)), c.mm);
    EXPECT_EQ(Shown(LengthToMmPcad(c.text, c.default_unit)), c.mm);
  }
}

TEST(Units, KicadTextConverter) {
  const TextCase cases[] = {
      {"15000", kUnitDecimil, "38.1"}, {"3.2", kUnitMm, "3.2"},  {"10mil", kUnitMm, "0.2540005"},
      {"2inch", kUnitMm, "50.8"},      {"1", 7, "0"},
      // Decimils are decimal: a fraction or an exponent reads as the number
      // it writes. Before, "0.5" read as 0, "010" as octal 8 and "-1e300" as
      // -1; beyond the float range a length is held at the range's end.
      {"0.5", kUnitDecimil, "0.00127"}, {"010", kUnitDecimil, "0.0254"}, {"1.5e3", kUnitDecimil, "3.81"},
      {"-1e300", kUnitDecimil, "-3.402823e+38"},
      // Number words name what no board holds, in the whole decimils of a
      // legacy board too; other words are 0.
      {"nan", kUnitDecimil, "nan"}, {"-inf)", kUnitMm, "-inf"}, {"Infinity", kUnitMil, "inf"},
      {"information", kUnitDecimil, "0"}, {"nanmm", kUnitMm, "nan"}, {"-infmil", kUnitMm, "-inf"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Shown(LengthToMmKicad(c.text, c.default_unit)), c.mm);
  }
}

TEST(Units, PikAndMilTextConverters) {
  EXPECT_EQ(LengthToMmPIK("1.5", true), 38.1f);
  EXPECT_EQ(LengthToMmPIK("1.5", false), 1.5f);
  EXPECT_EQ(MilTextToMm("1000"), 25.4f);
  EXPECT_EQ(MilTextToMm(""), 0.0f);
  EXPECT_TRUE(std::isnan(MilTextToMm("nan")));
  EXPECT_TRUE(std::isnan(LengthToMmCSV("NaN", kUnitMm)));
  EXPECT_EQ(MilTextToMm("nano"), 0.0f);
  // An infinity the text names stays one through the unit; a number beyond
  // the range is held at its end.
  EXPECT_EQ(LengthToMmPIK("-inf", true), -INFINITY);
  EXPECT_EQ(LengthToMmPIK("1e40", false), FLT_MAX);  // no float overflow
  // Number words with the unit glued on, as "%fmm" prints them, are no 0.
  EXPECT_TRUE(std::isnan(LengthToMmPIK("nanmm", false)));
  EXPECT_TRUE(std::isnan(MilTextToMm("NaNmil")));
  EXPECT_EQ(LengthToMmCSV("-infmil", kUnitMm), -INFINITY);
  EXPECT_EQ(LengthToMmPcad("infinch", kUnitMil), INFINITY);
  EXPECT_TRUE(std::isnan(LengthToMmPcad("nanin", kUnitMil)));
}

TEST(Units, NumericConverters) {
  const struct {
    const char* what;
    long double result;
    float expected;
  } cases[] = {
      {"MilsToMm(-250)", MilsToMm(-250), -6.35f},
      {"MilsToMm(1000)", MilsToMm(1000), 25.4f},
      {"MicroinchToMm(1e6)", MicroinchToMm(1e6f), 25.4f},
      {"PadsUnitsToMm(1.5e6, 1)", PadsUnitsToMm(1.5e6f, 1), 1.0f},
      {"PadsUnitsToMm(7, 3)", PadsUnitsToMm(7, 3), 7.0f},
      {"PadsUnitsToMm(1e5, 2)", PadsUnitsToMm(1e5f, 2), 1.0f},
      {"PadsUnitsToMm(2e7, 9)", PadsUnitsToMm(2e7f, 9), 1.0f},
      {"GenCADUnitsToMm(1000, 0)", GenCADUnitsToMm(1000, 0), 25.4f},
      {"GenCADUnitsToMm(3, 1)", GenCADUnitsToMm(3, 1), 3.0f},
      {"GenCADUnitsToMm(2, 2)", GenCADUnitsToMm(2, 2), 50.8f},
      {"GenCADUnitsToMm(100, 3)", GenCADUnitsToMm(100, 3), 1.0f},
      {"GenCADUnitsToMm(10000, 4)", GenCADUnitsToMm(10000, 4), 25.4f},
      {"GenCADUnitsToMm(1000, 5)", GenCADUnitsToMm(1000, 5), 1.0f},
      {"GenCADUnitsToMm(10000, 6)", GenCADUnitsToMm(10000, 6), 1.0f},
      {"GenCADUnitsToMm(5, 7)", GenCADUnitsToMm(5, 7), 0.0f},
      {"OrcadUnitsToMm(2363)", OrcadUnitsToMm(2363), 1.0f},
      {"MmToMils(25.4)", MmToMils(25.4f), 1000.0f},
      {"MmToInch(25.4)", MmToInch(25.4f), 1.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(StoreAsFloat(c.result), c.expected) << c.what;
  // PADS type 0 is a tiny internal unit; check its factor, not a round value.
  EXPECT_EQ(PadsUnitsToMm(1, 0), static_cast<long double>(1.6931640169329945e-12));
}

TEST(Units, MilFactorsDifferInTheEighthDigit) {
  // Text mil is 1/39.37 mm, numeric mil 0.0254 mm: both stay as they were.
  EXPECT_EQ(Shown(LengthToMmCSV("1000mil", kUnitMm)), "25.40005");
  EXPECT_EQ(StoreAsFloat(MilsToMm(1000)), 25.4f);
}
