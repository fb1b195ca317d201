/*
 * Writes the Versatronics TFR placement file to the path in Edit2. It opens the file through the
 * shared writer frame, writes the fixed header, then one row per placed component, and closes the
 * file so the call counts it as written. One WriterRun covers the whole file, so each kind of
 * warning is logged once.
 */
#include <string>

#include "app/form1.h"
#include "machines/versatronics/versatronics_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

// Written as it stands before any row; it ends at the component-data start marker, so the rows
// follow it directly.
constexpr const char* kHeader =
    "\"RefDes\",\"Layer\",\"LocationX\",\"LocationY\",\"Rotation\",\"Type\"\n"
    "\n\n"
    "$_STATUS=EXTRACTED\n\n"
    "$_FILE_TYPE=GERBER\n\n"
    "$_NEUTRAL_FILE_NAME\n"
    "C:VersatronicsRV1sGBRDempanel.gtl\n"
    "$_BOM_FILE_NAME\n"
    "C:VersatronicsRV1sBOMDemo-pcb.VBM\n\n"
    "$_COMPONENT_FORMAT_DATA\n"
    "* 0 1 1 * * * * * 4 0 0 0 * 0 * 0 * 0 * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n\n"
    "$_REFERENCE_FORMAT_DATA\n"
    "* 0 0 1 * * * * 4 0 * 0 * 0 * 0 * 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n\n"
    "$NO_BOM_FORMAT_DATA\n"
    "$_STEP_AND_REPEAT_DATA\n"
    "4 2 3000 3200 3000* 3200* 0 0 0 0 0\n\n"
    "$_COMPONENT_DATA_START\n";

}  // namespace

void WriteVersatronicsTFR(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  // The open has already logged why it failed, so the writer just stops.
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceWriter("generating Versatronics TFR file...");
  out.Write(kHeader);
  WriterRun run;
  ForEachPlacedComponent([&](const T_Component& c) {
    // Every field ends at its asterisk, and the row at a line break.
    const auto safe = [&](const std::string& text) {
      // Control characters become "_" first, then any asterisk, because it would end the field
      // early.
      return run.FieldSafe(run.BoardText(text, c.Designator), "*", '_', c.Designator);
    };
    const int x = run.Mils(c.MidX);
    const int y = run.Mils(c.MidY);
    const std::string pattern = safe(c.Pattern);
    // Rotation is in tenths of a degree, cut toward zero: 45.25 gives 452. The pattern and the
    // coordinates each fill two fields.
    WriteLoggedLine(out, FastFormat("%5i* %5i* %4i* %s* %s* %s* %s* * 50 80 20 0 1 0 %5i* %5i 0 0 0 0 0", x, y,
                                    run.WholeUnits(c.Rotation, 10.0), safe(RemoveBlanks(PartNameText(c))).c_str(),
                                    pattern.c_str(), pattern.c_str(), safe(c.Designator).c_str(), x, y));
  });
  out.Write("\n");
  CloseWriterFile(out, path);
}
