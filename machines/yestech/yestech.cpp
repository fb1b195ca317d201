/*
 * Writes the YesTech inspection list: after the output path opens, one comma-separated row goes
 * out per placed component, each text passed through the run's board-text and field checks. A lone
 * newline follows the last row before the file is closed. When opening fails, nothing is announced
 * or written.
 */
#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "machines/yestech/yestech_writer.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/output_common.h"

void WriteYesTechCSV(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating YesTech AOI YTV-2080 CSV file...");
  WriterRun run;
  ForEachPlacedComponent([&](const T_Component& c) {
    // A comma inside a text would shift every column after it, a line
    // break would end the row.
    const auto safe = [&](const std::string& text) {
      return run.FieldSafe(run.BoardText(text, c.Designator), ",", '_', c.Designator);
    };
    // %6.3f writes X and Y with three decimals, padded to six characters, so 5.2 becomes " 5.200";
    // %-3i left-aligns the whole degrees, so 90 becomes "90 ".
    WriteLoggedLine(out, FastFormat("%s,%s,%s,%6.3f,%6.3f,%-3i", safe(c.Designator).c_str(),
                                    safe(PartNameText(c)).c_str(), safe(c.Pattern).c_str(), run.FiniteOr0(c.MidX),
                                    run.FiniteOr0(c.MidY), WholeDegrees(run.FiniteOr0(c.Rotation))));
  });
  out.Write("\n");
  CloseWriterFile(out, path);
}
