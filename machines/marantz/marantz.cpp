/*
 * Writes the Marantz 22XDL-350 NCD file at Edit2's path: a "$" line, one line per placed
 * component, then "*". Each line has X and Y scaled by 100, the rotation in whole degrees, the
 * designator after ";" and the part name, blanks removed and padded to 15, after "\".
 */
#include "machines/marantz/marantz_writer.h"

#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"

namespace {

// ";" opens the designator and "\" the value: either inside a text would
// move the fields the machine reads.
constexpr std::string_view kRowSeparators = ";\\";

}  // namespace

void WriteMarantzNCD(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceWriter("generating Marantz 22XDL-350 NCD file...");
  out.Write("$\n");
  WriterRun run;
  ForEachPlacedComponent([&](const T_Component& c) {
    // The designator and the part name both pass through the same BoardText and FieldSafe steps,
    // with kRowSeparators and '_'.
    const auto safe = [&](const std::string& text) {
      return run.FieldSafe(run.BoardText(text, c.Designator), kRowSeparators, '_', c.Designator);
    };
    const std::string designator = safe(c.Designator);
    const std::string value = PadRight(safe(RemoveBlanks(PartNameText(c))), 15);
    WriteLoggedLine(out, Format("X%iY%iW%-i;%s\\%s", run.WholeUnits(c.MidX, 100.0), run.WholeUnits(c.MidY, 100.0),
                                WholeDegrees(run.FiniteOr0(c.Rotation)), designator.c_str(), value.c_str()));
  });
  out.Write("*\n");
  CloseWriterFile(out, path);
}
