/*
 * Writes the UNICAM text program. It writes the fixed keyword header first, then an XYOFFSET line
 * whose origin is read from Edit25 and Edit26, then the two fiducial lines. Finally it writes one
 * line per placed component: name, designator, X, Y and rotation. Names come from ValueFootprint
 * and designators from Designator, both without blanks and padded to 25 and 10.
 */
#include "machines/unicam/unicam_writer.h"

#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_settings.h"

namespace {

// The header's first column is as wide as the placement rows' name and its
// blank, so the keywords line up with the designators.
const char* const kFixedHeader[] = {
    "000                       {UNITS}     1.000   1.000   360",
    "000                       {FACTOR}    1",
    "000                       {XYSWAP}",
    "000                       {AXISDIR}   -1      -1",
    "000                       {THETADIR}  1       0",
    "000                       {WIDTH}     0.774   0       ",
    "000                       {COLROW}    1.000   1.000",
};

// The "% 6.3f" format gives a positive value a leading blank in place of the sign, so 1.5 gives "
// 1.500" and -1.5 gives "-1.500", which keeps the columns aligned.
void WriteOffsetAndFiducials(OutputFile& out, WriterRun& run) {
  T_PanelSettings& panel = PanelSettings;
  // The origin stays in the panel record for the writers that read it later.
  panel.PCBOriginX = PanelDecimal(Form1->Edit25->Text());
  panel.PCBOriginY = PanelDecimal(Form1->Edit26->Text());
  out.Printf("000                       {XYOFFSET} % 6.3f % 6.3f\n", run.FiniteOr0(panel.PCBOriginX),
             run.FiniteOr0(panel.PCBOriginY));
  out.Printf("Fid1                      *I1        % 6.3f % 6.3f\n", run.FiniteOr0(Fiducial1X),
             run.FiniteOr0(Fiducial1Y));
  out.Printf("Fid2                      *I2        % 6.3f % 6.3f\n", run.FiniteOr0(Fiducial2X),
             run.FiniteOr0(Fiducial2Y));
}

}  // namespace

// Returns without writing anything if the Edit2 path cannot be opened.
void WriteUnicam(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating UNICAM  file...", "generating UNICAM file...");
  SplitInputPath();
  for (const char* line : kFixedHeader) {
    out.Write(line);
    out.Write("\n");
  }
  WriterRun run;
  WriteOffsetAndFiducials(out, run);
  ForEachPlacedComponent([&](const T_Component& c) {
    // Padding to 25 plus the blank in the format matches the header's first column, which puts the
    // designators under the keywords.
    const std::string name = PadRight(run.BoardText(RemoveBlanks(c.ValueFootprint), c.Designator), 25);
    const std::string designator = PadRight(run.BoardText(RemoveBlanks(c.Designator), c.Designator), 10);
    WriteLoggedLine(out, Format("%s %s % 6.3f % 6.3f % 6.3f", name.c_str(), designator.c_str(), run.FiniteOr0(c.MidX),
                                run.FiniteOr0(c.MidY), run.FiniteOr0(c.Rotation)));
  });
  CloseWriterFile(out, path);
}
