// The record grid of an Eagle 4/5 binary board: 24-byte records from the
// start of the file, byte 0 the record type, numbers little-endian, lengths
// in 0.1 micrometre. The records are followed by the long-name table, which
// holds every text too long for its record field, in the order of the
// records that use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kEagleRecordSize = 24;

// Record types the reader acts on.
enum EagleRecordType : uint8_t {
  kEagleHeader = 0x10,
  kEagleLayer = 0x13,  // also the first byte of the long-name table
  kEagleWireLike14 = 0x14,
  kEagleSchematic = 0x1A,
  kEagleEndOfLayers = 0x1B,
  kEagleSignal = 0x1C,
  kEagleLibrary = 0x19,
  kEaglePackage = 0x1E,
  kEagleWireOld = 0x20,
  kEaglePolygon = 0x21,
  kEagleWire = 0x22,
  kEagleArc = 0x24,
  kEagleCircle = 0x25,
  kEagleRectangle = 0x26,
  kEagleHole = 0x28,
  kEaglePad = 0x2A,
  kEagleSmd = 0x2B,
  kEagleElement = 0x2E,
  kEagleElementText = 0x2F,
  kEaglePartPosition = 0x30,
  kEagleText = 0x31,
  kEagleNameText = 0x34,
  kEagleValueText = 0x35,
  kEaglePartFromLibrary = 0x38,
  kEagleWireLike39 = 0x39,
  kEagleContact = 0x3E,
};

// The first byte of a text field that holds no text but points into the
// long-name table.
constexpr uint8_t kEagleLongTextMark = 0x7F;

// One record; every access stays inside its 24 bytes.
class EagleRecord {
 public:
  explicit EagleRecord(std::string_view bytes) : bytes_(bytes) {}

  uint8_t Type() const { return Byte(0); }
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(Byte(at) | Byte(at + 1) << 8); }
  int32_t I32(size_t at) const {
    const uint32_t value = static_cast<uint32_t>(Byte(at)) | static_cast<uint32_t>(Byte(at + 1)) << 8 |
                           static_cast<uint32_t>(Byte(at + 2)) << 16 | static_cast<uint32_t>(Byte(at + 3)) << 24;
    return static_cast<int32_t>(value);
  }
  // A signed number in three bytes, lowest first.
  int32_t I24(size_t low, size_t middle, size_t high) const {
    const uint32_t value = static_cast<uint32_t>(Byte(low)) << 8 | static_cast<uint32_t>(Byte(middle)) << 16 |
                           static_cast<uint32_t>(Byte(high)) << 24;
    return static_cast<int32_t>(value) / 256;
  }
  int32_t I24(size_t at) const { return I24(at, at + 1, at + 2); }
  // A coordinate or radius in mm.
  float Mm(size_t at) const { return ScaledMm(static_cast<float>(I32(at)), 0.0001L); }
  // A coordinate held in three bytes, in mm.
  float Mm24(size_t at) const { return ScaledMm(static_cast<float>(I24(at)), 0.0001L); }
  // A width stored as half its value, in mm.
  float HalfWidthMm(size_t at) const { return ScaledMm(static_cast<float>(I32(at)), 0.0002L); }
  // A pad drill, diameter or smd side stored as half its value, in mm.
  float HalfSizeMm(size_t at) const { return ScaledMm(static_cast<float>(U16(at)), 0.0002L); }
  // The text at `at`, at most `width` bytes, up to its first NUL.
  std::string Text(size_t at, size_t width) const;
  bool IsLongText(size_t at) const { return Byte(at) == kEagleLongTextMark; }

 private:
  static float ScaledMm(float value, long double factor) { return static_cast<float>(value * factor); }
  std::string_view bytes_;
};

// An arc drawn as a wire record (Eagle 4 and 5 mark it with 0x81 in byte
// 23), in mm: from its first end to its second, turning `sweep` degrees
// (counter-clockwise when positive). Its ends are three-byte numbers at 4,
// 8, 12 and 16; the fourth bytes of those fields (7, 11 and 15) hold one
// coordinate of its centre, x where its chord is strictly nearer upright
// than level and y otherwise, a chord at exactly 45 degrees too (the other
// lies on the chord's perpendicular bisector); bit 5 of byte 22 set, it
// turns counter-clockwise. (Eagle's rounded corners, 0x78 to 0x7B in byte
// 23, are quarter circles between full four-byte ends, read as the lines
// between them.)
struct EagleArcWire {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double sweep = 0;  // no number when the ends give no circle
};
constexpr uint8_t kEagleArcWireMark = 0x81;
bool IsEagleArcWire(const EagleRecord& record);
EagleArcWire ReadEagleArcWire(const EagleRecord& record);

// Record texts are Latin-1: they become UTF-8, and control bytes (and DEL)
// blanks, so no name carries a byte that would end a field or a line.
std::string EagleText(std::string_view bytes);

// Where the long-name table starts and the records end, and whether the
// file holds what its header and its table's head count.
struct EagleLayout {
  size_t records = 0;  // complete records before the table (or the file's end)
  size_t end_of_layers = 0;  // record number of the end-of-layers record
  bool has_end_of_layers = false;
  bool has_table = false;
  size_t table_start = 0;  // byte offset of the table's first chunk
  size_t header_count = 0;  // the records the header counts (0: none)
  // The first record the header counts of type 0 (0: none); the records end
  // there, as in a file cut there.
  size_t blank_record = 0;
  // Where the records and the table end: the file's size, or the start of
  // its blank record.
  size_t ends_at = 0;
  // The file ends before the records its header counts, or inside the
  // long-name table after them, or its records end in a blank one.
  bool cut_off = false;
  // The header counts more records than the file holds, although the
  // long-name table stands before their end: the count is wrong.
  bool header_overcounts = false;
  // The records that a library's or package's count may reach: when the
  // file is cut off, those the header counts.
  size_t counted_records = 0;
};
EagleLayout FindEagleLayout(std::string_view bytes);

// Every long text of the file, given to the record fields that refer to
// it. The table lists them in record order; within a record an element
// text's value comes before its name and a package's name before its
// description.
class EagleLongNames {
 public:
  EagleLongNames(std::string_view bytes, const EagleLayout& layout);

  // The long text of a field whose first byte is the mark; empty when the
  // table holds no text for it.
  std::string For(size_t record, size_t field) const;
  // The first long-text field whose text is empty or not in the table at
  // all: where that text should start (npos when every field has its text),
  // and the record of the field. No long name is empty: a table that gives
  // one is damaged (zero-filled) or cut short.
  size_t MissingAt() const { return missing_at_; }
  size_t MissingRecord() const { return missing_record_; }

 private:
  struct Entry {
    size_t record;
    size_t field;
    std::string text;
  };
  std::vector<Entry> entries_;  // in record order
  size_t missing_at_ = std::string_view::npos;
  size_t missing_record_ = 0;
};
