// The Panasonic CM402 program for a line of four CM402-L modules
// ("Maihime2.67EX"): 57 sections of column headers and rows, written from
// the section table in the order the machine reads them.
#include "machines/panasonic/cm402.h"

#include <string>

#include "app/form1.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/writer_frame.h"
#include "model/text_file.h"
#include "outputs/panel_settings.h"

namespace {

void WriteLines(OutputFile& out, const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines) {
    out.Write(line);
    out.Write("\n");
  }
}

}  // namespace

void WritePanasonicCM402(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceWriter("generating Panasonic CM402 PRG file...");
  // Board data, board rows and marks all take the panel on the form now.
  GetPanelSettings(PanelBlock);
  WriterRun run;
  const std::vector<cm402::Placement> placements = cm402::Placements(run);
  for (const Cm402Section& section : kCm402Sections) {
    out.Write(section.name);
    out.Write("\n");
    WriteLines(out, section.before);
    cm402::WriteRows(section.rows, out, run, placements);
    WriteLines(out, section.after);
  }
  CloseWriterFile(out, path);
}
