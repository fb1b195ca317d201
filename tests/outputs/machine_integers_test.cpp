/*
 * Checks the cut from millimetres to whole units and the little- and big-endian integer appenders.
 */
#include "outputs/machine_integers.h"

#include <gtest/gtest.h>

namespace {

TEST(MachineIntegers, WholeUnitsAreCutFromTheFloatsExactValue) {
  // 12.7f lies just below 12.7, so 12699; too large gives INT32_MAX.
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
