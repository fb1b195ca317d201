/*
 * Checks the shared output helpers: fixed-point and integer text, CSV quote escaping, duplicate
 * designator reports with their count and byte bounds, and angle conversion. The formatting tests
 * compare each result with Format called on the same arguments. That way any difference in
 * rounding, width or sign shows up.
 */
#include "outputs/output_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "model/c_format.h"

namespace {

TEST(FixedTest, SameTextAsPrintf) {
  const double values[] = {0,      -0.0,    0.005,   0.015,    1.005,  2.675,     25.4f,   12.7f,  -12.7f,
                           999.995, 1e-9,   -1e-9,   123456.789, 1e20,  -3.14159,  0.125,   0.375,  5,
                           9.99995, -0.004, 1e300,   4.5e-5};
  const struct {
    int width, precision;
  } formats[] = {{5, 2}, {9, 2}, {7, 4}, {4, 1}, {6, 3}, {0, 0}};
  for (double v : values) {
    for (const auto& f : formats) {
      EXPECT_EQ(Fixed(v, f.width, f.precision), Format("%*.*f", f.width, f.precision, v))
          << v << " %" << f.width << "." << f.precision << "f";
    }
  }
}

// The model's floats take a quicker way than printf: the digits must be
// the same, halfway cases (ties to even), negative zero and tiny negatives
// included.
TEST(FixedTest, FloatsGiveTheSameTextAsPrintf) {
  std::vector<float> values = {-0.0f, -0.0004f, 0.0005f, 2.5f, -2.5f, 0.125f, 99.9995f, 1e9f, -1e9f, 3e10f,
                               std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  // A fixed seed gives the same 24000 random values on every run.
  std::mt19937 random(17);
  std::uniform_real_distribution<float> spread(-2000, 2000);
  for (int i = 0; i < 20000; ++i) values.push_back(spread(random));
  for (int i = 0; i < 4000; ++i) values.push_back(std::round(spread(random) * 2000) / 2000);  // exact halves
  for (float v : values) {
    // ASSERT stops at the first mismatch instead of reporting each of the 120060 checks.
    for (auto [width, precision] : {std::pair{6, 3}, std::pair{0, 4}, std::pair{3, 0}, std::pair{9, 2}, std::pair{0, 1}})
      ASSERT_EQ(Fixed(v, width, precision), Format("%*.*f", width, precision, static_cast<double>(v))) << v;
  }
}

TEST(AppendIntegerTest, SameTextAsPrintf) {
  const long long values[] = {0, 7, -12, 123, 1234, -2147483648LL, 9223372036854775807LL,
                              -9223372036854775807LL - 1};
  for (long long v : values) {
    for (int width : {0, 1, 3, 5, 25}) {
      // The leading "x" shows the number is appended after existing text rather than written over
      // it.
      std::string text = "x";
      AppendInteger(text, v, width);
      EXPECT_EQ(text, "x" + Format("%*lld", width, v)) << v << " in " << width;
    }
  }
}

TEST(CsvEscapeTest, DoublesQuotesOnly) {
  EXPECT_EQ(CsvEscape("2\" pitch, 5%"), "2\"\" pitch, 5%");
  EXPECT_EQ(CsvEscape(""), "");
}

// Pairs come in order of their first member, then their second: R1,R2,R1,R1,C1,R2 gives R1
// (1st,3rd), R1 (1st,4th), R2 (2nd,6th), R1 (3rd,4th); a limit of 2 keeps two and counts the other
// two as left out.
TEST(DuplicateDesignatorTest, PairsInOrderWithALimit) {
  std::list<T_Component> list;
  for (const char* d : {"R1", "R2", "R1", "R1", "C1", "R2"}) list.emplace_back().Designator = d;
  size_t left_out = 0;
  EXPECT_EQ(DuplicateDesignatorPairs(list, 100, left_out), (std::vector<std::string>{"R1", "R1", "R2", "R1"}));
  EXPECT_EQ(left_out, 0u);
  EXPECT_EQ(DuplicateDesignatorPairs(list, 2, left_out).size(), 2u);
  EXPECT_EQ(left_out, 2u);
  EXPECT_EQ(FirstDuplicateDesignator(list), "R1");
  list.clear();
  // An empty list has no pair, so no designator.
  EXPECT_EQ(FirstDuplicateDesignator(list), std::nullopt);
  // Two components without a designator come first: that is the first pair.
  for (const char* d : {"", "R1", "", "R1"}) list.emplace_back().Designator = d;
  EXPECT_EQ(FirstDuplicateDesignator(list), "");
}

// Past the cap the reports are only counted; the cut falls inside one
// designator's run of reports, and the ones kept are the first in pair order.
TEST(DuplicateDesignatorTest, CapCutsThePairOrderAndCountsTheRest) {
  std::list<T_Component> list;
  for (int i = 0; i < 120; ++i) list.emplace_back().Designator = i % 3 ? "R1" : "C" + std::to_string(i % 2);
  std::vector<std::string> all;
  // The expected order comes from the same pairwise walk, first member outer, second inner.
  for (auto a = list.begin(); a != list.end(); ++a)
    for (auto b = std::next(a); b != list.end(); ++b)
      if (a->Designator == b->Designator) all.push_back(a->Designator);
  ASSERT_GT(all.size(), 1000u);
  size_t left_out = 0;
  const auto reports = DuplicateDesignatorPairs(list, 1000, left_out);
  EXPECT_EQ(reports, std::vector<std::string>(all.begin(), all.begin() + 1000));
  EXPECT_EQ(left_out, all.size() - 1000);
}

// The byte bound stops the reports begun, whatever the count bound allows;
// the report begun last is kept whole.
TEST(DuplicateDesignatorTest, BytesBoundTheReportsBegun) {
  struct Case {
    const char* what;
    std::vector<std::string> designators;
    size_t limit, byte_limit;
    size_t kept, left_out;
  };
  const std::string long_name(40, 'D');
  // No new report begins once the reports begun reach the byte limit: with 40-byte names and a
  // limit of 41, the second begins at 40 and is kept, the third would begin at 80, so two are kept
  // and one left out.
  const Case cases[] = {
      {"short names stop at the count", {"R1", "R1", "R1", "R1"}, 4, 100, 4, 2},
      {"long names stop at the bytes", {long_name, long_name, long_name, long_name}, 1000, 100, 3, 3},
      {"the last report begun is whole", {long_name, long_name, long_name}, 1000, 41, 2, 1},
      {"one report over the bound is still made", {long_name, long_name}, 1000, 1, 1, 0},
      {"the count and the bytes together", {"R1", "R1", long_name, long_name, long_name}, 2, 1000, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::list<T_Component> list;
    for (const std::string& d : c.designators) list.emplace_back().Designator = d;
    std::vector<std::string> reports;
    const size_t left_out = VisitDuplicateDesignatorPairs(
        list, c.limit, c.byte_limit, [&](const std::string& designator) { reports.push_back(designator); });
    EXPECT_EQ(reports.size(), c.kept);
    EXPECT_EQ(left_out, c.left_out);
  }
}

// From 90 up to below 91 degrees gives 900; other angles are cut to whole degrees, and an angle
// out of range gives 0.
TEST(AngleTest, WholeDegreesAndQuarterTurn) {
  EXPECT_EQ(AngleNinetyAs900(90.0f), 900);
  EXPECT_EQ(AngleNinetyAs900(90.9f), 900);
  EXPECT_EQ(AngleNinetyAs900(89.9f), 89);
  EXPECT_EQ(AngleNinetyAs900(270.5f), 270);
  EXPECT_EQ(WholeDegrees(1e30f), 0);
}

}  // namespace
