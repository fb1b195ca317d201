/*
 * Writes the Mirae PRG text file at Edit2's path as a fixed sequence of sections: options, job
 * note, board info, pick data, place data, then sections written empty or with fixed lines.
 * WriteBoardSection stores the Edit25 and Edit26 origins into the shared PanelSettings, so the
 * change remains after the writer returns. Pick lines run in FeederList order and place lines in
 * placement order, both indexed from 0. Both carry the same PartName text so the machine can pair
 * them.
 */
#include "machines/mirae/mirae_writer.h"

#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

// The width of the pick line's name column; WritePickSection logs a warning for any longer name.
constexpr int kPickNameWidth = 20;

// The machine matches a placement to its pick line by the part name, so
// both carry it alike: without blanks, as the place line needs it to keep
// its columns. The pick line holds 20 characters of it.
std::string PartName(WriterRun& run, const T_Component& c) {
  return run.BoardText(RemoveBlanks(PartNameText(c)), c.Designator);
}

void WriteBoardSection(OutputFile& out, WriterRun& run, const std::string& job) {
  T_PanelSettings& panel = PanelSettings;
  // The origin typed into Edit25 and Edit26 replaces the stored one before the line below prints
  // it.
  panel.PCBOriginX = PanelDecimal(Form1->Edit25->Text());
  panel.PCBOriginY = PanelDecimal(Form1->Edit26->Text());
  out.Write("@STARTUSEDOPTION\n 0 1 61 5 243 0 0\n@ENDUSEDOPTION\n@STARTJOBNOTE\n@ENDJOBNOTE\n@STARTPWBINFO\n");
  // The caller removes blanks from the job, so the name stays one field on this line.
  out.Write(job + "     Quorvantel_Mirae_PRG\n");
  // The board size as the board was read; the panel lines below load the
  // Origin Calculator's.
  out.Printf("%-.3f %.3f 1.60   0 0 0 0 1 %.3f   %.3f   0 0 0 0 4.0\n", run.FiniteOr0(panel.BoardSizeX),
             run.FiniteOr0(panel.BoardSizeY), run.FiniteOr0(panel.PCBOriginX), run.FiniteOr0(panel.PCBOriginY));
  WriteMiraePanelBlock(PanelBlock, out);
  out.Write(" 0  0.000   0.000\n");
  out.Printf("%5.3f   %5.3f   0\n", run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y));
  out.Printf("%5.3f   %5.3f   0\n", run.FiniteOr0(Fiducial2X), run.FiniteOr0(Fiducial2Y));
  // After the two fiducial lines come a zero line and two 9999 lines, written the same in every
  // file.
  out.Write("0.000   0.000   0\n9999.000    9999.000    0\n9999.000    9999.000    0\n@ENDPWBINFO\n");
}

void WritePickSection(OutputFile& out, WriterRun& run) {
  out.Write("@STARTPICKDATA\n");
  // Each feeder writes its numbered name line with a fixed tail, then a tab-led fixed line. The
  // index and its 1-based number sit side by side, so the third feeder gives "  2  3".
  int i = 0;
  for (const auto& feeder : FeederList) {
    const std::string name = PartName(run, run.FirstComponent(feeder));
    // The warning only logs; the feeder's lines are still written with the name as PadRight
    // returns it.
    if (static_cast<int>(name.size()) > kPickNameWidth) {
      LogBoardText(Format("warning: feeder %i: its part name \"%s\" is cut to %i characters in the pick data, so its "
                          "placements name the part differently",
                          feeder.FeederID, name.c_str(), kPickNameWidth));
    }
    const std::string line = Format("%3i %2i   %s", i, i + 1, PadRight(name, kPickNameWidth).c_str());
    ++i;
    out.Write(line);
    out.Write("0   0 1  0   0.000  0.000   0.000   25.000  0  0  10\n");
    // Only the numbered part of the line is logged, not its fixed tail.
    LogWrittenLine(line);
    out.Write("\t1 5 10 0 0.000   0.000   0 0 1 1 0 101502                              0 0   0 1 1.250   2.000   "
              "0.550\n");
  }
  out.Write("@ENDPICKDATA\n");
}

void WritePlaceSection(OutputFile& out, WriterRun& run) {
  out.Write("@STARTPLACEDATA\n");
  // Placements are numbered from 0 like the pick lines, the second column again one higher.
  int n = 0;
  ForEachPlacedComponent([&](const T_Component& c) {
    const std::string designator =
        run.BoardText(RemoveBlanks(DesignatorText(c, /*honours_extended=*/true)), c.Designator);
    WriteLoggedLine(out, Format("   %i   1   %i      %s    %s   %-.3f   %-.3f   %-.3f    1   0  0 1  0 1 1 1 1 0 "
                                "0.000   0.000   0 0.000   0.000   0",
                                n, n + 1, designator.c_str(), PartName(run, c).c_str(), run.FiniteOr0(c.MidX),
                                run.FiniteOr0(c.MidY), run.FiniteOr0(c.Rotation)));
    ++n;
  });
  out.Write("@ENDPLACEDATA\n");
}

}  // namespace

// The job name is read after the file opens, and its blanks are removed before WriteBoardSection
// writes it.
void WriteMiraePRG(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Mirae PRG file...");
  const std::string job = RemoveBlanks(SplitInputPath());
  WriterRun run;
  WriteBoardSection(out, run, job);
  WritePickSection(out, run);
  WritePlaceSection(out, run);
  out.Write("@STARTMARKDATA\n@ENDMARKDATA\n@STARTPARAMETER\n1010 6 65535 65535 65535 65535 65535 65535\n"
            "@ENDPARAMETER\n@STARTPARTDATA\n@ENDPARTDATA\n@STARTDBINFO\n0 0 0 0 0 0 0\n@ENDDBINFO\n");
  // These seven sections are always written empty.
  for (const char* section : {"CCS", "SCS", "BGA", "CNN", "ODD", "STICK", "TRAY"})
    out.Printf("@START%s\n@END%s\n", section, section);
  CloseWriterFile(out, path);
}
