/*
 * Checks that SaturatedCast turns a double into a narrower integer type by dropping the fraction
 * toward zero and clamping any value outside the target's range to its nearest limit.
 */
#include "model/saturating_cast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(SaturatingCast, ClampsInsteadOfOverflowing) {
  EXPECT_EQ(SaturatedCast<int32_t>(12.9), 12);
  EXPECT_EQ(SaturatedCast<int32_t>(-12.9), -12);
  EXPECT_EQ(SaturatedCast<int32_t>(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SaturatedCast<int32_t>(-1e12), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(SaturatedCast<int32_t>(2147483647.0), 2147483647);
  EXPECT_EQ(SaturatedCast<int16_t>(40000.0), 32767);
  EXPECT_EQ(SaturatedCast<uint16_t>(-5.0), 0);
  EXPECT_EQ(SaturatedCast<uint16_t>(70000.0), 65535);
  // NaN is neither too large nor too small, so it reads as 0, while infinity clamps like any other
  // value that is too large.
  EXPECT_EQ(SaturatedCast<int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(SaturatedCast<int64_t>(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
}

}  // namespace
