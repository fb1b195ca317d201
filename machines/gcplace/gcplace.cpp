/*
 * Writes a semicolon-separated placement file beside the input with the ".CAD" extension, unless
 * that path is the board being read. Sections follow in a fixed order, each opened by a "#" line
 * and closed by a matching "!" line: the board size, one part line per feeder, one sequence line
 * per placed component, then two fiducial marks. A single WriterRun turns every number and text
 * into its printable form.
 */
#include <string>

#include "app/form1.h"
#include "app/window_command.h"
#include "machines/gcplace/gcplace_writer.h"
#include "machines/writer_frame.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/run_limit.h"
#include "model/text_file.h"
#include "outputs/output_common.h"
#include "outputs/panel_settings.h"

namespace {

// The name of a part: upper case, whole, and without the field separator.
std::string PartName(WriterRun& run, const T_Component& c) {
  return run.FieldSafe(UpperText(run.PartName(c)), ";", '_', c.Designator);
}

}  // namespace

void WriteGCPlaceCAD(TStringGrid*) {
  const std::string path = InputSidePath(".CAD");
  // A GenCAD board is itself a .CAD file: writing would destroy it.
  if (IsSameFile(path, BoardInputPath())) {
    NoteOutputRefusedOverFileRead();
    LogLine("cannot write CAD file: it is the input file " + path);
    return;
  }
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Text, "cannot open CAD file ")) return;
  out.Write("#PCB\n");
  WriterRun run;
  // The %05.2f fields pad with zeros to at least five characters, so a board 8.5 wide is written
  // as 08.50.
  out.Write(Format("%05.2f;%05.2f;1.60)\n", run.Printable(PanelSettings.BoardSizeX),
                   run.Printable(PanelSettings.BoardSizeY)));
  out.Write("!PCB\n#PartID\n");
  for (const T_Feeder& feeder : FeederList) {
    // Each feeder is named by its first component through the same PartName the sequence lines
    // use, so the part names of both sections agree.
    const std::string name = PartName(run, run.FirstComponent(feeder));
    WriteLoggedLine(out, FastFormat("%s ; 1; %i ; 1", name.c_str(), feeder.FeederID));
  }
  out.Write("!PartID\n#Seq\n");
  ForEachPlacedComponent([&](const T_Component& c) {
    const std::string designator = run.FieldSafe(run.Designator(c), ";", '_', c.Designator);
    const std::string name = PartName(run, c);
    WriteLoggedLine(out, FastFormat("%s;%7.4f ; %7.4f ; %i;  %s;%s; 1 ; 45 ; 1 ;2 ;", designator.c_str(),
                                    run.Printable(c.MidX), run.Printable(c.MidY),
                                    WholeDegrees(run.FiniteOr0(c.Rotation)), name.c_str(), name.c_str()));
  });
  out.Write("!Seq\n#Fid\n");
  out.Write(FastFormat("%.2f;%.2f;Mark1;1;0\n", run.Printable(Fiducial1X), run.Printable(Fiducial1Y)));
  out.Write(FastFormat("%.2f;%.2f;Mark2;2;0\n", run.Printable(Fiducial2X), run.Printable(Fiducial2Y)));
  out.Write("!Fid\n");
  CloseWriterFile(out, path);
}
