// The diagnostic ".TST" dump of what the readers and the pipeline made of
// the board: origin, viewport, corners, components, keep-out tracks, top
// pads and arcs.
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "model/units.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"

namespace {

// The dump goes through the writers' frame like a program: a text with a
// line break would start a line of its own, and a number that is not
// finite is written as 0, each with the run's one warning.

// A float as a default output stream writes it: six significant digits.
std::string StreamFloat(WriterRun& run, float value) { return Format("%g", run.Printable(value)); }
// A value that is not finite becomes 0 first; the rest is converted through MmToMils and printed
// in the same six-significant-digit form as StreamFloat.
std::string StreamMils(WriterRun& run, float mm) {
  return StreamFloat(run, static_cast<float>(MmToMils(run.FiniteOr0(mm))));
}

// Writes one edge twice: first in millimetres, then through Mils, the same way the keep-out tracks
// above are written.
void WriteSynthesisedEdge(OutputFile& out, WriterRun& run, float x1, float y1, float x2, float y2) {
  // Non-finite coordinates are zeroed before either line is written, so both lines describe the
  // same edge.
  for (float* value : {&x1, &y1, &x2, &y2}) *value = run.FiniteOr0(*value);
  out.Printf("%5.2f %5.2f %5.2f %5.2f\n", static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
             static_cast<double>(y2));
  out.Printf("%5.2f %5.2f %5.2f %5.2f\n", Mils(x1), Mils(y1), Mils(x2), Mils(y2));
}

}  // namespace

void WriteTestDump(TStringGrid*) {
  TForm1& form = *Form1;
  // The dump's name is BasePath, as split from the path in Edit2, with .TST appended.
  SplitFilePath(form.Edit2->Text(), BasePath);
  const std::string name = BasePath + ".TST";
  OutputFile out;
  if (!OpenWriterFile(out, name)) return;
  SplitFilePath(form.Edit2->Text(), BasePath);
  LogLine("generating Test file...");

  WriterRun run;
  auto d = [&](float value) { return run.Printable(value); };
  auto text = [&](const std::string& board_text, const std::string& part) { return run.BoardText(board_text, part); };
  out.Write("originX originY\n");
  out.Printf("%s %5.2f %s %5.2f \n", "X: ", d(BoardInfo.OriginX), "Y: ", d(BoardInfo.OriginY));
  out.Write("VPLX VPLY VPHX VPHY\n");
  out.Printf("%s %5.2f %s %5.2f %s %5.2f %s %5.2f  \n", "VPLX: ", d(BoardInfo.VPLX), "VPLY: ", d(BoardInfo.VPLY),
             "VPHX: ", d(BoardInfo.VPHX), "VPHY: ", d(BoardInfo.VPHY));
  // The XTR and YTR values, and the far corner of the synthesised edges below, come from the board
  // size fields as they stand.
  const float xbl = PanelSettings.BoardBottomLeftX, ybl = PanelSettings.BoardBottomLeftY;
  const float xtr = PanelSettings.BoardSizeX, ytr = PanelSettings.BoardSizeY;
  out.Write("Bottom Left, Top Right\n");
  out.Printf("%s %5.2f %s %5.2f %s %5.2f %s %5.2f\n", "XBL: ", d(xbl), "YBL: ", d(ybl), "XTR: ", d(xtr), "YTR: ",
             d(ytr));

  out.Write("Component Designator Pattern ID X Y Rotation\n");
  for (const auto& c : ComponentList) {
    std::string line = run.Designator(c) + " " + run.Pattern(c) + " " + std::to_string(c.ID) + " ";
    AppendFixed(line, d(c.MidX), 5, 2);
    line += ' ';
    AppendFixed(line, d(c.MidY), 5, 2);
    line += ' ';
    AppendFixed(line, d(c.Rotation), 5, 2);
    out.Write(line + "\n");
  }

  out.Write("Protel Keepout Tracks X1 Y1 X2 Y2\n");
  for (const auto& t : TrackList) {
    // Only tracks on the KEEPOUT layer are listed. Each gets a millimetre line that ends with its
    // layer and a mils line without it.
    if (t.Layer != "KEEPOUT") continue;
    out.Write(StreamFloat(run, t.X1) + "mm\t" + StreamFloat(run, t.Y1) + "mm\t" + StreamFloat(run, t.X2) + "mm\t" +
              StreamFloat(run, t.Y2) + "mm\t" + t.Layer + "\n");
    out.Write(StreamMils(run, t.X1) + "mils\t" + StreamMils(run, t.Y1) + "mils\t" + StreamMils(run, t.X2) + "mils\t" +
              StreamMils(run, t.Y2) + "mils\n");
  }

  out.Write("Synthesized Keepout Tracks X1 Y1 X2 Y2\n");
  // The four edges go round the rectangle from the bottom left: up the left side, across the top,
  // down the right side, back along the bottom. For a corner at 0,0 and a size of 100 by 80, the
  // first line reads 0.00 0.00 0.00 80.00.
  WriteSynthesisedEdge(out, run, xbl, ybl, xbl, ytr);
  WriteSynthesisedEdge(out, run, xbl, ytr, xtr, ytr);
  WriteSynthesisedEdge(out, run, xtr, ytr, xtr, ybl);
  WriteSynthesisedEdge(out, run, xtr, ybl, xbl, ybl);

  out.Write("Component Pads\n");
  out.Write("ID Designator Name X Y XSize YSize Layer\n");
  for (const auto& p : PadList) {
    // Only pads on the TOP layer are listed. The pad's designator names the part for BoardText on
    // every text of the row.
    if (p.Layer != "TOP") continue;
    out.Write(Format("%i ", p.ComponentIndex) + text(p.Designator, p.Designator) + " " + text(p.Name, p.Designator) +
              Format(" %5.2f %5.2f %5.2f %5.2f ", d(p.X), d(p.Y), d(p.SizeX), d(p.SizeY)) +
              text(p.Shape, p.Designator) + " " + p.Layer + "\n");
  }

  // Arcs of every layer follow with no heading line, one line each with positions and radius in
  // millimetres and angles in degrees.
  for (const auto& a : ArcList) {
    out.Write(Format("%i \t", a.ComponentIndex) + StreamFloat(run, a.X) + "mm\t" + StreamFloat(run, a.Y) + "mm\t" +
              StreamFloat(run, a.Radius) + "mm\t" + StreamFloat(run, a.StartAngle) + "deg\t" +
              StreamFloat(run, a.EndAngle) + "deg\t" + a.Layer + "\n");
  }
  CloseWriterFile(out, name);
}
