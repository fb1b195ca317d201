/*
 * Turns a run of fixed-length binary feeder records into rows of a 28-column grid.
 * ReadFeederSetupRecords sets up the grid with the header names and counts how many complete
 * records lie between start and the end of the bytes. It logs when that is fewer than the header's
 * count, then hands each record, wrapped in a BinaryRecord, to FillRow. FillRow reads every cell
 * through the offsets, scales and name tables of a FeederRecordLayout, so one routine serves every
 * layout; KP620RecordLayout builds one such layout.
 */
#include "feeders/feeder_file_readers/feeder_setup_records.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/form1.h"
#include "feeders/feeder_file_readers/binary_record.h"
#include "feeders/feeder_file_readers/reader_frame.h"
#include "model/c_format.h"

namespace {

// The order fixes the cell indexes FillRow writes: index 20 to 22 are the dimensions and 27,
// "Binary", the record's hex dump.
const std::vector<std::string> kHeaders = {
    "Feeder",    "No.Used", "Comment",   "Pattern",   "Type",   "Pack",    "TapeWidth",
    "FeedPitch", "Rotation", "Retry",    "PlaceStroke", "PickStoke", "PlOfsX", "PlOfsY",
    "XYSpeed",   "PickZDown", "PickZUp", "PlacZDown", "PlacZUp", "Nozzle", "DimX",
    "DimY",      "DimH",    "Algoritm",  "AcptX",     "AcptY",  "AcptH",   "Binary"};

// Used for the feed pitch of every layout; a code not listed here leaves the cell empty.
const CodeNames kPitchNames = {
    {0, "Stick"}, {2, "2 mm ( 2*1)"}, {4, "4 mm ( 4*1)"}, {12, "12 mm (12*1)"}, {16, "16 mm ( 8*2)"}};

// With no table, or a code the table lacks, the fallback is returned: code 5 in kPitchNames gives
// the fallback.
const char* CodeName(const CodeNames* names, int code, const char* fallback) {
  if (!names) return fallback;
  const auto it = names->find(code);
  return it == names->end() ? fallback : it->second;
}

// Base 2 without leading zeros; a negative byte shows its 32-bit pattern.
std::string BinaryDigits(int value) {
  // The unsigned cast makes the loop end for negative values too: -1 gives 32 ones, 5 gives "101";
  // each pass puts the lowest bit in front.
  uint32_t bits = static_cast<uint32_t>(value);
  if (bits == 0) return "0";
  std::string digits;
  for (; bits != 0; bits >>= 1) digits.insert(digits.begin(), static_cast<char>('0' + (bits & 1)));
  return digits;
}

// Two hex digits and a comma per byte, the last comma included, so the reserve of three per byte
// fits exactly.
std::string HexBytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 3);
  for (unsigned char byte : bytes) text += Format("%02X,", byte);
  return text;
}

// The precision comes in through "*": Scaled(1.5, 3) gives "1.500".
std::string Scaled(double value, int decimals) { return Format("%.*f", decimals, value); }

void FillRow(const BinaryRecord& r, const FeederRecordLayout& layout, std::vector<std::string>& cells) {
  // Every cell starts empty, so columns a layout lacks stay empty.
  cells.assign(kHeaders.size(), std::string());
  // The stored feeder number counts from 0: a byte of 0 shows as 1.
  cells[0] = Format("%i", r.Int8(55) + 1);
  cells[1] = Format("%i", layout.used_is_16bit ? r.Int16(58) : r.Int8(58));
  cells[2] = r.Text(0);
  cells[3] = r.Text(static_cast<size_t>(layout.pattern_offset));
  cells[4] = CodeName(layout.type_names, r.Int8(52), layout.type_default);
  if (layout.pack_offset >= 0) {
    const int pack = r.Int8(static_cast<size_t>(layout.pack_offset));
    // Only pack codes 0, 1 and 3 show "Tape"; any other leaves the cell empty.
    cells[5] = (pack == 0 || pack == 1 || pack == 3) ? "Tape" : "";
  }
  cells[6] = CodeName(layout.tape_names, r.Int8(static_cast<size_t>(layout.tape_offset)), "");
  cells[7] = CodeName(&kPitchNames, r.Int8(static_cast<size_t>(layout.pitch_offset)), "");
  // Rotation is counted in steps of 0.0125: a raw 7200 shows as 90.
  cells[8] = Format("%.15g", r.Int16(static_cast<size_t>(layout.rotation_offset)) * 0.0125);
  const size_t stroke = static_cast<size_t>(layout.stroke_offset);
  // The divisor is a double, so no integer division: raw 1234 over 1000 with 3 decimals gives
  // "1.234".
  cells[10] = Scaled(r.Int16(stroke) / layout.stroke_divisor, layout.stroke_decimals);
  cells[11] = Scaled(r.Int16(stroke + 2) / layout.stroke_divisor, layout.stroke_decimals);
  cells[19] = Format("%i", r.Int8(static_cast<size_t>(layout.nozzle_offset)) + 99);
  for (int i = 0; i < 3; ++i) {
    const size_t at = static_cast<size_t>(layout.dimension_offset + 4 * i);
    // Read unsigned, a raw value above 32767 stays positive instead of wrapping negative.
    const int raw = layout.dimensions_unsigned ? static_cast<int>(r.Uint16(at)) : r.Int16(at);
    cells[20 + static_cast<size_t>(i)] = Scaled(raw * layout.dimension_factor, layout.dimension_decimals);
  }
  if (layout.has_placement_settings) {
    // These offsets are the same for every layout that has placement settings.
    cells[9] = Format("%i", r.Int8(142));
    cells[12] = BinaryDigits(r.Int8(148));
    for (int i = 0; i < 6; ++i) cells[13 + static_cast<size_t>(i)] = Format("%i", r.Int8(149 + static_cast<size_t>(i)));
    cells[23] = Format("%i", r.Int8(134));
    for (int i = 0; i < 3; ++i)
      cells[24 + static_cast<size_t>(i)] = Scaled(r.Uint16(136 + 4 * static_cast<size_t>(i)) * 0.0001, 2);
  }
  cells[27] = HexBytes(r.Bytes());
}

}  // namespace

void ReadFeederSetupRecords(std::string_view bytes, size_t start, int count, const FeederRecordLayout& layout,
                            TStringGrid* grid) {
  SetUpFeederFileGrid(grid, kHeaders);
  const size_t length = static_cast<size_t>(layout.record_length);
  // Only complete records count, and a start past the end gives none: 1000 bytes from 100 with
  // 99-byte records give 9, the last 1 byte dropped.
  const size_t present = start <= bytes.size() ? (bytes.size() - start) / length : 0;
  // A negative count becomes 0, and then no shortfall is logged, since records is not below count.
  const int records = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(count, 0)), present));
  if (records < count)
    LogLine(Format("The file holds %i complete feeder records of the %i its header gives", records, count));
  TGridUpdate update(grid);
  // Row 0 holds the headers, hence one row more than records.
  if (records > 0) grid->SetRowCount(records + 1);
  std::vector<std::string> cells;
  for (int row = 1; row <= records; ++row) {
    const BinaryRecord record(bytes.substr(start + static_cast<size_t>(row - 1) * length, length));
    FillRow(record, layout, cells);
    grid->SetRowCells(row, cells);
  }
  // Only narrowed when rows were filled.
  if (records > 0) grid->ColWidths.back() = 5;
}

FeederRecordLayout KP620RecordLayout(const CodeNames* type_names, const CodeNames* tape_names) {
  FeederRecordLayout l;
  l.record_length = 99;
  l.pattern_offset = 20;
  l.tape_offset = 80;
  l.pitch_offset = 82;
  l.rotation_offset = 84;
  l.stroke_offset = 68;
  l.nozzle_offset = 51;
  l.dimension_offset = 54;
  l.type_names = type_names;
  l.tape_names = tape_names;
  return l;
}
