/*
 * Builds binary records by appending to one byte string. Every RecordBuilder method adds bytes at
 * the end and returns the builder for chaining, and WriteTo hands the finished bytes to an
 * OutputFile. Constant runs are written in a text notation of two-digit hex bytes, repeats such as
 * "00*6" and quoted raw text, which ParseConstantRow parses. Row extends that notation with {name}
 * or {name:n} slots filled from SlotValue entries. A value too wide for its field is reported to
 * the TooWideReport callback when one is given, and its low bytes are still written.
 */
#include "machines/record_builder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "model/text_file.h"
#include "outputs/machine_integers.h"

RecordBuilder& RecordBuilder::Byte(uint32_t value) {
  bytes_ += static_cast<char>(value & 0xFF);
  return *this;
}

RecordBuilder& RecordBuilder::LittleEndian16(uint32_t value) {
  AppendLittleEndian16(bytes_, static_cast<uint16_t>(value & 0xFFFF));
  return *this;
}

RecordBuilder& RecordBuilder::LittleEndian32(uint32_t value) {
  AppendLittleEndian32(bytes_, value);
  return *this;
}

RecordBuilder& RecordBuilder::BigEndian16(uint32_t value) {
  AppendBigEndian16(bytes_, static_cast<uint16_t>(value & 0xFFFF));
  return *this;
}

RecordBuilder& RecordBuilder::BigEndian32(uint32_t value) {
  AppendBigEndian32(bytes_, value);
  return *this;
}

RecordBuilder& RecordBuilder::LowBytes(uint32_t value, int n) {
  // Writes low byte first, with n clamped to 0..4; 0x12345678 with n = 2 gives 78 then 56.
  for (int i = 0; i < std::clamp(n, 0, 4); ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
  return *this;
}

RecordBuilder& RecordBuilder::LowBytesOf(int64_t value, int n, std::string_view name, const TooWideReport& too_wide) {
  // A value that does not fit is reported and then truncated anyway; -1 with n = 1 is reported and
  // written as FF.
  if (!FitsLowBytes(value, n) && too_wide) too_wide(name, value, n);
  return LowBytes(static_cast<uint32_t>(value & 0xFFFFFFFF), n);
}

RecordBuilder& RecordBuilder::NulPaddedText(std::string_view text, int width) {
  // A width of zero or less writes nothing. Longer text is cut, and shorter text is NUL-padded:
  // "AB" at width 4 gives A, B and two NULs.
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  const size_t kept = std::min(text.size(), w);
  bytes_.append(text.data(), kept);
  bytes_.append(w - kept, '\0');
  return *this;
}

RecordBuilder& RecordBuilder::TextOverTemplate(std::string_view text, std::string_view field_template) {
  // The output always matches the template's length. With an 8-byte template and a 3-character
  // text, the result is 3 text bytes, one NUL, then template bytes 4 to 7. Text as long as the
  // template gets no NUL.
  const size_t kept = std::min(text.size(), field_template.size());
  bytes_.append(text.data(), kept);
  if (kept < field_template.size()) {
    bytes_ += '\0';
    bytes_.append(field_template.substr(kept + 1));
  }
  return *this;
}

RecordBuilder& RecordBuilder::BlankPaddedText(std::string_view text, int width) {
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  const size_t kept = std::min(text.size(), w);
  bytes_.append(text.data(), kept);
  bytes_.append(w - kept, ' ');
  return *this;
}

// Writes the float's raw bit pattern, low byte first.
RecordBuilder& RecordBuilder::Float32(float value) { return LittleEndian32(std::bit_cast<uint32_t>(value)); }

RecordBuilder& RecordBuilder::Fill(uint8_t byte, int count) {
  if (count > 0) bytes_.append(static_cast<size_t>(count), static_cast<char>(byte));
  return *this;
}

RecordBuilder& RecordBuilder::Constant(std::string_view notation) { return Bytes(ConstantRow(notation)); }

RecordBuilder& RecordBuilder::Bytes(std::string_view bytes) {
  bytes_.append(bytes.data(), bytes.size());
  return *this;
}

void RecordBuilder::WriteTo(OutputFile& out) const { out.WriteBytes(bytes_.data(), bytes_.size()); }

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A whole count of decimal digits, at most a file section's worth.
bool ParseCount(std::string_view digits, int& count) {
  // Allowing at most six digits keeps the count at or below 999999, so the int cannot overflow.
  if (digits.empty() || digits.size() > 6) return false;
  count = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    count = count * 10 + (c - '0');
  }
  return true;
}

// "×" in UTF-8, or "*": the repeat sign.
size_t RepeatSignLength(std::string_view token) {
  if (token.starts_with("\xC3\x97")) return 2;
  if (token.starts_with("*")) return 1;
  return 0;
}

}  // namespace

// Fails on an unclosed quote, a token that is not exactly two hex digits, or a bad repeat. It
// returns false, leaving the bytes parsed so far in place.
bool ParseConstantRow(std::string_view notation, std::string& bytes) {
  bytes.clear();
  size_t pos = 0;
  bool have_byte = false;
  while (pos < notation.size()) {
    const char c = notation[pos];
    if (c == ' ' || c == '\t' || c == ';' || c == ',') {
      ++pos;
      continue;
    }
    if (c == '"') {
      const size_t close = notation.find('"', pos + 1);
      if (close == std::string_view::npos) return false;
      bytes.append(notation.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      // Quoted text is not a byte that can be repeated, so a repeat written straight after it
      // fails.
      have_byte = false;
      continue;
    }
    size_t end = notation.find_first_of(" \t;,", pos);
    if (end == std::string_view::npos) end = notation.size();
    std::string_view token = notation.substr(pos, end - pos);
    pos = end;
    // A repeat written against its byte ("00×6", "00*6") is split off first.
    std::string_view repeat;
    // Because have_byte carries across tokens, a lone "*6" after "00" repeats the previous byte
    // just as "00*6" does.
    for (size_t i = 0; i < token.size(); ++i) {
      if (RepeatSignLength(token.substr(i)) > 0) {
        repeat = token.substr(i);
        token = token.substr(0, i);
        break;
      }
    }
    if (!token.empty()) {
      if (token.size() != 2 || HexValue(token[0]) < 0 || HexValue(token[1]) < 0) return false;
      bytes += static_cast<char>(HexValue(token[0]) * 16 + HexValue(token[1]));
      have_byte = true;
    }
    if (!repeat.empty()) {
      int count = 0;
      if (!have_byte || !ParseCount(repeat.substr(RepeatSignLength(repeat)), count) || count < 1) return false;
      // The count is the total number of copies, so "00*6" yields six zero bytes, not seven.
      bytes.append(static_cast<size_t>(count - 1), bytes.back());
    }
  }
  return true;
}

std::string ConstantRow(std::string_view notation) {
  std::string bytes;
  // The parse result is ignored; malformed notation yields the bytes parsed before the error.
  ParseConstantRow(notation, bytes);
  return bytes;
}

bool FitsLowBytes(int64_t value, int bytes) {
  // Four or more bytes accept anything from signed 32-bit minimum to unsigned 32-bit maximum.
  // Fewer bytes need 0 to 2^(8n) - 1, for example 0 to 255 for one byte and only 0 for n of zero
  // or less.
  if (bytes >= 4) return value >= INT32_MIN && value <= static_cast<int64_t>(UINT32_MAX);
  return value >= 0 && value < (int64_t{1} << (8 * std::max(bytes, 0)));
}

RecordBuilder& RecordBuilder::Row(std::string_view notation, std::span<const SlotValue> values,
                                  const TooWideReport& too_wide) {
  while (!notation.empty()) {
    const size_t open = notation.find('{');
    // With no brace left, the whole remainder is emitted as constant bytes.
    Constant(notation.substr(0, open));
    if (open == std::string_view::npos) break;
    const size_t close = notation.find('}', open);
    // An unclosed brace ends the row, and everything from the brace onward is dropped.
    if (close == std::string_view::npos) break;
    std::string_view slot = notation.substr(open + 1, close - open - 1);
    notation.remove_prefix(close + 1);
    int bytes = 4;
    // Only a final ":1" to ":4" sets the width, as in "{used:1}"; any other suffix stays part of
    // the name, with width 4.
    if (const size_t colon = slot.rfind(':'); colon != std::string_view::npos && colon + 2 == slot.size() &&
                                               slot[colon + 1] >= '1' && slot[colon + 1] <= '4') {
      bytes = slot[colon + 1] - '0';
      slot = slot.substr(0, colon);
    }
    std::optional<SlotValue> found;
    // The first SlotValue with a matching name wins.
    for (const SlotValue& value : values)
      if (!found && value.name == slot) found = value;
    int literal = 0;
    // A slot written as plain digits, such as "{12}", supplies its own value.
    if (!found && ParseCount(slot, literal)) found = SlotValue{slot, literal};
    // An unknown slot name emits nothing and parsing continues after it.
    if (!found) continue;
    if (!FitsLowBytes(found->value, bytes) && too_wide) too_wide(found->name, found->value, bytes);
    LowBytes(static_cast<uint32_t>(found->value & 0xFFFFFFFF), bytes);
  }
  return *this;
}

