// The Samsung SSA program: INI-style sections, millimetres, one board line
// per panel board and one placement line per placed component.
#include <string>

#include "app/form1.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"

namespace {

// The names stand between double quotes and the format has no escape for
// one inside: it becomes a single quote, with one warning per run.
class QuoteFree {
 public:
  // Text without a double quote is returned as it came. Otherwise every double quote is replaced,
  // so R"A becomes R'A.
  std::string operator()(std::string text) {
    if (text.find('"') == std::string::npos) return text;
    for (char& c : text)
      if (c == '"') c = '\'';
    if (!warned_) {
      warned_ = true;
      LogLine("warning: a double quote in a designator or part name is written as ' in the SSA file");
    }
    return text;
  }

 private:
  // Belongs to the instance, so a new QuoteFree can warn again.
  bool warned_ = false;
};

}  // namespace

// Writes the VERSION, PCB, BOARD and FIDUCIAL sections, then the panel block, then one PLACEMENTS
// line per placed component. The fiducials appear both on the PCB Fiducial line and in their own
// section.
void WriteSamsungSSA(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  // The job name goes into the Name line unquoted and unescaped.
  const std::string job = RemoveBlanks(SplitInputPath());
  AnnounceWriter("generating Samsung SSA file...");
  out.Write("[VERSION]\nVersion = 1.10\nName = " + job + "\nID = 0\n\n");
  out.Write("[PCB]\nUnit System = MILIMETER\nCoordinate = LOWER LEFT\nRotation = 0\n");
  WriterRun run;
  GetPanelSettings(PanelBlock);
  const T_PanelSettings& p = PanelSettings;
  // Header coordinates use two decimals, while the placement lines use three.
  out.Write(Format("Placement Origin = %.2f,%.2f\n", run.FiniteOr0(p.PCBOriginX), run.FiniteOr0(p.PCBOriginY)));
  out.Write(Format("Fiducial = CIRCLE,%.2f,%.2f,%.2f,%.2f\n", run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y),
                   run.FiniteOr0(Fiducial2X), run.FiniteOr0(Fiducial2Y)));
  out.Write("Accept Mark = NONE, 0, 0\nBad Mark = NONE, 0, 0\n\n");
  out.Write("[BOARD]\nBoard Name = Quorvantel_Samsung_SSA\n");
  out.Write(Format("PCB Size = %-.2f,%.2f,1.00\n", run.FiniteOr0(p.BoardSizeX), run.FiniteOr0(p.BoardSizeY)));
  out.Write(Format("Array = %i,%i,LOWER LEFT\n", p.NoBoardsX, p.NoBoardsY));
  out.Write("Array Offset = 0.000,0.000\n\n");
  out.Write("[FIDUCIAL]\n");
  out.Write(Format("1 CIRCLE,%.2f,%.2f\n", run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y)));
  out.Write(Format("2 CIRCLE,%.2f,%.2f\n\n", run.FiniteOr0(Fiducial2X), run.FiniteOr0(Fiducial2Y)));
  WriteSamsungSSAPanelBlock(PanelBlock, out);
  out.Write("\n[PLACEMENTS]\n");
  // One instance per file written, so the warning appears at most once per SSA file however many
  // names carry quotes.
  QuoteFree quote_free;
  ForEachPlacedComponent([&](const T_Component& c) {
    // Each name passes through run.BoardText, given the designator, before quotes are replaced, so
    // QuoteFree sees the final text.
    const std::string name =
        quote_free(run.BoardText(RemoveBlanks(DesignatorText(c, /*honours_extended=*/true)), c.Designator));
    const std::string part = quote_free(run.BoardText(RemoveBlanks(PartNameText(c)), c.Designator));
    // The fields between rotation and part name are the same on every line, and the two trailing
    // fields are always empty quoted strings.
    out.Write(FastFormat("\"%s\" %.3f %.3f 0.000 %.3f NONE 0 0 0 0 1 0 \"%s\" \"\" \"\"\n", name.c_str(),
                         run.FiniteOr0(c.MidX), run.FiniteOr0(c.MidY), run.FiniteOr0(c.Rotation), part.c_str()));
  });
  CloseWriterFile(out, path);
}
