/*
 * Checks RecordBuilder, whose chained calls append fields to one byte string read back through
 * Data(), against expected bytes written in the notation ParseHexGolden reads. Covered are
 * integers in both byte orders, padded and cut texts, floats, the ConstantRow notation, rows with
 * named values, and the TooWideReport callback.
 */
#include "machines/record_builder.h"

#include <gtest/gtest.h>

#include "hex_golden.h"

namespace {

TEST(RecordBuilder, RecordFields) {
  RecordBuilder record;
  // Byte keeps only the low eight bits, so 0x1FF is written as FF.
  record.Byte(0x1FF).LittleEndian16(0x1234).BigEndian16(0x1234).LittleEndian32(0xA1B2C3D4).BigEndian32(0xA1B2C3D4);
  // A text of exactly its width gets no 00 terminator; a longer one is cut to its width.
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

// A text over a field's own bytes keeps the template after its 00; one of
// the field's width or longer fills it. Counts too wide for their bytes are
// reported and keep their low bytes.
TEST(RecordBuilder, TextOverTemplateAndReportedCounts) {
  const std::string field = ConstantRow("\"DM74LS245WM[SO-G\"");
  EXPECT_EQ(RecordBuilder().TextOverTemplate("10K", field).Data(),
            ParseHexGolden("31 30 4B 00 4C 53 32 34 35 57 4D 5B 53 4F 2D 47"));
  // An empty text writes just the 00 and keeps the template's other fifteen bytes.
  EXPECT_EQ(RecordBuilder().TextOverTemplate("", field).Data(), std::string(1, '\0') + field.substr(1));
  EXPECT_EQ(RecordBuilder().TextOverTemplate(std::string(20, 'X'), field).Data(), std::string(16, 'X'));
  std::vector<std::string> too_wide;
  const TooWideReport report = [&](std::string_view name, int64_t value, int bytes) {
    too_wide.push_back(std::string(name) + "=" + std::to_string(value) + "/" + std::to_string(bytes));
  };
  RecordBuilder counts;
  // Values keep their low bytes either way: 300 is 0x12C, so one byte holds 2C and the value is
  // reported; 70000 is 0x011170 and fits three bytes.
  counts.LowBytesOf(255, 1, "a", report).LowBytesOf(300, 1, "b", report).LowBytesOf(70000, 3, "c", report);
  EXPECT_EQ(counts.Data(), ParseHexGolden("FF 2C 70 11 01"));
  EXPECT_EQ(too_wide, std::vector<std::string>{"b=300/1"});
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
  // Rejected: a non-hex digit, a repeat with no byte, a three-digit byte, a missing, zero or
  // over-large count, an unclosed quote, and a repeated quoted text.
  for (const char* bad : {"0G", "×3", "123", "00 ×", "00 ×0", "00 ×1234567", "\"open", "\"x\" ×2"})
    EXPECT_FALSE(ParseConstantRow(bad, bytes)) << bad;
  EXPECT_EQ(ConstantRow("00 ×25696").size(), 25696u);
}

// Named values among constant bytes: whole words, low bytes, literals, and
// a report for a value its slot cannot hold.
TEST(RecordBuilder, RowsWithNamedValues) {
  const SlotValue values[] = {{"C", 3}, {"28204 + 103 × C", 28513}, {"X", -32500}, {"614 × F", 65698}};
  std::vector<std::string> too_wide;
  const TooWideReport report = [&](std::string_view name, int64_t value, int bytes) {
    too_wide.push_back(std::string(name) + "=" + std::to_string(value) + "/" + std::to_string(bytes));
  };
  // A slot without a width is a 4-byte little-endian word: 28204 + 103 × 3 = 28513 = 0x6F61, and
  // -32500 becomes 0C 81 FF FF.
  EXPECT_EQ(RecordBuilder().Row("00 00; {C:3}; 00; {28204 + 103 × C}; {X}; {2524}", values, report).Data(),
            ParseHexGolden("00 00 03 00 00 00 61 6F 00 00 0C 81 FF FF DC 09 00 00"));
  EXPECT_TRUE(too_wide.empty());
  // 65698 is 0x100A2, so two bytes keep A2 00 and report it, while three bytes hold A2 00 01.
  EXPECT_EQ(RecordBuilder().Row("{614 × F:2} 00 00; {614 × F:3}", values, report).Data(),
            ParseHexGolden("A2 00 00 00 A2 00 01"));
  EXPECT_EQ(too_wide, std::vector<std::string>{"614 × F=65698/2"});
  // A name missing from the values writes nothing.
  EXPECT_EQ(RecordBuilder().Row("01 {unknown} 02", values).Data(), ParseHexGolden("01 02"));
}

TEST(RecordBuilder, FitsLowBytes) {
  EXPECT_TRUE(FitsLowBytes(255, 1));
  EXPECT_FALSE(FitsLowBytes(256, 1));
  EXPECT_FALSE(FitsLowBytes(-1, 2));
  EXPECT_TRUE(FitsLowBytes(0xFFFFFF, 3));
  EXPECT_FALSE(FitsLowBytes(0x1000000, 3));
  // -1 fails in two bytes but passes in four, where it is the word FFFFFFFF.
  EXPECT_TRUE(FitsLowBytes(-1, 4));
  EXPECT_TRUE(FitsLowBytes(0xFFFFFFFF, 4));
  EXPECT_FALSE(FitsLowBytes(0x100000000, 4));
}

}  // namespace
