// The two CSV lists a MyData macro reads: the Vaskine list (quoted fields,
// blanks removed) and the Tellmarsh list (plain fields, millimetres to
// three decimals).
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/field_routines.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"

namespace {

// Only a layer whose first character is "B" counts as bottom; an empty layer or any other gives
// "Top".
const char* MacroSide(const T_Component& c) { return !c.Layer.empty() && c.Layer[0] == 'B' ? "Bottom" : "Top"; }

// Common frame of both lists; `row` formats one placed component.
template <typename RowFormat>
void WriteMacroList(const char* progress, const char* header, RowFormat row) {
  TForm1& form = *Form1;
  const std::string name = form.Edit2->Text();
  OutputFile out;
  // The file named in Edit2 is opened first; if that fails the writer returns before logging or
  // writing anything.
  if (!OpenWriterFile(out, name)) return;
  SplitInputPath();
  LogLine(progress);
  SetStatus(progress);
  out.Write(header);
  // Read once, so every row names its part the same way.
  const bool value_and_footprint = form.CheckBox21->Checked();
  WriterRun run;
  for (const auto& c : ComponentList) {
    // Components that are not placed get no row.
    if (!IsPlacedComponent(c)) continue;
    // The row's texts are the board's: a line break in one would split it.
    const std::string line = run.BoardText(row(run, c, PlacedPartName(c, value_and_footprint)), c.Designator);
    WriteLoggedLine(out, line);
  }
  // One closing line break after the last row, in both lists.
  out.Write("\n");
  CloseWriterFile(out, name);
}

}  // namespace

void WriteVaskineCSV(TStringGrid*) {
  WriteMacroList("generating Vaskine CSV for Mydata Macro file...",
                 "\"RefDes\",\"Layer\",\"LocationX\",\"LocationY\",\"Rotation\",\"Type\"\n\n\n",
                 [](WriterRun& run, const T_Component& c, const std::string& part) {
                   // Each Vaskine field is quoted, with CsvEscape applied to the designator and
                   // part name.
                   std::string line = "\"" + CsvEscape(c.Designator) + "\",\"" + MacroSide(c) + "\",\"";
                   AppendFixed(line, run.FiniteOr0(c.MidX), 5, 1);
                   line += "\",\"";
                   AppendFixed(line, run.FiniteOr0(c.MidY), 5, 1);
                   line += "\",\"" + std::to_string(AngleNinetyAs900(run.FiniteOr0(c.Rotation))) + "\",\"" +
                           CsvEscape(part) + "\"";
                   // RemoveBlanks runs over the finished line, so blanks inside the designator or
                   // part name go too: "R 1" becomes "R1".
                   return RemoveBlanks(std::move(line));
                 });
}

void WriteTellmarshCSV(TStringGrid*) {
  WriteMacroList("generating Tellmarsh CSV for Mydata Macro file...",
                 "\"Component\",\"X(mm)\",\"Y(mm)\",\"Rotation\",\"Side\",\"Partname\",\"Package\"\n",
                 [](WriterRun& run, const T_Component& c, const std::string& part) {
                   // Tellmarsh fields are written unquoted and unescaped, in the header's order.
                   std::string line = c.Designator + ",";
                   AppendFixed(line, run.FiniteOr0(c.MidX), 6, 3);
                   line += ',';
                   AppendFixed(line, run.FiniteOr0(c.MidY), 6, 3);
                   line += ',';
                   AppendFixed(line, run.FiniteOr0(c.Rotation), 6, 3);
                   return line + "," + MacroSide(c) + "," + c.Pattern + "," + part;
                 });
}
