// The Panasonic CM402 program: its section table and the rows that come
// from the board, the panel and the feeders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class OutputFile;
class WriterRun;

namespace cm402 {

// What stands between a section's leading and trailing fixed lines.
enum class Rows {
  None,
  IndexDate,          // "Date=" with the board's date and time
  LotNames,           // the one lot row
  BoardData,          // board size, thickness and PCB origin
  Boards,             // one row per board of the panel
  Blocks,             // one row per placed component
  Recognition,        // 21 fixed recognition marks
  PartsLibrary,       // one row per feeder
  Parts,              // one row per feeder
  Chips,              // one row per feeder
  MarksAndPositions,  // eight mark rows per board, then one row per placed component
  NozzleStock,        // the 32 nozzles
};

// What the block and position rows print of a placed component, taken from
// the component list once for both.
struct Placement {
  double x, y;
  float rotation;
  int feeder;
  std::string designator;
};
std::vector<Placement> Placements(WriterRun& run);

// Writes the rows of one kind; the rows from components and feeders also
// go to the log.
void WriteRows(Rows rows, OutputFile& out, WriterRun& run, const std::vector<Placement>& placements);

}  // namespace cm402

struct Cm402Section {
  std::string_view name;
  std::vector<std::string_view> before;
  cm402::Rows rows;
  std::vector<std::string_view> after;
};

extern const std::vector<Cm402Section> kCm402Sections;
