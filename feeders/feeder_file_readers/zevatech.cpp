// Zevatech 570 feeder set-ups: the KP620 record with its own scales and
// codes, always twelve records.
#include <string>

#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "feeders/feeder_file_readers/binary_record.h"
#include "feeders/feeder_file_readers/feeder_setup_records.h"
#include "feeders/feeder_file_readers/reader_frame.h"

namespace {

// The reader reads header rows 0 to 4.
constexpr size_t kHeaderBytes = 80;
// Passed on as the record count, whatever the file's length.
constexpr int kRecords = 12;

const CodeNames kTypes = {{1, "Square Chip"}, {11, "SOT"}, {101, "SOP"}, {102, "QFP"}};
const CodeNames kTapes = {{0, "WideMultiStick"}, {1, "8mm Paper"},   {2, "8mm Emboss"}, {3, "12mm Emboss"},
                          {4, "4mm Paper"},      {5, "32mm Emboss"}, {12, "16mm Emboss"}};

// The KP620 layout with its type and tape names from the tables above. Only the pack field moves,
// to offset 83, and dimensions are scaled by 0.001 and shown to three decimals.
FeederRecordLayout Zevatech570Layout() {
  FeederRecordLayout l = KP620RecordLayout(&kTypes, &kTapes);
  l.pack_offset = 83;
  l.dimension_factor = 0.001;
  l.dimension_decimals = 3;
  return l;
}
// Built once at start-up. The tables it points to are defined earlier in this file, so they exist
// first and live as long as it does.
const FeederRecordLayout kLayout = Zevatech570Layout();

}  // namespace

void ReadZevatech570(std::string_view bytes, TStringGrid* grid) {
  if (!grid) return;
  SetStatus("Zevatech570.");
  // Checked first so that the header slice is whole and holds offset 62.
  if (!FeederFileHeaderPresent(bytes, kHeaderBytes, "Zevatech 570")) return;
  const BinaryRecord header(bytes.substr(0, kHeaderBytes));
  ReadFeederSetupRecords(bytes, header.Uint16(62), kRecords, kLayout, grid);
}

void ReadZevatech570(TStringGrid* grid) {
  std::string bytes;
  if (ReadFeederGridFile(grid, bytes)) ReadZevatech570(bytes, grid);
}
