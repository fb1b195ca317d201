// The two CSV lists a MyData macro reads: the Vaskine list (quoted fields,
// blanks removed) and the Tellmarsh list (plain fields, millimetres to
// three decimals).
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "outputs/field_routines.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"

namespace {

const char* MacroSide(const T_Component& c) { return !c.Layer.empty() && c.Layer[0] == 'B' ? "Bottom" : "Top"; }

// Common frame of both lists; `row` formats one placed component.
template <typename RowFormat>
void WriteMacroList(const char* progress, const char* header, RowFormat row) {
  TForm1& form = *Form1;
  const std::string name = form.Edit2->Text();
  OutputFile out;
  if (!OpenOutputOrLog(out, name)) return;
  SplitFilePath(form.ComboBox5->Text(), BasePath);
  LogLine(progress);
  SetStatus(progress);
  out.Write(header);
  const bool value_and_footprint = form.CheckBox21->Checked();
  for (const auto& c : ComponentList) {
    if (!IsPlacedComponent(c)) continue;
    const std::string line = row(c, PlacedPartName(c, value_and_footprint));
    out.Write(line + "\n");
    LogLine(line);
  }
  out.Write("\n");
  if (!out.Close()) LogLine("cannot write file " + name);
}

}  // namespace

void WriteVaskineCSV(TStringGrid*) {
  WriteMacroList("generating Vaskine CSV for Mydata Macro file...",
                 "\"RefDes\",\"Layer\",\"LocationX\",\"LocationY\",\"Rotation\",\"Type\"\n\n\n",
                 [](const T_Component& c, const std::string& part) {
                   return RemoveBlanks("\"" + CsvEscape(c.Designator) + "\",\"" + MacroSide(c) + "\"," +
                                       Format("\"%5.1f\",\"%5.1f\",\"%i\",", static_cast<double>(c.MidX),
                                              static_cast<double>(c.MidY), AngleNinetyAs900(c.Rotation)) +
                                       "\"" + CsvEscape(part) + "\"");
                 });
}

void WriteTellmarshCSV(TStringGrid*) {
  WriteMacroList("generating Tellmarsh CSV for Mydata Macro file...",
                 "\"Component\",\"X(mm)\",\"Y(mm)\",\"Rotation\",\"Side\",\"Partname\",\"Package\"\n",
                 [](const T_Component& c, const std::string& part) {
                   return c.Designator +
                          Format(",%6.3f,%6.3f,%6.3f,", static_cast<double>(c.MidX), static_cast<double>(c.MidY),
                                 static_cast<double>(c.Rotation)) +
                          MacroSide(c) + "," + c.Pattern + "," + part;
                 });
}
