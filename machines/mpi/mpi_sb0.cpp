/*
 * Writes the MPI sb0 list at Edit2's path: "R3A-N", nine empty lines, one row per placed
 * component, then "*". Each row is position, angle as AngleNinetyAs900 gives it, designator and
 * feeder number.
 */
#include <string>

#include "app/form1.h"
#include "machines/mpi/mpi_sb0_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"

void WriteMPISB0(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceWriter("generating MPI sb0 file...");
  out.Write("R3A-N\n\n\n\n\n\n\n\n\n\n");
  WriterRun run;
  ForEachPlacedComponent([&](const T_Component& c) {
    // A comma inside the designator would move the feeder column, a line
    // break would end the row.
    const std::string designator =
        run.FieldSafe(run.BoardText(RemoveBlanks(c.Designator), c.Designator), ",", '_', c.Designator);
    // Every blank in the finished row is removed, so the "%5.1f" padding disappears: X 12.5 prints
    // " 12.5" and is written "12.5". Every row begins with a comma.
    WriteLoggedLine(out, RemoveBlanks(FastFormat(",%5.1f,%5.1f,%i,%s,%i", run.FiniteOr0(c.MidX), run.FiniteOr0(c.MidY),
                                                 AngleNinetyAs900(run.FiniteOr0(c.Rotation)), designator.c_str(),
                                                 FeederNumber(c))));
  });
  out.Write("*\n");
  CloseWriterFile(out, path);
}
