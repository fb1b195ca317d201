/*
 * Writes the MyData TpSys 2.6.5 or 2.7 programs through one routine, WriteTpSys, which a
 * TpSysVersion steers. The board file at Edit2 gets the panel and board records, with one F8 and
 * one F9 line per placed component. The feeder C-record blocks follow "#COMPONENTS" in that file
 * for 2.7, or go to Edit3's file for 2.6.5. Positions are in micrometres and the F8 rotation in
 * thousandths of a degree.
 */
#include <string>

#include "app/form1.h"
#include "machines/mydata/mydata_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

// The log and status texts are handed to AnnounceWriter.
struct TpSysVersion {
  const char* log;
  const char* status;
  bool component_file;  // the feeder blocks go to Edit3
};

const TpSysVersion kTpSys265 = {"generating Mydata TpSys 2.6.5 file...", "generating MyData TpSys 2.6.5 file...", true};
const TpSysVersion kTpSys27 = {"generating Mydata TpSys 2.7 file...", "generating MyData TpSys 2.7 file...", false};

// TpSys splits its records at blanks: a text written as one field has its
// blanks as "_".
std::string OneField(WriterRun& run, const std::string& text, const T_Component& part) {
  std::string field = run.BoardText(text, part.Designator);
  SpacesToUnderscores(field);
  return field;
}

void WriteBoardRecords(OutputFile& out, WriterRun& run, const std::string& program_path) {
  out.Write("#PANEL\n");
  WriteMyDataTpSysPanelBlock(PanelBlock, out);
  out.Write("#BOARD\n");
  // The job is the program's own name.
  std::string program_base;
  SplitFilePath(program_path, program_base);
  const std::string job = PathName;
  const T_PanelSettings& panel = PanelSettings;
  // F2 repeats the job and adds BoardInfo.Date.
  out.Write("F1 " + job + "\nF2 " + job + " " + BoardInfo.Date + "\nU 1 \n");
  out.Printf("F3 %i   %i square\n", run.Micrometres(Fiducial1X), run.Micrometres(Fiducial1Y));
  out.Printf("F3 %i   %i square\n", run.Micrometres(Fiducial2X), run.Micrometres(Fiducial2Y));
  out.Write("F4 0 0\n");
  // The board width is written negated and the height as is, so a board 100 mm wide gives "F41
  // -100000".
  out.Printf("F41 %i  %i\n", run.Micrometres(-panel.BoardSizeX), run.Micrometres(panel.BoardSizeY));
  out.Printf("F7 %i  %i\n", run.Micrometres(panel.BadMarkX2), run.Micrometres(panel.BadMarkY2));
  // With CheckBox18 checked, F9 also carries the comment and pattern; otherwise it holds only the
  // designator.
  const bool extended = Form1->CheckBox18->Checked();
  ForEachPlacedComponent([&](const T_Component& c) {
    // The comment is built once and used in both the F8 and F9 lines; a 90.5 degree rotation
    // appears as 90500 in F8.
    const std::string comment = OneField(run, c.Comment, c);
    WriteLoggedLine(out, Format("F8 %i %i %i 0 Y N %s", run.Micrometres(c.MidX), run.Micrometres(c.MidY),
                                run.WholeUnits(c.Rotation, 1000.0), comment.c_str()));
    const std::string designator = OneField(run, c.Designator, c);
    WriteLoggedLine(
        out, extended ? Format("F9 %s %s %s", designator.c_str(), comment.c_str(), OneField(run, c.Pattern, c).c_str())
                      : "F9 " + designator);
  });
}

// Each feeder's block is built from its first component, in FeederList order. A single "E" closes
// the whole list.
void WriteFeederBlocks(OutputFile& out, WriterRun& run) {
  for (const auto& feeder : FeederList) {
    const T_Component& c = run.FirstComponent(feeder);
    // Each record is one line: a line break in a text would start another.
    WriteLoggedLine(out, "C00 " + run.PartName(c));
    WriteLoggedLine(out, "C01 " + run.Pattern(c));
    const std::string description =
        c.Comment + " " + c.Pattern + " " + c.Material + " " + c.Voltage + " " + c.Percentage;
    WriteLoggedLine(out, "C02 " + run.BoardText(description, c.Designator));
    out.Write("C03 FALSE FALSE\n");
    // C05Flag picks between TRUE and FALSE; the rest of the line is fixed.
    WriteLoggedLine(out, feeder.C05Flag ? "C05 TRUE 0 BIN_2" : "C05 FALSE 0 BIN_2");
    // C07 holds FeederID minus one, so feeder 1 writes "C07 0". The cast matches %lld.
    out.Printf("C07 %lld  \nC08 8mm\nC081 TAPE_MAG\n", static_cast<long long>(feeder.FeederID) - 1);
  }
  out.Write("E\n");
}

void WriteTpSys(const TpSysVersion& version) {
  const std::string board_path = Form1->Edit2->Text();
  OutputFile board;
  if (!OpenWriterFile(board, board_path)) return;
  AnnounceWriter(version.log, version.status);
  const std::string component_path = Form1->Edit3->Text();
  OutputFile components;
  // A component file that cannot be opened is reported; the board file is
  // still written whole.
  const bool components_open = version.component_file && OpenOptionalWriterFile(components, component_path);
  WriterRun run;
  WriteBoardRecords(board, run, board_path);
  // The board records are written first because for 2.7 the feeder blocks follow them in the same
  // file.
  if (!version.component_file) {
    board.Write("#COMPONENTS\n");
    WriteFeederBlocks(board, run);
  } else if (components_open) {
    WriteFeederBlocks(components, run);
    CloseWriterFile(components, component_path);
  }
  // The board file closes last, after any component file.
  CloseWriterFile(board, board_path);
}

}  // namespace

void WriteMyDataTpSys265(TStringGrid*) { WriteTpSys(kTpSys265); }
void WriteMyDataTpSys27(TStringGrid*) { WriteTpSys(kTpSys27); }
