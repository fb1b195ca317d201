/*
 * Writes the FlexProg PNP list: two report lines, a quoted header row and a blank line, then one
 * quoted row per placed component. Each row holds the component's comment as type, Top or Bottom,
 * its centre and its turn. The turn comes from FlexProgTurn, so a part at 180 degrees is written
 * as 0.0 and one at 270 degrees as -90.0.
 */
#include <string>

#include "app/form1.h"
#include "machines/flexprog/flexprog_common.h"
#include "machines/flexprog/flexprog_writers.h"
#include "machines/writer_frame.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"

void WriteFlexProgPNP(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceUnfinishedWriter("generating Zevatech 460 PNP file...", "Writing Zevatech FlexProg in Development...",
                           "Writing Zevatech 460 FlexProg in Development...");
  out.Write("Report Origin = (0.000, 0.000)\nUnits used = \"mm\"\n");
  out.Write("\"Type\",\"Layer\",\"LocationX\",\"LocationY\",\"Rotation\"\n\n");
  WriterRun run;
  ForEachPlacedComponent([&](const T_Component& c) {
    // The fields know no escape: a quote or a comma inside would end one.
    const std::string type = run.FieldSafe(UpperText(run.Comment(c).substr(0, 10)), "\",", '_', c.Designator);
    // The layer is written as Top only when its text equals "TOP" exactly; any other text, "top"
    // included, is written as Bottom.
    WriteLoggedLine(out, FastFormat("\"%s\",\"%s\",\"%-7.3f\",\"%-7.3f\",\"%-5.1f\"", type.c_str(),
                                    c.Layer == "TOP" ? "Top" : "Bottom", run.Printable(c.MidX),
                                    run.Printable(c.MidY), static_cast<double>(FlexProgTurn(run, c))));
  });
  CloseWriterFile(out, path);
}
