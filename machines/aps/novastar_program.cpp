#include <string>

#include "app/form1.h"
#include "machines/aps/aps_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/output_common.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

// The banks in the order the machine numbers its feeders, with their slots;
// the last bank takes every feeder beyond the others.
struct Bank {
  int number, slots;
};
constexpr Bank kBanks[] = {{10, 12}, {2, 24}, {18, 36}, {26, 48}, {34, 60}, {42, 72}, {50, 84}, {58, 0}};

// Inches as the machine reads them: the product held in single precision.
float SingleInches(float mm) { return static_cast<float>(Inches(mm)); }

// The placement columns hold the negated position after a literal minus
// sign; a negative position is written as the positive number it becomes,
// never with two signs.
std::string NegatedInches(WriterRun& run, float mm) {
  const float inches = SingleInches(run.FiniteOr0(mm));
  if (inches < 0) return Fixed(-static_cast<double>(inches), 5, 3);
  return "-" + Fixed(inches == 0 ? 0.0 : static_cast<double>(inches), 5, 3);
}

// The panel marks in inches like every other position: in millimetres they
// sat at 25.4 times their place on the machine.
void WriteMark(OutputFile& out, WriterRun& run, const char* command, float x, float y) {
  out.Write(FastFormat("%s\t0\t0\t%5.3f,%5.3f\n", command, static_cast<double>(SingleInches(run.FiniteOr0(x))),
                       static_cast<double>(SingleInches(run.FiniteOr0(y)))));
}

}  // namespace

std::string APSNovastarFeederAddress(int feeder) {
  int bank = kBanks[0].number;
  long long slot = static_cast<long long>(feeder) - 1;
  for (size_t i = 0; i + 1 < std::size(kBanks) && slot >= kBanks[i].slots; ++i) {
    slot -= kBanks[i].slots;
    bank = kBanks[i + 1].number;
  }
  return Format("%02i.%02lli", bank, slot + 1);
}

void WriteAPSNovastarPRG(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceWriter("generating APS Novastar PRG file (work in progress)...",
                 "generating APS Novastar PRG file(work in progress)...");
  out.Write(";L Series Pick and Place Program\n");
  out.Write(";SAVE_DATE=" + BoardInfo.Date + " " + BoardInfo.Time + "\n");
  out.Write(";FILE_FORMAT=2\n;FILE_TYPE=SINGLE_HEAD\n;\n");
  out.Write(";Cmd\tDesignator A\tFdr A\tRot A\tX Data A\tY Data A\n");
  WriterRun run;
  WriteMark(out, run, "0\tPANEL Ref", Fiducial1X, Fiducial1Y);
  WriteMark(out, run, "103\tPANEL Check", Fiducial2X, Fiducial2Y);
  WriteAPSNovastarPanelBlock(PanelBlock, out);
  out.Write("1\tBegin Boards\t0\t0\t00.000\t00.000\n");
  out.Write("105\t\t1\t0\t00.000\t00.000\n");
  ForEachPlacedComponent([&](const T_Component& c) {
    WriteLoggedLine(out, FastFormat("25\t%s\t%s\t%-3.0f   %s   %s", run.Designator(c).c_str(),
                                    APSNovastarFeederAddress(FeederNumber(c)).c_str(), run.Printable(c.Rotation),
                                    NegatedInches(run, c.MidX).c_str(), NegatedInches(run, c.MidY).c_str()));
  });
  out.Write("106\t\t4\t0\t00.000\t00.000\n");
  out.Write("2\tNext Board\t0\t0\t00.000\t00.000\n");
  out.Write("100\tGo To Home\t0\t0\t00.000\t00.000\n");
  CloseWriterFile(out, path);
  WriteAPSNovastarScript();
}
