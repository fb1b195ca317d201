// The diagnostic ".TST" dump of what the readers and the pipeline made of
// the board: origin, viewport, corners, components, keep-out tracks, top
// pads and arcs.
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "model/units.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"

namespace {

// A float as a default output stream writes it: six significant digits.
std::string StreamFloat(float value) { return Format("%g", static_cast<double>(value)); }
std::string StreamMils(float mm) { return StreamFloat(static_cast<float>(MmToMils(mm))); }

void WriteSynthesisedEdge(OutputFile& out, float x1, float y1, float x2, float y2) {
  out.Printf("%5.2f %5.2f %5.2f %5.2f\n", static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
             static_cast<double>(y2));
  out.Printf("%5.2f %5.2f %5.2f %5.2f\n", Mils(x1), Mils(y1), Mils(x2), Mils(y2));
}

}  // namespace

void WriteTestDump(TStringGrid*) {
  TForm1& form = *Form1;
  SplitFilePath(form.Edit2->Text(), BasePath);
  const std::string name = BasePath + ".TST";
  OutputFile out;
  if (!OpenOutputOrLog(out, name)) return;
  SplitFilePath(form.Edit2->Text(), BasePath);
  LogLine("generating Test file...");

  auto d = [](float value) { return static_cast<double>(value); };
  out.Write("originX originY\n");
  out.Printf("%s %5.2f %s %5.2f \n", "X: ", d(BoardInfo.OriginX), "Y: ", d(BoardInfo.OriginY));
  out.Write("VPLX VPLY VPHX VPHY\n");
  out.Printf("%s %5.2f %s %5.2f %s %5.2f %s %5.2f  \n", "VPLX: ", d(BoardInfo.VPLX), "VPLY: ", d(BoardInfo.VPLY),
             "VPHX: ", d(BoardInfo.VPHX), "VPHY: ", d(BoardInfo.VPHY));
  const float xbl = PanelSettings.BoardBottomLeftX, ybl = PanelSettings.BoardBottomLeftY;
  const float xtr = PanelSettings.BoardSizeX, ytr = PanelSettings.BoardSizeY;
  out.Write("Bottom Left, Top Right\n");
  out.Printf("%s %5.2f %s %5.2f %s %5.2f %s %5.2f\n", "XBL: ", d(xbl), "YBL: ", d(ybl), "XTR: ", d(xtr), "YTR: ",
             d(ytr));

  out.Write("Component Designator Pattern ID X Y Rotation\n");
  for (const auto& c : ComponentList) {
    std::string line = c.Designator + " " + c.Pattern + " " + std::to_string(c.ID) + " ";
    AppendFixed(line, c.MidX, 5, 2);
    line += ' ';
    AppendFixed(line, c.MidY, 5, 2);
    line += ' ';
    AppendFixed(line, c.Rotation, 5, 2);
    out.Write(line + "\n");
  }

  out.Write("Protel Keepout Tracks X1 Y1 X2 Y2\n");
  for (const auto& t : TrackList) {
    if (t.Layer != "KEEPOUT") continue;
    out.Write(StreamFloat(t.X1) + "mm\t" + StreamFloat(t.Y1) + "mm\t" + StreamFloat(t.X2) + "mm\t" +
              StreamFloat(t.Y2) + "mm\t" + t.Layer + "\n");
    out.Write(StreamMils(t.X1) + "mils\t" + StreamMils(t.Y1) + "mils\t" + StreamMils(t.X2) + "mils\t" +
              StreamMils(t.Y2) + "mils\n");
  }

  out.Write("Synthesized Keepout Tracks X1 Y1 X2 Y2\n");
  WriteSynthesisedEdge(out, xbl, ybl, xbl, ytr);
  WriteSynthesisedEdge(out, xbl, ytr, xtr, ytr);
  WriteSynthesisedEdge(out, xtr, ytr, xtr, ybl);
  WriteSynthesisedEdge(out, xtr, ybl, xbl, ybl);

  out.Write("Component Pads\n");
  out.Write("ID Designator Name X Y XSize YSize Layer\n");
  for (const auto& p : PadList) {
    if (p.Layer != "TOP") continue;
    out.Write(Format("%i ", p.ComponentIndex) + p.Designator + " " + p.Name +
              Format(" %5.2f %5.2f %5.2f %5.2f ", d(p.X), d(p.Y), d(p.SizeX), d(p.SizeY)) + p.Shape + " " + p.Layer +
              "\n");
  }

  for (const auto& a : ArcList) {
    out.Write(Format("%i \t", a.ComponentIndex) + StreamFloat(a.X) + "mm\t" + StreamFloat(a.Y) + "mm\t" +
              StreamFloat(a.Radius) + "mm\t" + StreamFloat(a.StartAngle) + "deg\t" + StreamFloat(a.EndAngle) +
              "deg\t" + a.Layer + "\n");
  }
  if (!out.Close()) LogLine("cannot write file " + name);
}
