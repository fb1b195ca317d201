// The Protel 2.x ("PCB FILE 6") board reader. The file is read three
// times: for the origin its DEFAULTS record states, for the keep-out
// outline (which then becomes the origin), and for the components and free
// primitives, placed relative to that origin.
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/units.h"
#include "readers/board_readers.h"
#include "readers/scan_pcb/protel2_read.h"

namespace {
constexpr int kHeaderLines = 2;

// The DEFAULTS record gives the origin in tenths of the unit of every other
// length: 1000000 is 2.54 mm here and 25.4 mm anywhere else.
void ReadOrigin(std::string_view bytes, bool& end_reported) {
  EarlyProtelLines lines(bytes, end_reported);
  std::string line;
  if (!lines.Skip(kHeaderLines)) return;
  while (lines.Next(line)) {
    if (line.find("DEFAULTS") == std::string::npos) continue;
    double origin[2];
    if (lines.Numbers("ff", origin, "DEFAULTS") != EarlyProtelLines::Scan::Read) return;
    BoardInfo.OriginX = StoreAsFloat(MicroinchToMm(static_cast<float>(origin[0])) * 0.1);
    BoardInfo.OriginY = StoreAsFloat(MicroinchToMm(static_cast<float>(origin[1])) * 0.1);
    return;
  }
}

// Returns the number of lines the pass read.
int ReadPass(std::string_view bytes, bool& end_reported, Protel2Read& read) {
  EarlyProtelLines lines(bytes, end_reported, !read.outline_only);
  if (lines.Skip(kHeaderLines)) ReadProtel2Records(lines, read);
  return lines.LineNumber();
}
}  // namespace

void ReadProtel2PCB(std::string_view bytes) {
  ResetBoardData();
  // The format states no version: no origin rule of an earlier board's
  // version may apply to this one.
  BoardInfo.Version.clear();
  bool end_reported = false;
  ReadOrigin(bytes, end_reported);

  Protel2Read outline;
  outline.outline_only = true;
  ReadPass(bytes, end_reported, outline);
  CheckBoardOutline();

  Protel2Read board;
  board.origin_x = BoardInfo.OriginX;
  board.origin_y = BoardInfo.OriginY;
  const int lines_read = ReadPass(bytes, end_reported, board);
  ShowBoardSize();
  WritePadList();
  LogLine(Format("File has: %i lines of code", lines_read));
}
