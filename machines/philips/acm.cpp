// The Philips/Assembleon ACM set-up file (.ASP): the template of one machine
// set-up (line CA4H, machine A4H, one feeder trolley, one tool bit, one tape
// type) with the board size, two fiducials, a placement row per component,
// a feeder row per feeder and three tooling rows per component.
#include <climits>
#include <string>
#include <vector>

#include "app/form1.h"
#include "machines/philips/philips_common.h"
#include "machines/philips/philips_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

enum class Line {
  Fixed,
  IssueDate,    // the text, then the board's date
  BoardDim,     // board size and thickness
  BoardOrigin,  // the board's left edge from the machine's SE corner
  Fiducial1,
  Fiducial2,
  PcbComponents,      // one placement row per placed component
  Feeders,            // one row per feeder
  ToolingComponents,  // one row per placed component
  Nozzles,            // one row per placed component
  Tapes,              // one row per placed component
};

// clang-format off
const TemplateLine<Line> kAcmLines[] = {
    {Line::Fixed, "; Action spec generated with RUR RELEASE : PRODUCTRONICA"},  // 1
    {Line::Fixed, ""},  // 2
    {Line::Fixed, "[GENERAL]"},  // 3
    {Line::Fixed, "SYNTAX         2"},  // 4
    {Line::Fixed, "CREATOR        Kestrow"},  // 5
    {Line::Fixed, "FILE_ID        A4H.ASP"},  // 6
    {Line::Fixed, "LINE_ID        CA4H"},  // 7
    {Line::Fixed, "MACH_ID        A4H"},  // 8
    {Line::Fixed, "MACH_ADDR      1"},  // 9
    {Line::IssueDate, "ISSUEDATE      "},  // 10
    {Line::Fixed, "CYCLE_TIME      27.968"},  // 11
    {Line::Fixed, ""},  // 12
    {Line::Fixed, "[PCB]"},  // 13
    {Line::Fixed, "PROD_ID      MAT"},  // 14
    {Line::Fixed, ";                  x        y         z"},  // 15
    {Line::BoardDim, "BOARD_DIM         %6.3f  %6.3f  %6.3f "},  // 16
    {Line::Fixed, "; wrt. SE corner of PCB in the machine"},  // 17
    {Line::Fixed, ";                  x        y   phi"},  // 18
    {Line::BoardOrigin, "BOARD_ORIGIN         %6.3f  0.000    0"},  // 19
    {Line::Fixed, "SIDE        TOP"},  // 20
    {Line::Fixed, ""},  // 21
    {Line::Fixed, ";           nb art             x        y   al   bm"},  // 22
    {Line::Fixed, ""},  // 23
    {Line::Fixed, ";           nb art             x        y   al   bm"},  // 24
    {Line::Fiducial1, "FIDUCIAL    11 CIRCLE     %6.3f   %6.3f    0"},  // 25
    {Line::Fiducial2, "FIDUCIAL    12 CIRCLE     %6.3f   %6.3f    0"},  // 26
    {Line::Fixed, ""},  // 27
    {Line::Fixed, ""},  // 28
    {Line::Fixed, ";           nb fid1 attr fid2 attr fid3 attr fid4 attr"},  // 29
    {Line::Fixed, "ALIGNMENT    1   11 N      12 N"},  // 30
    {Line::Fixed, ""},  // 31
    {Line::Fixed, ";      circuit item-code            component_id                x        y      phi glob  loc   bm"},  // 32
    {Line::PcbComponents, "COMPONENT    2 %s             %s           %8.2f %8.2f %9.2f  2  0 "},  // 33
    {Line::Fixed, ""},  // 34
    {Line::Fixed, "[CONFIGURATION]"},  // 35
    {Line::Fixed, ""},  // 36
    {Line::Fixed, ";            fa_nb"},  // 37
    {Line::Fixed, "FA             FA1"},  // 38
    {Line::Fixed, "FA             FA2"},  // 39
    {Line::Fixed, ""},  // 40
    {Line::Fixed, ";          head_nb typ"},  // 41
    {Line::Fixed, "HEAD           HD1 IC1"},  // 42
    {Line::Fixed, ""},  // 43
    {Line::Fixed, ";            ca_nb typ"},  // 44
    {Line::Fixed, "CA             CA1 LRG"},  // 45
    {Line::Fixed, ";               nb typ"},  // 46
    {Line::Fixed, "FEEDER_SECTION FB1 FEEDER_TROLLEY"},  // 47
    {Line::Fixed, "[SETUP]"},  // 48
    {Line::Fixed, ""},  // 49
    {Line::Fixed, ";       tlb_id    hd"},  // 50
    {Line::Fixed, "TOOLBIT O2I3     HD1"},  // 51
    {Line::Fixed, ""},  // 52
    {Line::Fixed, ";    fs_nb  fdr  slt feeder_id        component_id           pick x        y        z  phi"},  // 53
    {Line::Feeders, "FEEDER FB2   %i  1   ITF2_08       %s           %6.2f  %6.2f    0.400    0"},  // 54
    {Line::Fixed, ""},  // 55
    {Line::Fixed, "[COMPONENT-TOOLING]"},  // 56
    {Line::Fixed, ""},  // 57
    {Line::Fixed, ";         comp_id              ca_ref"},  // 58
    {Line::ToolingComponents, "COMPONENT %s             %s"},  // 59
    {Line::Fixed, ""},  // 60
    {Line::Fixed, ";    comp_id              fdr_id                phi"},  // 61
    {Line::Nozzles, "NOZZLE %s          O2I3 INNER     1   60    0"},  // 62
    {Line::Fixed, ""},  // 63
    {Line::Fixed, ";    comp_id              fdr_id                phi"},  // 64
    {Line::Tapes, "TAPE  %s             ITF2_08                 0"},  // 65
    {Line::Fixed, ""},  // 66
    {Line::Fixed, "[ACTION]"},  // 67
    {Line::Fixed, "FIDUCIAL   FA1    11   12   21   22   31   32"},  // 68
};
// clang-format on

// The component's name in the tooling rows: its comment as one token. The
// whole comment is used, however long.
std::string ToolingIdentifier(WriterRun& run, const T_Component& c) {
  return Underscored(run.Comment(c));
}

// The placement rows' column is 18 characters wide.
std::string PcbIdentifier(WriterRun& run, const T_Component& c) {
  return PadRight(RemoveBlanks(ToolingIdentifier(run, c)), 18);
}

// The feeder's part: the first component's pattern, or its value and
// footprint when the feeder names ask for them.
std::string FeederPart(WriterRun& run, const T_Component& part) {
  return run.BoardText(Form1->CheckBox21->Checked() ? part.ValueFootprint : part.Pattern, part.Designator);
}

// The three tooling sections name the same components: their texts are
// taken once, so the component list is walked for them once.
struct ToolingRow {
  std::string identifier;
  std::string pattern;
};

class ToolingRows {
 public:
  const std::vector<ToolingRow>& Get(WriterRun& run) {
    if (rows_.empty() && !run.Placed().empty()) {
      rows_.reserve(run.Placed().size());
      for (const T_Component* c : run.Placed())
        rows_.push_back({ToolingIdentifier(run, *c), run.Pattern(*c)});
    }
    return rows_;
  }

 private:
  std::vector<ToolingRow> rows_;
};

void WriteLines(OutputFile& out, WriterRun& run, ToolingRows& tooling, Line kind, const char* form) {
  const T_PanelSettings& panel = PanelSettings;
  switch (kind) {
    case Line::Fixed:
      return;
    case Line::IssueDate:
      out.Write(std::string(form) + BoardInfo.Date + "\n");
      return;
    case Line::BoardDim:
      out.Write(FastFormat(form, run.FiniteOr0(panel.BoardSizeX), run.FiniteOr0(panel.BoardSizeY), 1.6) + "\n");
      return;
    case Line::BoardOrigin:
      out.Write(FastFormat(form, run.FiniteOr0(-panel.BoardSizeX)) + "\n");
      return;
    case Line::Fiducial1:
      out.Write(FastFormat(form, run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y)) + "\n");
      return;
    case Line::Fiducial2:
      out.Write(FastFormat(form, run.FiniteOr0(Fiducial2X), run.FiniteOr0(Fiducial2Y)) + "\n");
      return;
    case Line::PcbComponents:
      for (const T_Component* c : run.Placed())
        WriteLoggedLine(
            out, FastFormat(form, run.Designator(*c).c_str(), PcbIdentifier(run, *c).c_str(),
                            run.FiniteOr0(c->MidX), run.FiniteOr0(c->MidY), run.FiniteOr0(c->Rotation)));
      return;
    case Line::Feeders:
      for (const auto& feeder : FeederList) {
        // The machine counts its feeder slots from 0.
        const int slot = feeder.FeederID > INT_MIN ? feeder.FeederID - 1 : feeder.FeederID;
        WriteLoggedLine(out, FastFormat(form, slot, FeederPart(run, run.FirstComponent(feeder)).c_str(),
                                        run.FiniteOr0(feeder.PosX), run.FiniteOr0(feeder.PosY)));
      }
      return;
    case Line::ToolingComponents:
      for (const ToolingRow& row : tooling.Get(run))
        WriteLoggedLine(out, FastFormat(form, row.identifier.c_str(), row.pattern.c_str()));
      return;
    case Line::Nozzles:
    case Line::Tapes:
      for (const ToolingRow& row : tooling.Get(run)) WriteLoggedLine(out, FastFormat(form, row.identifier.c_str()));
      return;
  }
}

}  // namespace

void WritePhilipsACM(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Philps ACM file...", "generating Philips ACM file...");
  WriterRun run;
  ToolingRows tooling;
  WriteTemplate(out, kAcmLines, [&](Line kind, const char* form) { WriteLines(out, run, tooling, kind, form); });
  CloseWriterFile(out, path);
}
