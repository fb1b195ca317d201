// TWS Quadra feeder files (".QFF"): a 24-byte header, then 79-byte feeder
// records. The layout is the one this program's QFF writer produces:
//
//   offset  width  field
//        0  int16  feeder number
//        2  int16  flag word: 0 tape feeder, else air feeder (writer: 0)
//        4     15  comment, up to its NUL
//       19  int16  feed code, index into "CMLD" (writer: 0)
//       23  float  pick-up X (mm)
//       27  float  pick-up Y (mm)
//       31  int16  rotation (not shown: the grid has no column for it)
//       33  int16  tray positions in X (writer: 0)
//       35  int16  tray positions in Y (writer: 0)
//       43      1  "*"
//       44  float  tray increment in X (writer: 0)
//       48  float  tray increment in Y (writer: 0)
//       53     26  comment/pattern, up to its NUL
//
// An earlier reader took X, Y and the pattern from 24, 28 and 54, one byte
// off what the writer puts there, and read 50 records whatever the file held.
#include <algorithm>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "feeders/feeder_file_readers/binary_record.h"
#include "feeders/feeder_file_readers/reader_frame.h"
#include "model/c_format.h"

namespace {

constexpr size_t kHeaderBytes = 24;
constexpr size_t kRecordBytes = 79;
constexpr size_t kMaxRecords = 50;

const std::vector<std::string> kHeaders = {"Feeder",     "Orientation", "Comment",    "Type",       "Feed",
                                           "X pickup",   "Y Pickup",    "Tray X No.", "Tray Y No.", "Tray X Inc",
                                           "Tray Y Inc", "Quantity Feeder", "Flags",  "Comment/Pattern"};

// Each field is logged as its own line and, most of them, shown in a cell.
void ReadRecord(const BinaryRecord& r, TStringGrid* grid, int row) {
  auto both = [&](int col, const std::string& text) {
    LogBoardText(text);
    grid->SetCell(col, row, text);
  };
  const int feeder = r.Int16(0);
  const bool air = r.Int16(2) != 0;
  LogLine(Format("%2d", feeder));
  grid->SetCell(0, row, Format("%i", feeder));
  both(1, Format(" %c", air ? 'Y' : 'X'));
  both(2, Format(" %-14s", r.Text(4).substr(0, 15).c_str()));
  LogLine(Format(" %i", feeder));
  both(3, Format(" %-4s", air ? "air" : "tape"));
  const int feed = r.Int16(19);
  both(4, feed >= 0 && feed <= 3 ? Format(" %c", "CMLD"[feed]) : std::string(" "));
  const double x = r.Float32(23), y = r.Float32(27);
  LogLine(Format("%6.2f", x));
  grid->SetCell(5, row, Format("%.2f", x));
  LogLine(Format("%6.2f", y));
  grid->SetCell(6, row, Format("%.2f", y));
  both(7, Format("x %02d", r.Int16(33)));
  both(8, Format("y %02d", r.Int16(35)));
  both(9, Format(" %6.2f", static_cast<double>(r.Float32(44))));
  both(10, Format("%6.2f", static_cast<double>(r.Float32(48))));
  both(11, Format("%-6s", "7"));
  both(12, Format("%-2s", "3"));
  both(13, r.Text(53));
  LogLine("");
}

}  // namespace

void ReadTWSQuadra(std::string_view bytes, TStringGrid* grid) {
  if (!grid) return;
  SetStatus("ReadWSQuadra");
  LogLine("ReadTWSQuadra");
  SetUpFeederFileGrid(grid, kHeaders);
  if (!FeederFileHeaderPresent(bytes, kHeaderBytes, "TWS Quadra")) return;
  LogLine("QFFRecords file");
  const size_t records = std::min(kMaxRecords, (bytes.size() - kHeaderBytes) / kRecordBytes);
  TGridUpdate update(grid);
  if (records > 0) grid->SetRowCount(static_cast<int>(records) + 1);
  for (size_t n = 0; n < records; ++n) {
    const BinaryRecord record(bytes.substr(kHeaderBytes + n * kRecordBytes, kRecordBytes));
    ReadRecord(record, grid, static_cast<int>(n) + 1);
  }
  LogLine("QFFRecord Read ");
}

void ReadTWSQuadra(TStringGrid* grid) {
  std::string bytes;
  if (ReadFeederGridFile(grid, bytes)) ReadTWSQuadra(bytes, grid);
}
