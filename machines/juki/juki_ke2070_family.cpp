/*
 * Writes the records the KE2070-family and JX100 programs share, built with RecordBuilder and the
 * KE common helpers. Lengths are converted with kJukiUnitsPerMm, and a value too wide for its slot
 * is reported through the WriterRun instead of stopping the write. Component and designator
 * records both walk run.Placed() in the same order, so the nth designator record belongs to the
 * nth component record. ReadJukiPcbOrigin also stores the origin in PanelSettings as a side
 * effect.
 */
#include "machines/juki/juki_ke2070_family.h"

#include <string>

#include "machines/header_dump.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/jx100_tables.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_settings.h"
#include "app/form1.h"

void DumpJukiHeader(WriterRun& run, const std::array<SlotValue, 12>& dumped) {
  std::array<uint32_t, 12> values{};
  for (size_t i = 0; i < dumped.size(); ++i) {
    // Indices 1 and 2 get two bytes and every other index gets three, so the first value (C in the
    // JX100 dump) may be as large as three bytes allow.
    const int bytes = i == 1 || i == 2 ? 2 : 3;
    if (!FitsLowBytes(dumped[i].value, bytes))
      run.WarnTooWide("the header value " + std::string(dumped[i].name), dumped[i].value, bytes);
    // A value that triggered a warning is still passed on; the mask keeps its low 32 bits and does
    // not cut it to the slot width.
    values[i] = static_cast<uint32_t>(dumped[i].value & 0xFFFFFFFF);
  }
  WriteHeaderDump(values);
}

void WriteJukiComponentRecords(OutputFile& out, WriterRun& run, const char* kind_row, const char* class_row,
                               int zeros) {
  // The pre-increment below gives the first record the number 1.
  int sequence = 0;
  for (const T_Component* component : run.Placed()) {
    const std::string designator = JukiDesignator(*component);
    RecordBuilder record;
    AppendJukiPlacementHead(record, run, *component, designator);
    // The running number wraps at 256, as the machine reads one byte.
    record.Constant(kind_row)
        .Byte(static_cast<uint32_t>(++sequence))
        .Fill(0, 5)
        .Constant(class_row)
        .Byte(JukiFeederIndexByte(run, *component))
        .Fill(0, zeros);
    record.WriteTo(out);
    // The designator is logged after its record is written, so the log follows record order.
    LogBoardText(designator);
  }
}

void WriteJukiFeederRecords(OutputFile& out, WriterRun& run, std::span<const char* const> before_pattern,
                            int pattern_width, std::span<const char* const> after_pattern) {
  for (const T_Feeder& feeder : FeederList) {
    // The part name and the pattern name both come from the feeder's first component in the run.
    const T_Component& first = run.FirstComponent(feeder);
    const auto values = JukiFeederValues(feeder);
    const std::string owner = JukiFeederOwner(feeder);
    RecordBuilder record;
    // Blanks are removed before padding, so the 31 bytes hold only non-blank characters.
    record.NulPaddedText(RemoveBlanks(PartNameText(first)), 31);
    // Both row groups share the same two values and the same warning name.
    AppendJukiRows(record, before_pattern, values, run, owner);
    record.NulPaddedText(RemoveBlanks(first.Pattern), pattern_width);
    AppendJukiRows(record, after_pattern, values, run, owner);
    record.WriteTo(out);
  }
}

void WriteJukiShortMarkBlock(OutputFile& out, WriterRun& run) {
  // These names must match the braces in JX100MarkBlockRows for the slots to be filled.
  const SlotValue marks[] = {
      {"Fiducial1X", run.WholeUnits(Fiducial1X, kJukiUnitsPerMm)},
      {"Fiducial1Y", run.WholeUnits(Fiducial1Y, kJukiUnitsPerMm)},
      {"Fiducial2X", run.WholeUnits(Fiducial2X, kJukiUnitsPerMm)},
      {"Fiducial2Y", run.WholeUnits(Fiducial2Y, kJukiUnitsPerMm)},
  };
  RecordBuilder block;
  AppendJukiRows(block, JX100MarkBlockRows(), marks, run, "the mark's");
  block.WriteTo(out);
}

void WriteJukiDesignatorRecords12(OutputFile& out, WriterRun& run) {
  for (const T_Component* component : run.Placed()) {
    const std::string cut = NulPaddedField(JukiDesignator(*component), 12);
    RecordBuilder().NulPaddedText(cut, 12).WriteTo(out);
    // The logged text is the 12-byte cut, not the full designator.
    LogBoardText(cut);
  }
}

std::array<SlotValue, 2> ReadJukiPcbOrigin(WriterRun& run) {
  PanelSettings.PCBOriginX = PanelDecimal(Form1->Edit25->Text());
  PanelSettings.PCBOriginY = PanelDecimal(Form1->Edit26->Text());
  return {{{"PCBOriginX", run.WholeUnits(PanelSettings.PCBOriginX, kJukiUnitsPerMm)},
           {"PCBOriginY", run.WholeUnits(PanelSettings.PCBOriginY, kJukiUnitsPerMm)}}};
}
