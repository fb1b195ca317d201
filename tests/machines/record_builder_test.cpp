#include "machines/record_builder.h"

#include <gtest/gtest.h>

#include "hex_golden.h"

namespace {

TEST(RecordBuilder, RecordFields) {
  RecordBuilder record;
  record.Byte(0x1FF).LittleEndian16(0x1234).BigEndian16(0x1234).LittleEndian32(0xA1B2C3D4).BigEndian32(0xA1B2C3D4);
  record.LowBytes(0x00ABCDEF, 3).NulPaddedText("ABCD", 4).NulPaddedText("AB", 4).BlankPaddedText("ABCDEF", 4);
  record.BlankPaddedText("A", 3).Fill(0x7F, 2).Constant("00 ×2; D6 01").Float32(12.5f).Float32(-0.0f);
  EXPECT_EQ(record.Data(), ParseHexGolden(R"(
      FF                       # the low byte only
      34 12   12 34            # 16-bit LE, BE
      D4 C3 B2 A1   A1 B2 C3 D4
      EF CD AB                 # three low bytes
      41 42 43 44              # a text of exactly its width: no 00
      41 42 00*2
      41 42 43 44              # cut at its width
      41 20*2
      7F*2
      00 00 D6 01
      00 00 48 41   00 00 00 80  # floats, least significant byte first
  )"));
}

TEST(RecordBuilder, ConstantRowNotation) {
  struct Case {
    const char* notation;
    const char* hex;
  };
  const Case cases[] = {
      {"00 ×6; D6 01", "00*6 D6 01"}, {"7F ×14", "7F*14"}, {"7F×3", "7F*3"},
      {"20*2;0a", "20 20 0A"},         {"", ""},
      // A text between double quotes is its characters, blanks and ";" included.
      {"05 \"SM471\" 00", "05 53 4D 34 37 31 00"}, {"\"a; b\"", "61 3B 20 62"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConstantRow(c.notation), ParseHexGolden(c.hex)) << c.notation;
  std::string bytes;
  for (const char* bad : {"0G", "×3", "123", "00 ×", "00 ×0", "\"open", "\"x\" ×2"}) EXPECT_FALSE(ParseConstantRow(bad, bytes)) << bad;
}

}  // namespace
