// The Quad AutoProgram PRN list: one blank-separated line per placed part.
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"

void WriteQuadAutoProgram(TStringGrid*) {
  TForm1& form = *Form1;
  const std::string name = form.Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, name)) return;
  SplitInputPath();
  LogLine("generating Quad Autoprogram PRN file...");
  SetStatus("generating Quad Autoprogram PRN file...");

  const bool value_and_footprint = form.CheckBox21->Checked();
  WriterRun run;
  out.Write("PartNo Refdes X Y theta\n\n");
  for (const auto& c : ComponentList) {
    // Parts that IsPlacedComponent rejects get no line.
    if (!IsPlacedComponent(c)) continue;
    // Part name and designator pass through BoardText as one text, so a line break in either
    // cannot split the output line.
    std::string line = run.BoardText(PlacedPartName(c, value_and_footprint) + " " + c.Designator, c.Designator) + " ";
    AppendFixed(line, run.FiniteOr0(c.MidX), 5, 1);
    line += ' ';
    AppendFixed(line, run.FiniteOr0(c.MidY), 5, 1);
    // A rotation that is not finite becomes 0 before AngleNinetyAs900 converts it.
    line += " " + std::to_string(AngleNinetyAs900(run.FiniteOr0(c.Rotation)));
    WriteLoggedLine(out, line);
  }
  // A blank line ends the list after the last part.
  out.Write("\n");
  CloseWriterFile(out, name);
}
