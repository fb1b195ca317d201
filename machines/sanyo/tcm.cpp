// The Sanyo TCM3000Z and TCM3500Z programs: one routine, the models differ
// in their tag, widths and row endings.
#include <string>

#include "app/form1.h"
#include "machines/sanyo/sanyo_common.h"
#include "machines/sanyo/sanyo_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_settings.h"

namespace {

// One TcmModel holds every difference between the two programs; WriteTcm passes it to each writer,
// and each writer reads only these fields.
struct TcmModel {
  const char* tag;           // first field of the :CORE row
  bool feeder_pattern;       // the feeder rows name the pattern
  int board_corner_width;    // of the corner's X and Y after :M-DAT01 (0: none)
  int place_width;           // of a placement's X and Y
  int place_decimals;        // of a placement's X and Y
  bool position_padded;      // the position name exactly position_width long, else cut there
  // Used as the pad width when position_padded is set, and otherwise as the length at which the
  // name is cut.
  int position_width;
  const char* row_end;       // the field after "+00," in the M-DAT rows
};

// TCM3000Z: the pattern appears in feeder rows, the corner is 5 wide, and placements are 6 wide
// with two decimals, so 12.5 gives "012.50"; positions are padded to 8.
const TcmModel kTcm3000Z = {"Quorvantel_SanyoTCM3000Z", true, 5, 6, 2, true, 8, "        "};
// TCM3500Z: a corner width of 0 makes %0*.2f print without padding, so 12.5 gives "12.50";
// placements are 7 wide with three decimals ("012.500"), and names over 20 characters are cut.
const TcmModel kTcm3500Z = {"Quorvantel_SanyoTCM3500Z", false, 0, 7, 3, false, 20, " \"\"\"\"\"\"\""};

// The first mark row is written once and the other mark row nine times after it.
constexpr const char* kMarkFirst = "00,1.00,0.00,03.0,0,0,00";
constexpr const char* kMarkOther = "00,0.00,0.00,00.0,0,0,00";
// The zero fields shared by the corner row, every placement row and the end row.
constexpr const char* kFixedPositions = "000.000,000.000,000.000,000.000,00,00,";

void WriteHeader(OutputFile& out, const TcmModel& model, WriterRun& run, const std::string& job) {
  const T_PanelSettings& panel = PanelSettings;
  out.Write(SanyoJobLine(job) + "\n:CORE\n");
  out.Printf("%s,                ,                                ,%-.2f,%.2f,001.60,+00.000,+00.000,+000.00,+0.00,0,"
             "+000,0,0,0,000.00,000.00,0,2\n",
             model.tag, run.FiniteOr0(panel.BoardSizeX), run.FiniteOr0(panel.BoardSizeY));
  // Only fiducials 1 and 2 are written here; fiducial 3 does not appear in the TCM header.
  out.Printf(":RECOG\n1,2,3,4,%.2f,%.2f,00.00,%.2f,%.2f,00.00,00.00,01,000.000,000.000,01\n",
             run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y), run.FiniteOr0(Fiducial2X),
             run.FiniteOr0(Fiducial2Y));
  out.Write(std::string(":MARK\n") + kMarkFirst + "\n");
  for (int i = 0; i < 9; ++i) out.Write(std::string(kMarkOther) + "\n");
  // %05.2f pads only short values, so 85 gives "85.00" and 120 gives "120.00".
  out.Printf(":SETUP\n1,1,1,1,0,%05.2f\n", run.FiniteOr0(panel.BoardSizeX));
  // The header ends with :PARTS and :PLT1, so the feeder rows written next fall under :PLT1.
  out.Write(":OPE-C\n00.00,0,0,0,0,0,000,0,0,+000\n"
            "001,-,001,-,001,-,001,-,001,-,001,-,000,-,000,-,000,-,000,-,000,-,000,-,000,-,000,-,000,-,000,-\n"
            "0,0\n:PARTS\n:PLT1\n");
}

void WriteFeederRows(OutputFile& out, const TcmModel& model, WriterRun& run) {
  for (const auto& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    // For feeder 3 this gives "3," then the blank-free part name padded to 32, then ",0,000,-,".
    std::string row = Format("%-i,%s,0,000,-,", feeder.FeederID,
                             PadRight(SanyoFeederPartName(run, first, /*without_blanks=*/true), 32).c_str());
    // The row ends with the pattern padded to 25 when the model names it, and otherwise with 24
    // blanks.
    row += model.feeder_pattern ? PadRight(SanyoFieldText(run, first.Pattern, first), 25) : std::string(24, ' ');
    WriteLoggedLine(out, row);
  }
}

void WritePlacements(OutputFile& out, const TcmModel& model, WriterRun& run) {
  const T_PanelSettings& panel = PanelSettings;
  // :PLT2 closes the feeder rows. Each %0* takes its width argument first, so
  // model.board_corner_width must come before each coordinate.
  out.Printf(":PLT2\n:M-DAT01\n%0*.2f,%0*.2f,000.00,0,00,+0.00,-,%s        ,+00,%s\n", model.board_corner_width,
             run.FiniteOr0(panel.BoardBottomLeftX), model.board_corner_width,
             run.FiniteOr0(panel.BoardBottomLeftY), kFixedPositions, model.row_end);
  ForEachPlacedComponent([&](const T_Component& c) {
    std::string position = SanyoPositionName(run, c);
    if (model.position_padded) {
      position = PadRight(position, model.position_width);
    } else if (static_cast<int>(position.size()) > model.position_width) {
      position.resize(model.position_width);
    }
    // Each %0*.*f takes the width and then the decimals before the value, so the argument order
    // here must match the format string.
    WriteLoggedLine(out, Format("%0*.*f,%0*.*f,%06.2f,%-i,00,+0.00,-,%s%s,+00,%s", model.place_width,
                                model.place_decimals, run.FiniteOr0(c.MidX), model.place_width,
                                model.place_decimals, run.FiniteOr0(c.MidY), run.FiniteOr0(c.Rotation),
                                c.Feeder->FeederID, kFixedPositions, position.c_str(), model.row_end));
  });
  // The "E" end row closes the M-DAT list and carries the same model ending as the other rows.
  out.Printf("000.00,000.00,000.00,000,00,+0.00,E,%s        ,+00,%s\n", kFixedPositions, model.row_end);
  out.Write(":A-DAT01\n+00.00,+00.00,+00.00,00,+0.00,-,        ,000.00,000.00\n"
            "000.00,000.00,000.00,00,+0.00,E,        ,000.00,000.00\n");
}

// Writes the header, feeder rows and placements in file order with one shared WriterRun, and
// returns before any of them if the Edit2 path cannot be opened.
void WriteTcm(const TcmModel& model) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  const std::string job = SplitInputPath();
  // Both models announce themselves with these words.
  AnnounceWriter("generating Sanyo TCM3500Z NCZ file...");
  WriterRun run;
  WriteHeader(out, model, run, job);
  WriteFeederRows(out, model, run);
  WritePlacements(out, model, run);
  CloseWriterFile(out, path);
}

}  // namespace

void WriteSanyoTCM3000Z(TStringGrid*) { WriteTcm(kTcm3000Z); }
void WriteSanyoTCM3500Z(TStringGrid*) { WriteTcm(kTcm3500Z); }
