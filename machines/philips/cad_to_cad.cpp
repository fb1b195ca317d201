// The Philips/Assembleon CAD to CAD file: bracketed sections, each closed
// by its END line, with the board frame, the boards of the panel, empty
// reference hole, fiducial and bad mark sections, and the component
// coordinates.
#include <string>

#include "app/form1.h"
#include "machines/philips/philips_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/output_common.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

enum class Line {
  Fixed,
  CornerX,      // the board frame's second corner
  CornerXY,     // its third
  CornerY,      // its fourth
  Arrangement,  // the board count and one row per board of the panel
  ComponentCount,
  Components,  // one row per placed component
};

// clang-format off
const TemplateLine<Line> kCadToCadLines[] = {
    {Line::Fixed, "[BoardFrame Corners]"},  // 1
    {Line::Fixed, "4"},  // 2
    {Line::Fixed, "0.000      0.000"},  // 3
    {Line::CornerX, "%6.3f      0.000"},  // 4
    {Line::CornerXY, "%6.3f    %6.3f"},  // 5
    {Line::CornerY, "0.000     %6.3f"},  // 6
    {Line::Fixed, "[END BoardFrame Corners]"},  // 7
    {Line::Fixed, "[Circuit Arrangement]"},  // 8
    {Line::Arrangement, nullptr},  // 9 and 10
    {Line::Fixed, "[END Circuit Arrangement]"},  // 11
    {Line::Fixed, "[Reference Holes]"},  // 12
    {Line::Fixed, "0"},  // 13
    {Line::Fixed, "[END Reference Holes]"},  // 14
    {Line::Fixed, "[PCB Fiducials]"},  // 15
    {Line::Fixed, "0"},  // 16
    {Line::Fixed, "[END PCB Fiducials]"},  // 17
    {Line::Fixed, "[PCB BadMarks]"},  // 18
    {Line::Fixed, "0"},  // 19
    {Line::Fixed, "[END PCB BadMarks]"},  // 20
    {Line::Fixed, "[Component Coordinates]"},  // 21
    {Line::ComponentCount, "%i"},  // 22
    {Line::Components, "%15s %25s %25s    %6.3f     %6.3f       %3i      3.200      3.560         TOP"},  // 23
    {Line::Fixed, "[END Component Coordinates]"},  // 24
    {Line::Fixed, ""},  // 25
    {Line::Fixed, "[CIRCUIT Fiducials]"},  // 26
    {Line::Fixed, "0"},  // 27
    {Line::Fixed, "[END CIRCUIT Fiducials]"},  // 28
    {Line::Fixed, ""},  // 29
    {Line::Fixed, "[CIRCUIT BadMarks]"},  // 30
    {Line::Fixed, "0"},  // 31
    {Line::Fixed, "[END CIRCUIT BadMarks]"},  // 32
    {Line::Fixed, ""},  // 33
    {Line::Fixed, "[End of File]"},  // 34
};
// clang-format on

void WriteLines(OutputFile& out, WriterRun& run, Line kind, const char* form) {
  // The frame is the board as it stands; the arrangement reloads the panel
  // from the Origin Calculator after it.
  const T_PanelSettings& panel = PanelSettings;
  switch (kind) {
    case Line::Fixed:
      return;
    case Line::CornerX:
      out.Write(FastFormat(form, run.FiniteOr0(panel.BoardSizeX)) + "\n");
      return;
    case Line::CornerXY:
      out.Write(FastFormat(form, run.FiniteOr0(panel.BoardSizeX), run.FiniteOr0(panel.BoardSizeY)) + "\n");
      return;
    case Line::CornerY:
      out.Write(FastFormat(form, run.FiniteOr0(panel.BoardSizeY)) + "\n");
      return;
    case Line::Arrangement:
      WritePhilipsCadToCadPanelBlock(PanelBlock, out);
      return;
    case Line::ComponentCount:
      // The count the machine reads the rows by: the rows written below.
      out.Write(FastFormat(form, static_cast<int>(run.Placed().size())) + "\n");
      return;
    case Line::Components:
      for (const T_Component* c : run.Placed())
        WriteLoggedLine(
            out, FastFormat(form, run.Designator(*c, /*honours_extended=*/true).c_str(),
                            run.PartName(*c).c_str(),
                            run.Pattern(*c).c_str(), run.FiniteOr0(c->MidX),
                            run.FiniteOr0(c->MidY), WholeDegrees(run.FiniteOr0(c->Rotation))));
      return;
  }
}

}  // namespace

void WritePhilipsCadToCad(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Philps CAD to CAD file...", "generating Philips CAD to CAD file...");
  WriterRun run;
  WriteTemplate(out, kCadToCadLines, [&](Line kind, const char* form) { WriteLines(out, run, kind, form); });
  CloseWriterFile(out, path);
}
