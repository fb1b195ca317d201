// The VisualPlace CSV list: every component, fitted or not, in inch.
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"

namespace {

const char* SideText(const T_Component& c) {
  if (c.Layer.empty()) return "";
  if (c.Layer[0] == 'T') return "Top";
  if (c.Layer[0] == 'B') return "Bottom";
  return "";
}

}  // namespace

void WriteVisualPlaceCSV(TStringGrid*) {
  TForm1& form = *Form1;
  const std::string name = form.Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, name)) return;
  LogLine("generating VisualPlace PCB CSV file...");
  WriterRun run;

  if (!form.CheckBox16->Checked()) WriteDuplicateDesignatorReport(out, run);
  if (!form.CheckBox13->Checked()) {
    out.Write("# Created by Quorvantel for VisualPlace version 2.0.5140 at " + BoardInfo.Date + " " + BoardInfo.Time +
              "\n");
    out.Write("# Report origin: (0.0/0.0) = lower left corner of PCB\n");
  }
  out.Write("# Units: inch\n");
  out.Write("\"Designator\",\"Value\",\"X\",\"Y\",\"Rotation\",\"Side\",\"Package\"\n");

  // The fiducials are given in inch like every other position of the file,
  // which declares its unit as inch (no unit letters).
  if (form.CheckBox9->Checked()) {
    const struct {
      const char* name;
      float x, y;
    } fiducials[] = {{"FID1", Fiducial1X, Fiducial1Y}, {"FID2", Fiducial2X, Fiducial2Y}, {"FID3", Fiducial3X, Fiducial3Y}};
    for (const auto& f : fiducials)
      out.Printf("\"%s\",\"%s\", %7.4f, %7.4f,0, Top, Pad\n", f.name, f.name, Inches(run.FiniteOr0(f.x)),
                 Inches(run.FiniteOr0(f.y)));
  }

  for (const auto& c : ComponentList) {
    // A line break inside the quotes is still a new row to the machines' readers.
    const auto field = [&](const std::string& text) { return CsvEscape(run.BoardText(text, c.Designator)); };
    std::string line = "\"" + field(c.Designator) + "\",\"" + field(c.Comment) + "\",\"";
    AppendFixed(line, Inches(run.FiniteOr0(c.MidX)), 7, 4);
    line += "\",\"";
    AppendFixed(line, Inches(run.FiniteOr0(c.MidY)), 7, 4);
    line += "\",\"";
    AppendFixed(line, run.FiniteOr0(c.Rotation), 4, 1);
    line += "\",\"" + std::string(SideText(c)) + "\",\"" + field(c.Pattern) + "\"\n";
    out.Write(line);
  }
  CloseWriterFile(out, name);
}
