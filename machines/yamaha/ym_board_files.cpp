// The YM board files: the board name and fixed settings, the first two
// fiducials and one mount line per placed part, naming its feeder by the
// number of the YM feeder file. The YM6021 writes its own line forms; the
// YM60 and YM84 the UFOS ones, and the YM84 writes its feeder file after.
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "machines/yamaha/yamaha_writers.h"
#include "machines/yamaha/ym_feeder_file.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "outputs/output_common.h"

namespace {

enum class YmForm { YM6021, UFOS };

void WriteHeader(OutputFile& out, const std::string& path) {
  std::string base;
  SplitFilePath(path, base);
  out.Write("PCBNAME=" + PathName.substr(0, 8) + "\n");
  out.Write("&B.COMMENT=/" + BoardInfo.Date.substr(0, 8) + "/\n");
  out.Write(
      "&B.ASFG=0\n&B.OPMD=0\n&B.PDEX=0\n&B.DDEX=0\n&B.LDEX=0\n&B.MTEX=0\n&B.FIX=1\n&B.SBST=0\n");
  // 2 tells the machine that the board has no first fiducial.
  out.Write(FirstFiducialPending ? "&B.FID1=2\n" : "&B.FID1=0\n");
  out.Write(
      "&B.BMRK=0\n&B.CONV=0\n&B.BMKX=50.00\n&B.BMKY=50.00\n&B.MBMX=100.00\n&B.MBMY=100.00\n&B.BSEN=0\n"
      "&B.BMLG=0\n&B.BFNO=0\n");
}

std::string FiducialLine(YmForm form, WriterRun& run) {
  const double x1 = run.FiniteOr0(Fiducial1X), y1 = run.FiniteOr0(Fiducial1Y), x2 = run.FiniteOr0(Fiducial2X),
               y2 = run.FiniteOr0(Fiducial2Y);
  if (form == YmForm::YM6021) return Format("I1 = %5.2f %5.2f %5.2f %5.2f", x1, y1, x2, y2);
  return Format("I1    = %8.2f %8.2f %8.2f %8.2f ; PCB FIDUCIAL", x1, y1, x2, y2);
}

// "M%04i= %6.2f %6.2f %6.2f %1i%1i%1i%03i" (YM6021) or "M%05i=   %6.2f
// %6.2f   %6.2f %1i%1i%1i%1i%1i%03i  ; %s" (UFOS), the numbers made without
// printf: it was most of the time.
std::string MountLine(YmForm form, WriterRun& run, int row, const T_Component& c) {
  const T_Feeder& f = *c.Feeder;
  const bool ufos = form == YmForm::UFOS;
  const char* gap = ufos ? "   " : " ";
  std::string line = Format(ufos ? "M%05i=" : "M%04i=", row);
  for (const float value : {c.MidX, c.MidY, c.Rotation}) {
    line += gap;
    AppendFixed(line, run.FiniteOr0(value), 6, 2);
  }
  if (!ufos) return line + Format(" %1i%1i%1i%03i", f.Head, f.Pointfiducial, f.MountFlag, f.FeederID);
  const std::string designator = run.Designator(c);
  return line + Format(" %1i%1i%1i%1i%1i%03i  ; ", f.Opt, f.Head, f.Pointfiducial, f.MountFlag, 0, f.FeederID) +
         designator;
}

// Writes the board file; false when it cannot be opened.
bool WriteBoardFile(YmForm form, const char* progress, WriterRun& run) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return false;
  if (progress) AnnounceWriter(progress);
  WriteHeader(out, path);
  WriteLoggedLine(out, FiducialLine(form, run));
  int row = 0;
  ForEachPlacedComponent([&](const T_Component& c) { WriteLoggedLine(out, MountLine(form, run, row++, c)); });
  CloseWriterFile(out, path);
  return true;
}

}  // namespace

void WriteYamahaYM6021BRD(TStringGrid*) {
  WriterRun run;
  WriteBoardFile(YmForm::YM6021, nullptr, run);
}

void WriteYamahaYM60UFOS(TStringGrid*) {
  WriterRun run;
  WriteBoardFile(YmForm::UFOS, "generating Yamaha YM60 UFOS file...", run);
}

// The feeder file is opened only once the board file is written, so a
// board file that cannot be opened leaves an existing feeder file alone.
void WriteYamahaYM84UFOS(TStringGrid*) {
  WriterRun run;
  if (!WriteBoardFile(YmForm::UFOS, "generating Yamaha YM84 UFOS file...", run)) return;
  const std::string path = Form1->Edit3->Text();
  OutputFile feeders;
  if (!OpenWriterFile(feeders, path)) return;
  WriteYmFeederBlocks(feeders, run, YmFeederName::PartNameBlanks16);
  CloseWriterFile(feeders, path);
}
