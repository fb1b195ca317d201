// The Sanyo HSP4797 and Universal GSM HSP4785 programs: one routine. The
// HSP4785 lists its placements in hundredths (":M-DAT01") where the HSP4797
// writes millimetres (":P-DAT01"), and names its feeders by part alone.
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

// Every difference between the two programs sits in one HspModel, which WriteHsp passes to the
// header, feeder and placement writers, so those writers branch only on these fields.
struct HspModel {
  // The two texts handed to AnnounceWriter; the HSP4797 gives the same words to both.
  const char* log;
  const char* status;
  bool library_line;     // the "D:\ntdata\Library" line after the job line
  const char* core_tag;  // the :CORE row's name, before date and time
  // The first :MARK row after the header; other_mark is then repeated nine times, giving ten mark
  // rows in all.
  const char* first_mark;
  const char* other_mark;  // nine rows after the first
  bool hundredths;       // the HSP4785 form of feeders, placements and end
};

// Millimetre model: it keeps the library line, gives feeder rows a feeder number and pattern, and
// writes the :FDR-02 to :P-DAT01 sections.
const HspModel kHsp4797 = {"generating Sanyo HSP4797 pca file...",
                           "generating Sanyo HSP4797 pca file...",
                           true,
                           "Quorvantel_SanyoHSP4797",
                           "00,1.00,0.00,03.0,0,0,00",
                           "00,0.00,0.00,0.00,00.0,0,0,00",
                           false};
// Hundredths model: no library line, feeder rows carry only the padded part name, and placements
// go under :M-DAT01 as whole hundredths.
const HspModel kHsp4785 = {"generating Universal GSM HSP 4785 pca file in roughed up prototype form...",
                           "generating Universal GSM HSP 4785 pca file...",
                           false,
                           "Quorvantel_UniversalGSMHSP4785",
                           "00,00,00,15,030,4",
                           "00,00,00,00,050,0",
                           true};

// Writes from the job line through the empty ":FDR-01" section opening; every panel and fiducial
// coordinate goes through run.FiniteOr0 before it is formatted.
void WriteHeader(OutputFile& out, const HspModel& model, WriterRun& run, const std::string& job) {
  const T_PanelSettings& panel = PanelSettings;
  out.Write(SanyoJobLine(job) + "\n");
  if (model.library_line) out.Write("D:\\ntdata\\Library\n");
  out.Printf(":CORE\n%s %s %s\n", model.core_tag, BoardInfo.Date.c_str(), BoardInfo.Time.c_str());
  // Board X and Y with three decimals, so 120.5 gives "120.500"; the thickness, offsets and the
  // second line are fixed.
  out.Printf("%-.3f,%.3f,1.600,+000.000,+000.000,+000.00,+0.000,1\n0,0,0,0,+000.000,+000.000,0,000,0.1\n",
             run.FiniteOr0(panel.BoardSizeX), run.FiniteOr0(panel.BoardSizeY));
  out.Write(":RECOG\n1,2,0,0,0,\n");
  // Three fiducials are written as "+%07.3f", so 12.5 gives "+012.500"; a fourth all-zero row
  // follows before :MARK.
  const float marks[3][2] = {{Fiducial1X, Fiducial1Y}, {Fiducial2X, Fiducial2Y}, {Fiducial3X, Fiducial3Y}};
  for (const auto& mark : marks) out.Printf("+%07.3f,+%07.3f,01\n", run.FiniteOr0(mark[0]), run.FiniteOr0(mark[1]));
  out.Write("+000.000,+000.000,01\n:MARK\n" + std::string(model.first_mark) + "\n");
  for (int i = 0; i < 9; ++i) out.Write(std::string(model.other_mark) + "\n");
  // %06.3f is a minimum width that counts the point, so 85 gives "85.000" and 120 gives "120.000",
  // which is longer than six and not cut.
  out.Printf(":SETUP\n1,1,1,1,0,%06.3f\n", run.FiniteOr0(panel.BoardSizeX));
  // The ",\n" ends the header, and the feeder rows follow directly from WriteFeederRows.
  out.Write(":OPE-C\n00.000,0,0,0,000,1,0,+000,0,0,0,0,0,0,0\n:FDR-01\n,\n");
}

// Writes one row per entry of FeederList, in list order, each described by the component that
// run.FirstComponent returns for that feeder.
void WriteFeederRows(OutputFile& out, const HspModel& model, WriterRun& run) {
  for (const auto& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    if (model.hundredths) {
      // The HSP4785 row keeps the blanks of the part name and pads it to 14 characters; it has no
      // feeder number.
      WriteLoggedLine(out, PadRight(SanyoFeederPartName(run, first, /*without_blanks=*/false), 14) + ",0,000,00");
    } else {
      const std::string name = SanyoFeederPartName(run, first, /*without_blanks=*/true);
      // For feeder 7, for example, this gives "7,<name>,0,000,-,<pattern>,0,0".
      WriteLoggedLine(out, Format("%-i,%s,0,000,-,%s,0,0", feeder.FeederID, name.c_str(),
                                  SanyoFieldText(run, first.Pattern, first).c_str()));
    }
  }
}

void WritePlacements(OutputFile& out, const HspModel& model, WriterRun& run) {
  const T_PanelSettings& panel = PanelSettings;
  // The order differs by model: the HSP4797 writes three empty feeder sections and :P-DAT01 before
  // the board corner row, while the HSP4785 writes the corner row first and :M-DAT01 after it.
  if (!model.hundredths) out.Write(":FDR-02\n,\n:FDR-03\n,\n:FDR-04\n,\n:P-DAT01\n,\n");
  out.Printf("+%07.3f,+%07.3f,+000.00,000,00,+0.000,-,+000.000,+000.000,+000.000,+000.000,00,00,,+00,\n",
             run.FiniteOr0(panel.BoardBottomLeftX), run.FiniteOr0(panel.BoardBottomLeftY));
  if (model.hundredths) out.Write(":M-DAT01\n+0000,+0000,+0000,000,0,00,00,-,        ,00000,00000,00000,00000,00,00,\n");
  // c.Feeder is dereferenced for each placed component, so every component reaching this lambda
  // needs a feeder.
  ForEachPlacedComponent([&](const T_Component& c) {
    std::string position = SanyoPositionName(run, c);
    if (model.hundredths) {
      // X, Y and rotation as whole hundredths from run.WholeUnits with factor 100, zero-padded by
      // %05d, so 1234 gives "01234" and -5 gives "-0005".
      WriteLoggedLine(out, Format("%05d,%05d,%05d,%-i,0,00,00,-,%s,00000,00000,00000,00000,00,00,",
                                  run.WholeUnits(c.MidX, 100.0), run.WholeUnits(c.MidY, 100.0),
                                  run.WholeUnits(c.Rotation, 100.0), c.Feeder->FeederID,
                                  PadRight(position, 8).c_str()));
      // The return skips the millimetre row below.
      return;
    }
    // Only the HSP4797 cuts the position name, at 20 characters; the HSP4785 branch above pads it
    // to 8 instead.
    if (position.size() > 20) position.resize(20);
    // For X 12.5, Y 3 and rotation 90 the row starts "+012.500,+003.000,+090.00,".
    WriteLoggedLine(out, Format("+%07.3f,+%07.3f,+%06.2f,%-i,00,+0.000,-,+000.000,+000.000,+000.000,+000.000,00,00,%s,"
                                "+00,",
                                run.FiniteOr0(c.MidX), run.FiniteOr0(c.MidY), run.FiniteOr0(c.Rotation),
                                c.Feeder->FeederID, position.c_str()));
  });
  // Both models close the placement list with this "E" row.
  out.Write("000.00,000.00,000.00,000,00,+0.00,E,000.000,000.000,000.000,000.000,00,00,        ,+00,\n");
  if (model.hundredths) {
    out.Write(":A-DAT01\n");
  } else {
    out.Write(":O-DAT01\n+000.000,+000.000,+000.00,00,+0.000,-,ASTEPS,+000.000,+000.000\n"
              "+000.000,+000.000,+000.00,00,+0.000,E,ENDATA,+000.000,+000.000\n");
  }
}

// Opens the path held in Edit2 and returns without writing anything if that fails. One WriterRun
// is shared by the header, feeder and placement writers, which must run in that order because the
// file's sections follow one another.
void WriteHsp(const HspModel& model) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  const std::string job = SplitInputPath();
  AnnounceWriter(model.log, model.status);
  WriterRun run;
  WriteHeader(out, model, run, job);
  WriteFeederRows(out, model, run);
  WritePlacements(out, model, run);
  CloseWriterFile(out, path);
}

}  // namespace

// Both entry points ignore the grid they are passed.
void WriteSanyoHSP4797(TStringGrid*) { WriteHsp(kHsp4797); }
void WriteUniversalHSP4785(TStringGrid*) { WriteHsp(kHsp4785); }
