/*
 * Writes the Fabmaster FATF file to the path in Edit2: title and units lines, then the board
 * block, then one parts line per placed component, each section closed by ":EOD". WriteBoardBlock
 * and the part lines share one WriterRun, whose Mils conversion gives the board size and the part
 * centres as whole numbers in the file's thousandths of an inch. Part texts pass through FieldSafe
 * or QuotedField with the label of their part, so that a "," or ";" inside a text cannot end a
 * field or the line early.
 */
#include <string>

#include "app/form1.h"
#include "machines/fabmaster/fabmaster_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"
#include "outputs/panel_settings.h"

namespace {

// The fields of a part line end at "," and the line at ";".
constexpr std::string_view kPartSeparators = ",;";

void WriteBoardBlock(OutputFile& out, WriterRun& run) {
  // The outline is four CONTOUR edges from the origin through (w,0), (w,h) and (0,h) back to
  // (0,0), and the work space spans the same rectangle. For w = 4000 and h = 3000, the second edge
  // reads "((4000,0,0),(4000,3000,0))".
  const int w = run.Mils(PanelSettings.BoardSizeX);
  const int h = run.Mils(PanelSettings.BoardSizeY);
  out.Write(":BOARD_DATA\n");
  out.Write("1,JOB(\"" + PathName + PathExt + "\",," + BoardInfo.Date + ",);\n");
  out.Write(Format("2,CONTOUR ((0,0,0),(%i,0,0));\n", w));
  out.Write(Format("2,CONTOUR ((%i,0,0),(%i,%i,0));\n", w, w, h));
  out.Write(Format("2,CONTOUR ((%i,%i,0),(0,%i,0));\n", w, h, h));
  out.Write(Format("2,CONTOUR ((0,%i,0),(0,0,0));\n", h));
  out.Write(Format("3,WORK_SPACE (0,%i,0,%i);\n", w, h));
  out.Write(":EOD\n\n");
}

// Tenths of a degree; the format writes no turn as a full turn.
int Tenths(WriterRun& run, float rotation) {
  const int tenths = run.WholeUnits(rotation, 10.0);
  // Only a result of exactly 0 is replaced, so 0 is written as 3600 and every other value is
  // written unchanged.
  return tenths == 0 ? 3600 : tenths;
}

}  // namespace

void WriteFabmasterFATF(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceUnfinishedWriter("generating FabmasterFATF file...", "Writing FabmasterFATF file in Development...",
                           "Writing FabmasterFATF file in Development...");
  out.Write(";Quorvantel FATF OUTPUT FILE   FABmaster(R) " + BoardInfo.Date + " " + BoardInfo.Time + "\n\n");
  out.Write(":FABMASTER FATF REV11.1;\n\n:UNITS = 1/1000 INCH\n:NOAUTOROTATE\n\n");
  WriterRun run;
  WriteBoardBlock(out, run);
  out.Write(":NOTRACE\n\n:PARTS\n");
  ForEachPlacedComponent([&](const T_Component& c) {
    const std::string& label = c.Designator;
    const std::string designator = run.FieldSafe(RemoveBlanks(run.Designator(c, true)), kPartSeparators, '_', label);
    const std::string name = run.QuotedField(RemoveBlanks(run.PartName(c)), label);
    const std::string pattern = run.FieldSafe(run.Pattern(c), kPartSeparators, '_', label);
    // The line ends with T when the layer text contains "TOP" anywhere, and with B otherwise. The
    // rotation is padded to four places, so 3600 and 900 take the same width.
    WriteLoggedLine(out, FastFormat("%i,%s,\"%s\",%s,%i,%i,%4i,%s;", FeederNumber(c), designator.c_str(), name.c_str(),
                                    pattern.c_str(), run.Mils(c.MidX), run.Mils(c.MidY), Tenths(run, c.Rotation),
                                    c.Layer.find("TOP") != std::string::npos ? "T" : "B"));
  });
  out.Write(":EOD\n\n");
  CloseWriterFile(out, path);
}
