// Fixed-length records of the binary machine programs, built in memory and
// written whole. Every encoding the formats use is one call, so a writer
// reads as its record table: field after field, in offset order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class OutputFile;

// A value a row names in braces, by the expression the format table gives
// it ("C + 2932").
struct SlotValue {
  std::string_view name;
  int64_t value;
};
// Told of a value that its slot cannot hold; the slot gets its low bytes.
using TooWideReport = std::function<void(std::string_view name, int64_t value, int bytes)>;

// Whether the value fits n low bytes: 0 to 2^(8n) - 1 for one to three
// bytes; for four, any 32-bit value, signed or unsigned.
bool FitsLowBytes(int64_t value, int bytes);

class RecordBuilder {
 public:
  RecordBuilder& Byte(uint32_t value);  // the low 8 bits
  RecordBuilder& LittleEndian16(uint32_t value);
  RecordBuilder& LittleEndian32(uint32_t value);
  RecordBuilder& BigEndian16(uint32_t value);
  RecordBuilder& BigEndian32(uint32_t value);
  // The n (1 to 4) least significant bytes of the value, least significant
  // first.
  RecordBuilder& LowBytes(uint32_t value, int n);
  // The text's bytes, then 00 up to the width; a text of the width or longer
  // fills the field with its first `width` bytes and no 00.
  RecordBuilder& NulPaddedText(std::string_view text, int width);
  // A text laid over a field's template bytes: the text and one 00, the
  // template's own bytes after them; a text of the template's width or
  // longer fills the field with its first bytes and no 00.
  RecordBuilder& TextOverTemplate(std::string_view text, std::string_view field_template);
  // The text's bytes, then blanks up to the width; a longer text is cut.
  RecordBuilder& BlankPaddedText(std::string_view text, int width);
  // A count or number in its n (1 to 4) low bytes, as LowBytes; one that
  // does not fit them is told to `too_wide` first.
  RecordBuilder& LowBytesOf(int64_t value, int n, std::string_view name, const TooWideReport& too_wide);
  // A single-precision float, its four bytes least significant first.
  RecordBuilder& Float32(float value);
  RecordBuilder& Fill(uint8_t byte, int count);
  // Constant bytes as the format tables write them (see ConstantRow).
  RecordBuilder& Constant(std::string_view notation);
  RecordBuilder& Bytes(std::string_view bytes);
  // A row with named values among its constant bytes, as the format tables
  // write it: "00 00; {C:3}; 00; {28204 + 103 × C}" puts the value named
  // "C" as its 3 low bytes and the next one as 32-bit LE (":1" to ":4"
  // choose the bytes); a slot of decimal digits ("{2524}") is that number.
  // A value too wide for its slot goes to `too_wide`. Any other name that
  // `values` does not hold writes nothing (the tests hold the rows right).
  RecordBuilder& Row(std::string_view notation, std::span<const SlotValue> values, const TooWideReport& too_wide = {});

  const std::string& Data() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }
  void WriteTo(OutputFile& out) const;

 private:
  std::string bytes_;
};

// The bytes of a constant row in the tables' notation: hexadecimal bytes
// separated by blanks, groups by ";", and a byte followed by "×n" (or "*n")
// repeated n times in all: "00 ×6; D6 01" is six 00 then D6 01, "7F ×14"
// fourteen 7F; a text between double quotes stands for its characters
// (no terminator), so a class name reads as the table prints it. False, with `bytes` holding what came before, at the first
// token that is not a byte or a repeat.
bool ParseConstantRow(std::string_view notation, std::string& bytes);
// The same for a notation written in the code, which the tests hold right.
std::string ConstantRow(std::string_view notation);
