// The CM402 rows that come from the board: the lot, the board data and
// panel, the placed components' block and position rows, the feeders'
// parts library, parts and chip rows, and the fixed recognition and nozzle
// tables.
#include <string>

#include "app/form1.h"
#include "machines/panasonic/cm402.h"
#include "machines/panasonic/panasonic_common.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/units.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"
#include "outputs/panel_walk.h"

namespace cm402 {
namespace {

// The nozzle numbers of the four heads' stock, in the machine's order.
constexpr int kNozzleStock[32] = {112, 113, 114, 121, 122, 123, 211, 212, 213, 214, 221, 222, 223, 224, 311, 312,
                                  313, 314, 321, 322, 323, 324, 411, 412, 413, 414, 421, 422, 423, 424, 124, 111};

// WriteRecognition numbers its rows from 1 up to this count; apart from that IDNUM, every row is
// the same fixed text.
constexpr int kRecognitionRows = 21;
// WriteMarks indexes its four-entry point table with (k - 1) % 4, so with eight rows per board
// each point is written twice: k = 1 and k = 5 both use the first fiducial.
constexpr int kMarkRowsPerBoard = 8;

// Called only from Placements, so each component's designator is built once and then shared by its
// block row and its position row.
std::string Designator(WriterRun& run, const T_Component& c) {
  return PanasonicQuoted(run, DesignatorText(c, /*honours_extended=*/true), c.Designator);
}

// The feeder's part name: value (or value and footprint) without blanks.
std::string PartName(WriterRun& run, const T_Component& part) {
  // PartNameText of the feeder's first component, with blanks removed, is passed to
  // PanasonicQuoted along with that component's Designator.
  return PanasonicQuoted(run, RemoveBlanks(PartNameText(part)), part.Designator);
}

// The parts library and the chip rows both use this, so both tables name a feeder's chip from the
// same Pattern.
std::string ChipName(WriterRun& run, const T_Component& part) {
  return PanasonicQuoted(run, part.Pattern, part.Designator);
}

// Writes a single lot row. The date and time each appear twice, and the file name is taken from
// the same Edit2 text that WritePanasonicCM402 opens.
void WriteLotNames(OutputFile& out, WriterRun& run) {
  // These are the same BoardInfo values that the [Index] Date= line prints, so the index and the
  // lot agree.
  const std::string& date = BoardInfo.Date;
  const std::string& time = BoardInfo.Time;
  // The machine file's own name and extension: the lot refers to itself.
  const std::string program = run.QuotedField(FileNameOf(Form1->Edit2->Text()), "program file");
  out.Printf("\"Quorvantel Panasonic CM402 %s, %s\" 0 0 0 0 0 \"%s\" \"\" \"Quorvantel Panasonic CM402 %s,%s\"\n",
             date.c_str(), time.c_str(), program.c_str(), date.c_str(), time.c_str());
}

// Only the sizes and the origin come from the panel, each passed through FiniteOr0 and printed to
// three decimals; the thickness Z is always written as 1.60.
void WriteBoardData(OutputFile& out, WriterRun& run) {
  const T_PanelSettings& panel = PanelSettings;
  out.Printf("X=%-.3f\nY=%.3f\nZ=1.60\nOrgOffsetX=%-.3f\nOrgOffsetY=%.3f\n", run.FiniteOr0(panel.BoardSizeX),
             run.FiniteOr0(panel.BoardSizeY), run.FiniteOr0(panel.PCBOriginX), run.FiniteOr0(panel.PCBOriginY));
}

// IDNUM counts from 1 in Placements order. The angle goes through PanasonicCmBlockAngle, while the
// position rows pass the same rotation through PanasonicCmPlacementAngle. If there are no
// placements, only the header and the trailing blank line are written.
void WriteBlocks(OutputFile& out, const std::vector<Placement>& placements) {
  int n = 0;
  for (const Placement& p : placements)
    WriteLoggedLine(out,
                    FastFormat("%i 1 %-.3f %-.3f %-.3f %-i 0 \"%s\" 0 0 1000 0 0", ++n, p.x, p.y,
                               static_cast<double>(PanasonicCmBlockAngle(p.rotation)), p.feeder, p.designator.c_str()));
}

void WriteRecognition(OutputFile& out) {
  for (int n = 1; n <= kRecognitionRows; ++n)
    out.Printf(
        "%-i 1 0 125 0 0 1 1.200 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0 0 0.000 0 0.000 0.000 0.000 0.000\n", n);
}

// Writes one row per FeederList entry, in list order. The FeederID fills both IDNUM and PartsID,
// and ManufactDate is the board date and time joined by ", ".
void WritePartsLibrary(OutputFile& out, WriterRun& run) {
  for (const auto& feeder : FeederList) {
    const T_Component& part = run.FirstComponent(feeder);
    WriteLoggedLine(
        out,
        FastFormat("%i %s %i \"\" \"%s, %s\" \"\" 0 \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" "
                   "\"\" \"\" 0 \"\" 0 \"\" 0 \"\" 0 \"\" 0 \"\" 0 \"\" 0 \"\" 0 \"\" 0 \"\" 0 1 -90 3 0 8 1 2 2 1 "
                   "\"%s\" \"\" 1 0 \"\" 1.00 0.50 0.35 55 10000 0 0 0 0",
                   feeder.FeederID, PartName(run, part).c_str(), feeder.FeederID, BoardInfo.Date.c_str(),
                   BoardInfo.Time.c_str(), ChipName(run, part).c_str()));
  }
}

// Both IDNUM and the CHIP column hold the FeederID, so each parts row points to the [ChipData] row
// that WriteChips writes with the same number.
void WriteParts(OutputFile& out, WriterRun& run) {
  for (const auto& feeder : FeederList) {
    const T_Component& part = run.FirstComponent(feeder);
    WriteLoggedLine(out, FastFormat("%-i \"%s\" %-i 0 0.000 -90 0 0 0 3", feeder.FeederID, PartName(run, part).c_str(),
                                    feeder.FeederID));
  }
}

void WriteChips(OutputFile& out, WriterRun& run) {
  for (const auto& feeder : FeederList) {
    const T_Component& part = run.FirstComponent(feeder);
    WriteLoggedLine(out,
                    FastFormat("%-i 1.00 0.50 0.35 110 0 0 0 0 55 0 0.000 0.300 0.000 0.000 0.000 0.000 0.000 0.000 "
                               "100 100 3 3 3 0 0 0 0 0 0 0 10000 \"%s\" 1 0 0 0 0 0 0 0 0 0 0.010 1.00 0.50 0 "
                               "0.000 0 0 0",
                               feeder.FeederID, ChipName(run, part).c_str()));
  }
}

// Eight marks per board: the three fiducials and the board's own corner,
// twice (BRM 1 to 8, S 1 to 4 twice). Returns the last IDNUM written.
int WriteMarks(OutputFile& out, WriterRun& run) {
  // The fiducial globals are read once before the walk, so every board adds the same offsets to
  // its own position.
  const float fiducials[4][2] = {{Fiducial1X, Fiducial1Y}, {Fiducial2X, Fiducial2Y}, {Fiducial3X, Fiducial3Y}, {0, 0}};
  // The id is not reset between boards. With three boards the marks are numbered 1 to 24, and 24
  // is returned.
  int id = 0;
  ForEachPanelBoard(StepRule::GapAndSize, [&](const PanelBoard& b) {
    for (int k = 1; k <= kMarkRowsPerBoard; ++k) {
      // Examples: k = 4 and k = 8 both pick {0, 0}, which gives the board's own position; k = 6
      // picks the second fiducial.
      const float* point = fiducials[(k - 1) % 4];
      const float x = StoreAsFloat(static_cast<long double>(b.x) + point[0]);
      const float y = StoreAsFloat(static_cast<long double>(b.y) + point[1]);
      // Against the [PositionData] header, the columns are IDNUM = id, BRM = k, and S = (k - 1) %
      // 4 + 1 (the ninth field after BRM). For example, k = 7 gives S = 3.
      out.Write(FastFormat("%i 0 %.3f %.3f 0.000 0 %i 0 0 0 0 0 0 0 0 %i \"\" 0 0 0 0 0 0\n", ++id, run.FiniteOr0(x),
                           run.FiniteOr0(y), k, (k - 1) % 4 + 1));
    }
  });
  // With no boards in the panel this returns 0, and the position rows then start at IDNUM 1.
  return id;
}

// The position rows continue the marks' numbering. B and S are 0: the
// components are placed on every board, not tied to one mark.
void WritePositions(OutputFile& out, const std::vector<Placement>& placements, int last_mark) {
  int n = 0;
  for (const Placement& p : placements) {
    ++n;
    // Against the header, CADID, TS and HEAD take n, while PARTS and NP take the feeder. For
    // example, with two boards (16 marks), the third component gets IDNUM 19 and CADID 3.
    WriteLoggedLine(
        out, FastFormat("%i %i %-.3f %-.3f %-.3f %i 0 1 %i 1 %i 1 1 %i 0 0 \"%s\" 0 0 1000 0 0 0", last_mark + n, n,
                        p.x, p.y, static_cast<double>(PanasonicCmPlacementAngle(p.rotation)), p.feeder, n, p.feeder, n,
                        p.designator.c_str()));
  }
}

}  // namespace

// Placements keeps the order of run.Placed(). Every placed component's Feeder is dereferenced, so
// each one must have a feeder. The rotation stays a float until the block or placement angle
// function converts it.
std::vector<Placement> Placements(WriterRun& run) {
  std::vector<Placement> placements;
  placements.reserve(run.Placed().size());
  for (const T_Component* c : run.Placed())
    placements.push_back({run.FiniteOr0(static_cast<double>(c->MidX)), run.FiniteOr0(static_cast<double>(c->MidY)),
                          run.FiniteOr0(c->Rotation), c->Feeder->FeederID, Designator(run, *c)});
  return placements;
}

// Each case returns at once; sections whose kind is None add nothing between their fixed lines.
void WriteRows(Rows rows, OutputFile& out, WriterRun& run, const std::vector<Placement>& placements) {
  switch (rows) {
    case Rows::None:
      return;
    case Rows::IndexDate:
      out.Write("Date=" + BoardInfo.Date + "," + BoardInfo.Time + "\n");
      return;
    case Rows::LotNames:
      return WriteLotNames(out, run);
    case Rows::BoardData:
      return WriteBoardData(out, run);
    case Rows::Boards:
      // PanelBlock is the record that WritePanasonicCM402 fills with GetPanelSettings before any
      // section is written.
      return WritePanasonicCM402PanelBlock(PanelBlock, out);
    case Rows::Blocks:
      return WriteBlocks(out, placements);
    case Rows::Recognition:
      return WriteRecognition(out);
    case Rows::PartsLibrary:
      return WritePartsLibrary(out, run);
    case Rows::Parts:
      return WriteParts(out, run);
    case Rows::Chips:
      return WriteChips(out, run);
    case Rows::MarksAndPositions:
      // WriteMarks is evaluated as the argument, so all mark rows come before the position rows,
      // and its last IDNUM becomes the offset for position numbering.
      return WritePositions(out, placements, WriteMarks(out, run));
    case Rows::NozzleStock:
      // Writes N from kNozzleStock in array order and always P = 115. For example, n = 1 gives "1
      // 112 115" and n = 32 gives "32 111 115".
      for (int n = 1; n <= 32; ++n) out.Printf("%i %i 115\n", n, kNozzleStock[n - 1]);
      return;
  }
}

}  // namespace cm402
