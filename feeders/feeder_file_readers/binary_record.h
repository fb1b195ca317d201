// Little-endian fields of a fixed-length record, read without ever leaving
// the record: a field that does not fit reads as 0 or as an empty text.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class BinaryRecord {
 public:
  explicit BinaryRecord(std::string_view bytes) : bytes_(bytes) {}

  size_t Size() const { return bytes_.size(); }
  bool Holds(size_t offset, size_t width) const { return offset <= bytes_.size() && width <= bytes_.size() - offset; }

  uint8_t Byte(size_t offset) const { return Holds(offset, 1) ? static_cast<uint8_t>(bytes_[offset]) : 0; }
  int Int8(size_t offset) const { return static_cast<int8_t>(Byte(offset)); }
  unsigned Uint16(size_t offset) const { return Holds(offset, 2) ? Byte(offset) | (Byte(offset + 1) << 8) : 0; }
  int Int16(size_t offset) const { return static_cast<int16_t>(Uint16(offset)); }
  float Float32(size_t offset) const {
    if (!Holds(offset, 4)) return 0;
    const uint32_t bits = Byte(offset) | (Byte(offset + 1) << 8) | (Byte(offset + 2) << 16) |
                          (static_cast<uint32_t>(Byte(offset + 3)) << 24);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The bytes from offset up to the first zero byte or the record's end.
  std::string Text(size_t offset) const {
    if (offset >= bytes_.size()) return {};
    const std::string_view rest = bytes_.substr(offset);
    return std::string(rest.substr(0, rest.find('\0')));
  }
  std::string_view Bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};
