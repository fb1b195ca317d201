// Juki KE730/740, KE750/760 and KP620 feeder set-ups.
#include <string>

#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "feeders/feeder_file_readers/binary_record.h"
#include "feeders/feeder_file_readers/feeder_setup_records.h"
#include "feeders/feeder_file_readers/reader_frame.h"
#include "model/c_format.h"

namespace {

// The readers read header rows 0 to 14.
constexpr size_t kHeaderBytes = 240;

// Differs from kKE730Types only in the name of code 1.
const CodeNames kKE750Types = {{1, "Square Chip"}, {3, "????"}, {6, "Elec. Cap."}, {8, "Trimmer"},
                               {11, "SOT"},        {101, "SOP"}, {102, "QFP"}};
const CodeNames kKE730Types = {{1, "Chip"}, {3, "????"}, {6, "Elec. Cap."}, {8, "Trimmer"},
                               {11, "SOT"}, {101, "SOP"}, {102, "QFP"}};
const CodeNames kKP620Types = {{1, "Square Chip"}, {3, "????"}, {6, "Elec. Cap."}, {8, "Trimmer"}, {36, "SOP"},
                               {44, "TQFP"},       {57, "Tape"}, {60, "TFQFP"},     {76, "SOT"},     {102, "QFP"}};
const CodeNames kKETapes = {{0, "WideMultiStick"}, {1, "8mm Paper"},   {2, "8mm Emboss"}, {3, "12mm Emboss"},
                            {4, "4mm Paper"},      {5, "24mm Emboss"}, {12, "16mm Emboss"}};
const CodeNames kKP620Tapes = {{0, "8mm Paper"},    {4, "32mm Paper"},  {10, "WideMultiStick"}, {17, "12mm Emboss"},
                               {18, "16mm Emboss"}, {19, "24mm Emboss"}, {21, "32mm Emboss"},   {22, "8mm Emboss"}};

// The KE750/760 and KE730/740 share every offset; only the record length, the stroke scaling and
// the type names differ.
FeederRecordLayout KELayout(int record_length, double stroke_divisor, int stroke_decimals, const CodeNames* types) {
  FeederRecordLayout l;
  l.record_length = record_length;
  l.used_is_16bit = true;
  l.pattern_offset = 21;
  l.pack_offset = 91;
  l.tape_offset = 88;
  l.pitch_offset = 90;
  l.rotation_offset = 92;
  l.stroke_offset = 76;
  l.stroke_divisor = stroke_divisor;
  l.stroke_decimals = stroke_decimals;
  l.has_placement_settings = true;
  l.nozzle_offset = 60;
  l.dimension_offset = 62;
  l.dimensions_unsigned = true;
  l.type_names = types;
  l.type_default = "Type";
  l.tape_names = &kKETapes;
  return l;
}

// KE750/760 records are 216 bytes with strokes in thousandths; KE730/740 records are 166 bytes,
// strokes divided by 10000 and shown with 2 decimals.
const FeederRecordLayout kKE750Layout = KELayout(216, 1000, 3, &kKE750Types);
const FeederRecordLayout kKE730Layout = KELayout(166, 10000, 2, &kKE730Types);

const FeederRecordLayout kKP620Layout = KP620RecordLayout(&kKP620Types, &kKP620Tapes);

// The count is a 16-bit number in the file; the machine keeps a few more
// records than it counts (4 for the KE750/760, 1 for the KE730/740).
int RecordCount(int high, int low, int extra) {
  // For example high 2, low 10 and extra 4 give 526; a total above 32767 becomes 0, so no row is
  // read.
  const int count = 256 * high + low + extra;
  return count > 32767 ? 0 : count;
}

}  // namespace

void ReadJukiKE750(std::string_view bytes, TStringGrid* grid) {
  if (!grid) return;
  SetStatus("*.G3C / *.G3G");
  grid->Clear();
  if (!FeederFileHeaderPresent(bytes, kHeaderBytes, "Juki KE")) return;
  const BinaryRecord header(bytes.substr(0, kHeaderBytes));
  // Byte 32 picks the model: 7 or 8 the KE750/760, 5 the KE730/740; any other tag returns with the
  // grid cleared and nothing logged.
  const int tag = header.Byte(32);
  const FeederRecordLayout* layout = nullptr;
  int count = 0;
  const char* name = "";
  if (tag == 7 || tag == 8) {
    layout = &kKE750Layout;
    // The two models keep the count bytes in opposite order: the KE750/760 has the high byte at
    // 233, the KE730/740 at 181 with the low byte before it.
    count = RecordCount(header.Byte(233), header.Byte(234), 4);
    name = "ReadJukiKE750/760";
  } else if (tag == 5) {
    layout = &kKE730Layout;
    count = RecordCount(header.Byte(181), header.Byte(180), 1);
    name = "ReadJukiKE730/740";
  } else {
    return;
  }
  SetStatus(name);
  LogLine(name);
  // The records begin at the 16-bit offset found at 60 in the header.
  ReadFeederSetupRecords(bytes, header.Uint16(60), count, *layout, grid);
}

void ReadJukiKE750(TStringGrid* grid) {
  std::string bytes;
  if (ReadFeederGridFile(grid, bytes)) ReadJukiKE750(bytes, grid);
}

// This program's own KP620 files are the reference: their section directory
// gives the feeder table's start at 62 and its record count at 68.
void ReadJukiKP620(std::string_view bytes, TStringGrid* grid) {
  if (!grid) return;
  SetStatus("*.P5A");
  grid->Clear();
  if (!FeederFileHeaderPresent(bytes, kHeaderBytes, "Juki KP620")) return;
  const BinaryRecord header(bytes.substr(0, kHeaderBytes));
  SetStatus("ReadJukiKP620");
  LogLine("ReadJukiKP620");
  // Start and count come straight from the header, with no extra records and no 32767 limit, so
  // the count may reach 65535.
  ReadFeederSetupRecords(bytes, header.Uint16(62), static_cast<int>(header.Uint16(68)), kKP620Layout, grid);
}

void ReadJukiKP620(TStringGrid* grid) {
  std::string bytes;
  if (ReadFeederGridFile(grid, bytes)) ReadJukiKP620(bytes, grid);
}
