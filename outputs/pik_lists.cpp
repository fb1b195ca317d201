// The Protel-style PIK list written after every machine program, and the
// Essemtec PIK list, its machine-program cousin.
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/list_outputs.h"
#include "outputs/output_common.h"
#include "outputs/outputs.h"

namespace {

struct Position {
  float x, y;
};

// The six coordinates of a row (mid, reference, pad), in the list's unit.
// Each number as "%<width>.2f" followed by its unit; a number that is not
// finite is written as 0 under the run's warning.
std::string SixCoordinates(const Position (&points)[3], bool millimetres, int width, const char* separator,
                           WriterRun& run) {
  std::string text;
  const char* unit = millimetres ? "mm" : "mil";
  for (int i = 0; i < 3; ++i) {
    for (float value : {points[i].x, points[i].y}) {
      value = run.FiniteOr0(value);
      if (!text.empty()) text += separator;
      AppendFixed(text, millimetres ? static_cast<double>(value) : Mils(value), width, 2);
      text += unit;
    }
  }
  return text;
}

std::string ComponentCoordinates(const T_Component& c, bool millimetres, int width, const char* separator,
                                 WriterRun& run) {
  const Position points[3] = {{c.MidX, c.MidY}, {c.RefX, c.RefY}, {c.PadX, c.PadY}};
  return SixCoordinates(points, millimetres, width, separator, run);
}

std::string FiducialCoordinates(float x, float y, bool millimetres, int width, const char* separator,
                                WriterRun& run) {
  const Position points[3] = {{x, y}, {x, y}, {x, y}};
  return SixCoordinates(points, millimetres, width, separator, run);
}

}  // namespace

void WriteProtelPIK() {
  TForm1& form = *Form1;
  OutputFile out;
  if (!OpenWriterFile(out, form.Edit4->Text())) return;
  SplitInputPath();
  LogLine("generating PIK file...");
  // The program reads this list back as its input: a line break in a board
  // text would split a row, and "nan" would be no length, so texts and
  // numbers pass the writers' frame as in the machine programs.
  WriterRun run;

  const bool millimetres = form.CheckBox11->Checked();
  const bool comment_last = form.CheckBox12->Checked();
  const bool show_id = form.CheckBox13->Checked();
  const bool show_feeder = form.CheckBox22->Checked();
  const bool omit_headers = form.CheckBox16->Checked();

  if (!omit_headers) {
    out.Printf("Protel PIK for %s.PCB\n", BasePath.c_str());
    out.Write("This file reproduces the Protel PIK file but with comments and ID columns\n");
    out.Write("Throughhole components are omitted and DPAK's have their centrepoint moved to the largest Pad\n");
    out.Write("Components are sorted by User string input value\n");
    WriteDuplicateDesignatorReport(out, run);
    out.Printf("Total number of components = %zu \n", ComponentList.size());
  }

  std::string header;
  if (show_id) header += "ID\t";
  if (show_feeder) header += "Fdr\t";
  header += comment_last ? "Designator\tPattern\tMid X\tMid Y\tRef X\tRef Y\tPad X\tPad Y\tTB\tRotation\tComment"
                         : "Designator\tPattern\tComment\tMid X\tMid Y\tRef X\tRef Y\tPad X\tPad Y\tTB\tRotation";
  out.Write(header + "\n\n");

  int row_number = 0;
  for (const auto& c : ComponentList) {
    std::string row;
    // In millimetres the ID column counts the rows; in mil it has always
    // shown the component's ID (its feeder number after feeder generation).
    if (show_id) row += std::to_string(millimetres ? row_number : c.ID) + "\t";
    if (show_feeder) row += std::to_string(FeederNumber(c)) + "\t";
    row += run.Designator(c) + "\t" + run.Pattern(c) + "\t";
    if (!comment_last) row += run.Comment(c) + "\t";
    row += ComponentCoordinates(c, millimetres, 5, "\t", run);
    row += '\t';
    row += SideLetter(c);
    row += '\t';
    AppendFixed(row, run.Printable(c.Rotation), 5, 2);
    if (comment_last) row += "\t" + run.Comment(c);
    out.Write(row + "\n");
    ++row_number;
  }

  if (form.CheckBox9->Checked()) {
    const char* tail = comment_last ? "T\t0.00\tFID\n" : "T\t0.00\n";
    out.Write("FID1\tFID\t" + FiducialCoordinates(Fiducial1X, Fiducial1Y, millimetres, 5, "\t", run) + "\t" + tail);
    out.Write("FID2\tFID\t" + FiducialCoordinates(Fiducial2X, Fiducial2Y, millimetres, 5, "\t", run) + "\t" + tail);
  }
  CloseWriterFile(out, form.Edit4->Text());
}

// The Essemtec list is this model's machine program: it goes to the machine
// program file (Edit2), so the Protel list that follows every program
// (Edit4) no longer replaces it.
void WriteEssemtecPIK(TStringGrid*) {
  TForm1& form = *Form1;
  const std::string name = form.Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, name)) return;
  SplitInputPath();
  LogLine("generating Essemtec PIK file...");
  SetStatus("generating Essemtec PIK file...");
  // A machine program like the others: its texts and numbers pass through
  // the writers' frame, so no board text starts a row of its own.
  WriterRun run;

  const bool millimetres = form.CheckBox11->Checked();
  if (!form.CheckBox16->Checked()) {
    out.Printf("Essemtec PIK for %s.PCB\n", BasePath.c_str());
    const auto duplicate = FirstDuplicateDesignator(ComponentList);
    if (duplicate) {
      const std::string report = "Multiple use of the designators: " + run.BoardText(*duplicate, *duplicate);
      WriteLoggedLine(out, report);
    }
  }
  if (form.CheckBox9->Checked()) {
    const char* format = millimetres ? "FID locations\tX1=%5.2fmm\tY1=%5.2fmm\tX2=%5.2fmm\tY2=%5.2fmm\n"
                                     : "FID locations\tX1=%5.2fmil\tY1=%5.2fmil\tX2=%5.2fmil\tY2=%5.2fmil\n";
    auto unit = [&](float mm) { return millimetres ? run.Printable(mm) : Mils(run.FiniteOr0(mm)); };
    out.Printf(format, unit(Fiducial1X), unit(Fiducial1Y), unit(Fiducial2X), unit(Fiducial2Y));
  }
  out.Write("Designator\tPattern\tMid X\tMid Y\tRef X\tRef Y\tPad X\tPad Y\tTB\tRotation\tComment\n");
  for (const auto& c : ComponentList) {
    std::string row =
        run.Designator(c) + "\t" + run.Pattern(c) + "\t" + ComponentCoordinates(c, millimetres, 9, " ", run) + "\t";
    row += SideLetter(c);
    row += '\t';
    AppendFixed(row, run.Printable(c.Rotation), 9, 2);
    out.Write(row + "\t" + run.Comment(c) + "\n");
  }
  CloseWriterFile(out, name);
}
