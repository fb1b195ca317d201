// The NeoDen desktop machines' CSV programs. Their loader wants LF line
// ends, so both files are written in binary mode.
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

// The machines take angles from -180 to 179.
int NeoDenAngle(WriterRun& run, float rotation) {
  const int angle = WholeDegrees(run.FiniteOr0(rotation));
  return angle < 180 ? angle : angle - 360;
}

bool OpenNeoDenFile(OutputFile& out, const char* log_text, const char* status_text) {
  TForm1& form = *Form1;
  if (!OpenWriterFile(out, form.Edit2->Text(), OutputFile::Binary)) return false;
  SplitInputPath();
  LogLine(log_text);
  SetStatus(status_text);
  return true;
}

const char kColumnTitles[] = "%,Head,Stack ,X,Y,Angle,H,Skip,Description,Comment\n";
const char kLegend[] =
    "%, No.of component(1-65534), No. of head(1 or 2), Stack/Feeder (0-15), X-coordinate(0-280), "
    "Y-coordinate(0-240), Angle(-180 -180), H(0-3.00), Skip(0 or 1), Designator, Description(any character)";

}  // namespace

void WriteNeoDenTM220CSV(TStringGrid*) {
  OutputFile out;
  if (!OpenNeoDenFile(out, "generating TM220 CSV  file...", "generating TM220 CSV file...")) return;
  const bool value_and_footprint = Form1->CheckBox21->Checked();
  WriterRun run;

  out.Write("%,Origin Offset,X,Y,\n");
  out.Printf("65535,0,%5.2f,%5.2f,,\n", run.FiniteOr0(PanelSettings.BoardSizeX),
             run.FiniteOr0(PanelSettings.BoardSizeY));
  out.Write("%,Stack Offset,Stack ,X,Y,\n");
  for (const auto& feeder : FeederList) {
    // A feeder emptied by a grid edit has no part to name.
    const std::string part = feeder.Components.empty()
                                 ? std::string()
                                 : run.BoardText(PlacedPartName(*feeder.Components.front(), value_and_footprint),
                                                 feeder.Components.front()->Designator);
    // The stack the placement rows pick from: the feeder's own number. Its
    // place in the list only matches that number until the user swaps or
    // renumbers feeders in the grid or the library, and then the machine
    // would load one part and place another.
    out.Printf("65535,1,%i,0,0,%s\n", feeder.FeederID, part.c_str());
  }
  for (int i = 1; i <= 9; ++i) out.Printf("65535,2,%i,4,,\n", i);
  for (int i = 10; i <= 12; ++i) out.Printf("65535,2,%i,4,,,,,,,\n", i);
  for (int i = 13; i <= 15; ++i) out.Printf("65535,2,%i,8,,,,,,,\n", i);
  out.Write("\n");
  out.Write("%,Jointed Board,X,Y\n");
  out.Write("65535,3,1,0,0,0,0,0,\n\n");
  out.Write(kColumnTitles);
  out.Write(kColumnTitles);
  out.Write(std::string(kLegend) + "\n");
  LogLine(kLegend);
  out.Write(kColumnTitles);
  out.Write("0,10,0,0,0,0,0,0,,\n");
  out.Write(kColumnTitles);

  int number = 0;
  int head = 1;
  int previous_feeder = 1;
  for (const auto& c : ComponentList) {
    if (!IsPlacedComponent(c)) continue;
    const int feeder = c.Feeder->FeederID;
    if (feeder != previous_feeder) head = 1;
    std::string row = std::to_string(++number) + "," + std::to_string(head) + "," + std::to_string(feeder) + ",";
    AppendFixed(row, run.FiniteOr0(c.MidX), 5, 1);
    row += ',';
    AppendFixed(row, run.FiniteOr0(c.MidY), 5, 1);
    row += "," + std::to_string(NeoDenAngle(run, c.Rotation)) + ",0.5,0," + c.Designator + "," +
           PlacedPartName(c, value_and_footprint);
    // The row's texts are the board's: a line break in one would split it.
    row = run.BoardText(RemoveBlanks(std::move(row)), c.Designator);
    WriteLoggedLine(out, row);
    previous_feeder = feeder;
    if (++head == 3) head = 1;
  }
  out.Write("\n");
  CloseWriterFile(out, Form1->Edit2->Text());
}

void WriteNeoDen4CSV(TStringGrid*) {
  OutputFile out;
  if (!OpenNeoDenFile(out, "generating NeoDen4 CSV  file...", "generating NeoDen 4 CSV file...")) return;
  const bool value_and_footprint = Form1->CheckBox21->Checked();
  WriterRun run;
  out.Write("Designator,Footprint,Mid X,Mid Y,Layer,Rotation,Comment\n");
  out.Write(",,,,,,\n");
  for (const auto& c : ComponentList) {
    if (!IsPlacedComponent(c)) continue;
    const char* layer = !c.Layer.empty() && c.Layer[0] == 'B' ? "B" : "T";
    std::string row = c.Designator + "," + c.Pattern + ",";
    AppendFixed(row, run.FiniteOr0(c.MidX), 5, 2);
    row += ',';
    AppendFixed(row, run.FiniteOr0(c.MidY), 5, 2);
    row += std::string(",") + layer + "," + std::to_string(NeoDenAngle(run, c.Rotation)) + "," +
           PlacedPartName(c, value_and_footprint);
    row = run.BoardText(RemoveBlanks(std::move(row)), c.Designator);
    WriteLoggedLine(out, row);
  }
  out.Write("\n");
  CloseWriterFile(out, Form1->Edit2->Text());
}
