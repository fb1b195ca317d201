#include "readers/scan_eagle/eagle_binary_records.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The table's head: a 4-byte mark and the 4-byte length of its texts.
constexpr size_t kTableHead = 8;

// The text fields that may hold a long-text mark, by record type, in the
// order their texts stand in the table.
struct LongTextFields {
  uint8_t type;
  std::array<size_t, 2> fields;
  size_t count;
};

constexpr LongTextFields kLongTextFields[] = {
    {kEagleLayer, {15, 0}, 1},
    {kEagleLibrary, {16, 0}, 1},
    {kEaglePackage, {18, 13}, 2},  // name, then description
    {kEagleSignal, {16, 0}, 1},
    {kEagleElementText, {10, 2}, 2},  // value, then designator
    {kEagleText, {18, 0}, 1},
    {kEaglePad, {19, 0}, 1},
    {kEagleSmd, {19, 0}, 1},
};

const LongTextFields* FieldsOf(uint8_t type) {
  for (const LongTextFields& fields : kLongTextFields)
    if (fields.type == type) return &fields;
  return nullptr;
}

// The table's texts: after a 4-byte mark and a 4-byte length, NUL-ended
// texts up to that length (or the end of the file), and the byte where a
// further text would start.
struct TableTexts {
  std::vector<std::string_view> texts;
  size_t next_at = 0;
};

TableTexts ReadTableTexts(std::string_view bytes, size_t table_start) {
  TableTexts table;
  table.next_at = std::min(table_start + kTableHead, bytes.size());
  if (table_start + kTableHead > bytes.size()) return table;
  const EagleRecord head(bytes.substr(table_start, kTableHead));
  const int32_t length = head.I32(4);
  std::string_view area = bytes.substr(table_start + kTableHead);
  if (length >= 0 && static_cast<size_t>(length) < area.size()) area = area.substr(0, static_cast<size_t>(length));
  while (!area.empty()) {
    const size_t end = area.find('\0');
    if (end == std::string_view::npos) {
      table.texts.push_back(area);
      area.remove_prefix(area.size());
      break;
    }
    table.texts.push_back(area.substr(0, end));
    area.remove_prefix(end + 1);
  }
  table.next_at = static_cast<size_t>(area.data() - bytes.data());
  return table;
}

// The records up to the long-name table, and where it starts.
EagleLayout FindRecordsAndTable(std::string_view bytes) {
  EagleLayout layout;
  const size_t chunks = bytes.size() / kEagleRecordSize;
  layout.records = chunks;
  auto type_at = [&](size_t chunk) { return static_cast<uint8_t>(bytes[chunk * kEagleRecordSize]); };
  for (size_t i = 1; i < chunks; ++i) {
    if (type_at(i) != kEagleEndOfLayers) continue;
    layout.has_end_of_layers = true;
    layout.end_of_layers = i;
    break;
  }
  if (!layout.has_end_of_layers) return layout;
  // The table may be shorter than a record: its first chunk is looked for
  // up to the file's last byte.
  const size_t chunk_starts = (bytes.size() + kEagleRecordSize - 1) / kEagleRecordSize;
  for (size_t i = layout.end_of_layers + 1; i < chunk_starts; ++i) {
    if (type_at(i) != kEagleLayer) continue;
    layout.has_table = true;
    layout.table_start = i * kEagleRecordSize;
    layout.records = i;
    break;
  }
  return layout;
}

size_t HeaderCount(std::string_view bytes) {
  if (bytes.size() < kEagleRecordSize) return 0;
  const int32_t count = EagleRecord(bytes.substr(0, kEagleRecordSize)).I32(4);
  return count > 0 ? static_cast<size_t>(count) : 0;
}

// A table found before the counted end means a wrong count, not a short
// file; a table at the counted end must hold the texts its head counts.
bool IsCutOff(std::string_view bytes, const EagleLayout& layout) {
  if (bytes.size() < kEagleRecordSize) return true;
  const size_t counted_end = layout.header_count * kEagleRecordSize;
  if (!layout.has_table) return bytes.size() <= counted_end;
  if (layout.table_start != counted_end) return false;
  if (bytes.size() < counted_end + kTableHead) return true;
  const int32_t length = EagleRecord(bytes.substr(counted_end, kTableHead)).I32(4);
  return length > 0 && bytes.size() - counted_end - kTableHead < static_cast<size_t>(length);
}

// The first record the header counts whose type byte is 0: no record has
// that type, and a file whose tail was overwritten with zeros (a copy or a
// disk that failed) has lost its records from there. 0 when there is none.
// (Zeros after the counted records belong to the long-name table.)
size_t FirstBlankRecord(std::string_view bytes, const EagleLayout& layout, size_t header_count) {
  const size_t counted = std::min(layout.records, header_count);
  for (size_t i = 1; i < counted; ++i)
    if (bytes[i * kEagleRecordSize] == '\0') return i;
  return 0;
}

}  // namespace

bool IsEagleArcWire(const EagleRecord& record) { return record.Byte(23) == kEagleArcWireMark; }

EagleArcWire ReadEagleArcWire(const EagleRecord& record) {
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  // In the file's units (0.1 micrometre), exact in double precision.
  const double x1 = record.I24(4), y1 = record.I24(8), x2 = record.I24(12), y2 = record.I24(16);
  double cx = record.I24(7, 11, 15), cy = cx;
  // Which coordinate the fourth bytes hold, counted on the Eagle 4 boards
  // (the three DuinoMite boards, Eagle 4.16) over all 717 of their
  // wire-arcs (0x81 in byte 23): x on the 356 whose chord is nearer
  // upright, y on the 336 nearer level and on the 25 at exactly 45 degrees
  // (11 distinct records, as the boards share packages). Read as x, those
  // 25 would be near-full circles or arcs of 1 to 3 degrees; as y they are
  // arcs of 8 to 90 degrees.
  if (std::fabs(y2 - y1) > std::fabs(x2 - x1)) {
    cy = ((x1 - cx) * (x1 - cx) - (x2 - cx) * (x2 - cx) + y1 * y1 - y2 * y2) / (2 * (y1 - y2));
  } else {
    cx = ((y1 - cy) * (y1 - cy) - (y2 - cy) * (y2 - cy) + x1 * x1 - x2 * x2) / (2 * (x1 - x2));
  }
  const double begin = std::atan2(y1 - cy, x1 - cx) / kDegree, end = std::atan2(y2 - cy, x2 - cx) / kDegree;
  EagleArcWire arc;
  arc.x1 = record.Mm24(4);
  arc.y1 = record.Mm24(8);
  arc.x2 = record.Mm24(12);
  arc.y2 = record.Mm24(16);
  const bool counter_clockwise = (record.Byte(22) & 0x20) != 0;
  arc.sweep = counter_clockwise ? std::fmod(end - begin + 720, 360) : -std::fmod(begin - end + 720, 360);
  return arc;
}

std::string EagleRecord::Text(size_t at, size_t width) const {
  if (at >= bytes_.size()) return {};
  std::string_view field = bytes_.substr(at, width);
  return EagleText(field.substr(0, field.find('\0')));
}

std::string EagleText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) {
      text += ' ';
    } else if (byte < 0x80) {
      text += ch;
    } else {
      text += static_cast<char>(0xC0 | byte >> 6);
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

EagleLayout FindEagleLayout(std::string_view bytes) {
  const EagleLayout whole = FindRecordsAndTable(bytes);
  const size_t header_count = HeaderCount(bytes);
  const size_t blank = FirstBlankRecord(bytes, whole, header_count);
  // From a blank record on the file reads as one cut there.
  const std::string_view records = blank ? bytes.substr(0, blank * kEagleRecordSize) : bytes;
  EagleLayout layout = blank ? FindRecordsAndTable(records) : whole;
  layout.blank_record = blank;
  layout.ends_at = records.size();
  layout.header_count = header_count;
  layout.cut_off = blank || IsCutOff(bytes, layout);
  const size_t counted_end = layout.header_count * kEagleRecordSize;
  layout.header_overcounts = layout.has_table && layout.table_start < counted_end && bytes.size() < counted_end;
  layout.counted_records = layout.cut_off ? std::max(layout.records, layout.header_count) : layout.records;
  return layout;
}

EagleLongNames::EagleLongNames(std::string_view bytes, const EagleLayout& layout) {
  TableTexts table;
  if (layout.has_table) {
    table = ReadTableTexts(bytes, layout.table_start);
  } else {
    // Where the table would start: after the records the header counts.
    table.next_at = (layout.header_count ? layout.header_count : layout.records) * kEagleRecordSize;
  }
  size_t next = 0;
  for (size_t i = 0; i < layout.records; ++i) {
    const EagleRecord record(bytes.substr(i * kEagleRecordSize, kEagleRecordSize));
    const LongTextFields* fields = FieldsOf(record.Type());
    if (!fields) continue;
    for (size_t f = 0; f < fields->count; ++f) {
      const size_t field = fields->fields[f];
      if (!record.IsLongText(field)) continue;
      const bool held = next < table.texts.size();
      const std::string_view text = held ? table.texts[next++] : std::string_view();
      if (text.empty() && missing_at_ == std::string_view::npos) {
        missing_record_ = i;
        missing_at_ = held ? static_cast<size_t>(text.data() - bytes.data()) : table.next_at;
      }
      entries_.push_back({i, field, EagleText(text)});
    }
  }
}

std::string EagleLongNames::For(size_t record, size_t field) const {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), record,
                             [](const Entry& entry, size_t wanted) { return entry.record < wanted; });
  for (; at != entries_.end() && at->record == record; ++at)
    if (at->field == field) return at->text;
  return {};
}
