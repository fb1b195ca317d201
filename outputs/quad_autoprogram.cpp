// The Quad AutoProgram PRN list: one blank-separated line per placed part.
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"

void WriteQuadAutoProgram(TStringGrid*) {
  TForm1& form = *Form1;
  const std::string name = form.Edit2->Text();
  OutputFile out;
  if (!OpenOutputOrLog(out, name)) return;
  SplitFilePath(form.ComboBox5->Text(), BasePath);
  LogLine("generating Quad Autoprogram PRN file...");
  SetStatus("generating Quad Autoprogram PRN file...");

  const bool value_and_footprint = form.CheckBox21->Checked();
  out.Write("PartNo Refdes X Y theta\n\n");
  for (const auto& c : ComponentList) {
    if (!IsPlacedComponent(c)) continue;
    const std::string line = PlacedPartName(c, value_and_footprint) + " " + c.Designator +
                             Format(" %5.1f %5.1f %i", static_cast<double>(c.MidX), static_cast<double>(c.MidY),
                                    AngleNinetyAs900(c.Rotation));
    out.Write(line + "\n");
    LogLine(line);
  }
  out.Write("\n");
  if (!out.Close()) LogLine("cannot write file " + name);
}
