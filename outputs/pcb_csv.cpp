// The PCB CSV list (and the same text under the spreadsheet item): the
// component list with centre, reference and pad positions, as the generic
// PCB CSV reader reads it back by its header texts.
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"

namespace {

// "H" (a layer some readers name by its first letter) is listed as M.
char PcbCsvSide(const T_Component& c) {
  const char side = SideLetter(c);
  return side == 'H' ? 'M' : side;
}

// The CSV and spreadsheet items share this and differ only in the progress text they log; both
// write to the file named in Edit2. If the file does not open, nothing is logged or written.
// Otherwise the order is: summary lines, header, one row per component, fiducial rows, then the
// close.
void WritePcbList(const char* progress) {
  TForm1& form = *Form1;
  const std::string name = form.Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, name)) return;
  LogLine(progress);
  WriterRun run;

  const bool millimetres = form.CheckBox11->Checked();
  const bool comment_last = form.CheckBox12->Checked();
  const bool show_id = form.CheckBox13->Checked();
  const bool show_feeder = form.CheckBox22->Checked();

  // Checking CheckBox16 drops the duplicate-designator report and the component total; the header
  // and the rows are written either way.
  if (!form.CheckBox16->Checked()) {
    WriteDuplicateDesignatorReport(out, run);
    out.Printf("# Total number of components = %zu \n", ComponentList.size());
  }
  std::string header;
  if (show_id) header += Format("%s,", "ID");
  if (show_feeder) header += Format("%s,", "Fdr");
  // The row loop below places Comment either after Pattern or last, using the same flag, so the
  // two orders must stay in step.
  header += comment_last ? "\"Designator\",\"Pattern\",\"Mid X\",\"Mid Y\",\"Ref X\",\"Ref Y\",\"Pad X\",\"Pad "
                           "Y\",\"TB\",\"Rotation\",\"Comment\""
                         : "\"Designator\",\"Pattern\",\"Comment\",\"Mid X\",\"Mid Y\",\"Ref X\",\"Ref Y\",\"Pad "
                           "X\",\"Pad Y\",\"TB\",\"Rotation\"";
  out.Write(header + "\n\n");

  // The unit text carries the closing quote and the comma, so each coordinate comes out as
  // "<number>mm" or "<number>mil", followed by a comma.
  const char* unit = millimetres ? "mm\"," : "mil\",";
  auto in_unit = [&](float mm) {
    return millimetres ? static_cast<double>(run.FiniteOr0(mm)) : Mils(run.FiniteOr0(mm));
  };
  // Component rows are counted from 1. After the loop this equals the component count, and the
  // first fiducial row takes the next number: 40 components give that row ID 41.
  int row_number = 0;
  for (const auto& c : ComponentList) {
    std::string row;
    ++row_number;
    if (show_id) row += std::to_string(row_number) + ",";
    if (show_feeder) row += std::to_string(FeederNumber(c)) + ",";
    // A line break inside the quotes is still a new row to most readers.
    const auto field = [&](const std::string& text) { return CsvQuoted(run.BoardText(text, c.Designator)); };
    row += field(c.Designator) + "," + field(c.Pattern) + ",";
    if (!comment_last) row += field(c.Comment) + ",";
    for (float value : {c.MidX, c.MidY, c.RefX, c.RefY, c.PadX, c.PadY}) {
      row += '"';
      AppendFixed(row, in_unit(value), 5, 2);
      row += unit;
    }
    row += '"';
    row += PcbCsvSide(c);
    row += "\",\"";
    AppendFixed(row, run.FiniteOr0(c.Rotation), 5, 2);
    row += '"';
    if (comment_last) row += "," + field(c.Comment);
    out.Write(row + "\n");
  }

  if (form.CheckBox9->Checked()) {
    const struct {
      const char* name;
      float x, y;
    } fiducials[] = {{"FID1", Fiducial1X, Fiducial1Y}, {"FID2", Fiducial2X, Fiducial2Y}, {"FID3", Fiducial3X, Fiducial3Y}};
    const char* field = millimetres ? "%5.2fmm," : "%5.2fmil,";
    bool first = true;
    for (const auto& f : fiducials) {
      std::string row;
      // Only the first fiducial row gets an ID, and no fiducial row gets a feeder column, so with
      // those options on, the later fiducial rows are shorter than the component rows.
      if (show_id && first) row += Format("%i,", row_number + 1);
      first = false;
      row += std::string(f.name) + ",PAD,";
      // The fiducial point fills the mid, reference and pad pairs alike, unquoted, with each field
      // ending in a comma before the fixed tail.
      for (int i = 0; i < 3; ++i) row += Format(field, in_unit(f.x)) + Format(field, in_unit(f.y));
      out.Write(row + " T, 0.00,Pad\n");
    }
  }
  CloseWriterFile(out, name);
}

}  // namespace

void WritePCBCSV(TStringGrid*) { WritePcbList("generating PCB CSV file..."); }
void WritePCBXLS(TStringGrid*) { WritePcbList("generating PCB XLS file..."); }
