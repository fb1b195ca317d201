#include "outputs/machine_integers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(MachineIntegers, SaturatedCastClampsInsteadOfOverflowing) {
  EXPECT_EQ(SaturatedCast<int32_t>(12.9), 12);
  EXPECT_EQ(SaturatedCast<int32_t>(-12.9), -12);
  EXPECT_EQ(SaturatedCast<int32_t>(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(SaturatedCast<int32_t>(-1e12), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(SaturatedCast<int32_t>(2147483647.0), 2147483647);
  EXPECT_EQ(SaturatedCast<int16_t>(40000.0), 32767);
  EXPECT_EQ(SaturatedCast<uint16_t>(-5.0), 0);
  EXPECT_EQ(SaturatedCast<uint16_t>(70000.0), 65535);
  EXPECT_EQ(SaturatedCast<int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(SaturatedCast<int64_t>(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
}

TEST(MachineIntegers, WholeUnitsAreCutFromTheFloatsExactValue) {
  EXPECT_EQ(MmToWholeUnits(12.7f, 1000.0), 12699);
  EXPECT_EQ(MmToWholeUnits(1e30, 1000.0), INT32_MAX);
}

TEST(MachineIntegers, ByteOrders) {
  std::string record;
  AppendLittleEndian16(record, 0x1234);
  AppendLittleEndian32(record, 0xA1B2C3D4);
  AppendBigEndian16(record, 0x1234);
  AppendBigEndian32(record, 0xA1B2C3D4);
  EXPECT_EQ(record, std::string("\x34\x12\xD4\xC3\xB2\xA1\x12\x34\xA1\xB2\xC3\xD4", 12));
}

}  // namespace
