/*
 * Provides the building blocks shared by the KE writers: table rows filled from named SlotValues,
 * the first bytes of a placement record, feeder values and the start of the body. Lengths pass
 * through run.WholeUnits with kJukiUnitsPerMm. Width problems become warnings from the run, and
 * the write goes on. WriteJukiBodyStart reads the PCB origin from Edit25 and Edit26 into
 * PanelSettings before it writes that origin.
 */
#include "machines/juki/juki_ke_common.h"

#include <algorithm>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/filler_banks.h"
#include "outputs/output_common.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

void AnnounceJukiKE(const std::string& model) { AnnounceWriter("Writing Juki " + model + " series  in progress..."); }

void WriteJukiJobName(OutputFile& out, const std::string& job) {
  RecordBuilder().BlankPaddedText(job, 32).WriteTo(out);
}

void AppendJukiRows(RecordBuilder& record, std::span<const char* const> rows, std::span<const SlotValue> values,
                    WriterRun& run, const std::string& owner) {
  // A single report, named by `owner`, serves every row in the call.
  const TooWideReport too_wide = run.TooWideWarning(owner);
  for (const char* row : rows) record.Row(row, values, too_wide);
}

void WriteJukiRows(OutputFile& out, std::span<const char* const> rows, std::span<const SlotValue> values,
                   WriterRun& run) {
  RecordBuilder record;
  AppendJukiRows(record, rows, values, run, "the header value");
  record.WriteTo(out);
}

std::array<SlotValue, 2> JukiFeederValues(const T_Feeder& feeder) {
  return {{{"Used", feeder.Used}, {"FeederID - 1", int64_t{feeder.FeederID} - 1}}};
}

std::string JukiFeederOwner(const T_Feeder& feeder) { return Format("feeder %i's", feeder.FeederID); }

// The division truncates. For example, 90° gives 8220, and 1° gives 8220 / 90 = 91.33, so 91.
int64_t JukiAngleCode(float rotation) { return int64_t{WholeDegrees(rotation)} * 8220 / 90; }

std::string JukiDesignator(const T_Component& component) { return RemoveBlanks(component.Designator); }

// Example: the 8-byte template 00 00 00 00 00 00 02 00 with "R12" gives 'R' '1' '2' 00 00 00 02
// 00. A text of 8 characters or more comes back as its first 8, with no 00.
std::string JukiTemplateField(const std::string& text, const std::string& field_template) {
  std::string field = field_template;
  if (text.size() >= field.size()) return text.substr(0, field.size());
  field.replace(0, text.size(), text);
  // The index is always inside the field here, because a text at least as long as the template has
  // already returned.
  field[text.size()] = '\0';
  return field;
}

void AppendJukiDesignatorAndPosition(RecordBuilder& record, WriterRun& run, const T_Component& component,
                                     const std::string& designator, const std::string& field_template) {
  // The casts keep the low 32 bits of each coordinate, and no width warning is given.
  record.Bytes(JukiTemplateField(designator, field_template))
      .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(component.MidX, kJukiUnitsPerMm)))
      .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(component.MidY, kJukiUnitsPerMm)));
}

void AppendJukiPlacementHead(RecordBuilder& record, WriterRun& run, const T_Component& component,
                             const std::string& designator) {
  // A short designator leaves the template's 02 at byte 6.
  static const std::string kTemplate = ConstantRow("00 00 00 00 00 00 02 00");
  AppendJukiDesignatorAndPosition(record, run, component, designator, kTemplate);
  const int64_t angle = JukiAngleCode(component.Rotation);
  // The angle goes out high byte first: 90° gives 8220 = 0x201C, written as 20 1C.
  record.Byte(static_cast<uint32_t>((angle / 256) & 0xFF)).Byte(static_cast<uint32_t>(angle & 0xFF));
}

std::vector<SlotValue> JukiFiducialValues(WriterRun& run, int count) {
  static const char* const kNames[] = {"fiducial 1 X", "fiducial 1 Y", "fiducial 2 X",
                                       "fiducial 2 Y", "fiducial 3 X", "fiducial 3 Y"};
  const float* const coordinates[] = {&Fiducial1X, &Fiducial1Y, &Fiducial2X, &Fiducial2Y, &Fiducial3X, &Fiducial3Y};
  std::vector<SlotValue> values;
  // Each fiducial adds two values, X then Y. A count of 2 gives four values, and a count of 0 or
  // below gives none.
  for (size_t i = 0; i < 2 * static_cast<size_t>(std::clamp(count, 0, 3)); ++i)
    values.push_back({kNames[i], run.WholeUnits(*coordinates[i], kJukiUnitsPerMm)});
  return values;
}

uint8_t JukiFeederIndexByte(WriterRun& run, const T_Component& component) {
  // A component with no feeder counts as feeder 0, so its index is -1, and the mask writes it as
  // FF.
  const int id = component.Feeder ? component.Feeder->FeederID : 0;
  const int64_t index = int64_t{id} - 1;
  if (!FitsLowBytes(index, 1)) run.WarnTooWide(Format("the index of feeder %i", id), index, 1);
  return static_cast<uint8_t>(index & 0xFF);
}

void WriteJukiBodyStart(OutputFile& out, WriterRun& run, const std::string& job, int origin_at) {
  WriteJukiJobName(out, job);
  T_PanelSettings& panel = PanelSettings;
  RecordBuilder rows;
  rows.Constant("02 00 00 00");
  rows.Constant("00 ×6; 34 00")
      .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(panel.BoardSizeX, kJukiUnitsPerMm)))
      .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(panel.BoardSizeY, kJukiUnitsPerMm)));
  panel.PCBOriginX = PanelDecimal(Form1->Edit25->Text());
  panel.PCBOriginY = PanelDecimal(Form1->Edit26->Text());
  // `origin_at` splits the row's eight 00 bytes around the origin, so the row is always 16 bytes
  // long. With 8, it is eight 00, then X, then Y. `origin_at` must stay within 0 to 8.
  rows.Fill(0, origin_at)
      .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(panel.PCBOriginX, kJukiUnitsPerMm)))
      .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(panel.PCBOriginY, kJukiUnitsPerMm)))
      .Fill(0, 8 - origin_at);
  rows.Constant("3F; 00 ×15");
  rows.WriteTo(out);
}

void WriteJukiBoardTableSection(OutputFile& out) {
  RecordBuilder().Constant("00 00 0F; 00 ×14; 00 ×80").WriteTo(out);
  WriteJukiKE2000PanelBlock(PanelBlock, out);
  WriteZeroBlocks12(out, 100);
}
