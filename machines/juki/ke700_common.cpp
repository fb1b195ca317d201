/*
 * Gives the KE700-series writers their shared pieces: the progress lines, the 24-byte component
 * record, the first 48 bytes of a feeder record and the origins copied from the form into the
 * panel record.
 */
#include "machines/juki/ke700_common.h"

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_settings.h"

void AnnounceJukiKE700(const std::string& model) {
  AnnounceJukiKE("KE" + model);
  LogLine("Contact the author if you can help with fixes...");
}

// The template row is built once, on the first call. The angle code is masked to 16 bits before
// the big-endian write, so a negative code keeps its two low bytes.
void WriteJukiKE700Components(OutputFile& out, WriterRun& run, const char* tail) {
  static const std::string kTemplate = ConstantRow("00 00 00 00 00 00 02 00");
  for (const T_Component* component : run.Placed()) {
    const std::string designator = JukiDesignator(*component);
    RecordBuilder record;
    AppendJukiDesignatorAndPosition(record, run, *component, designator, kTemplate);
    // Unlike the KE2000 family's quotient by 256, the code's own bits 8 to
    // 15: -90 degrees is DF E4.
    record.BigEndian16(static_cast<uint32_t>(JukiAngleCode(component->Rotation) & 0xFFFF))
        .Byte(JukiFeederIndexByte(run, *component))
        .Byte(0)
        .Constant(tail);
    record.WriteTo(out);
    LogBoardText(designator);
  }
}

// 20 + 1 + 27 = 48 bytes. Both the part name and the pattern come from the feeder's first
// component.
void AppendJukiKE700FeederNames(RecordBuilder& record, const T_Component& first, bool upper_case) {
  const std::string name = PartNameText(first);
  record.BlankPaddedText(SpacePaddedField20(upper_case ? UpperText(name) : name), 20)
      .Byte(0)
      .NulPaddedText(first.Pattern, 27);
}

// Overwrites the panel record's values, so the KE730 writer calls this before it reads PCBOriginX
// and PCBOriginY for its body rows.
void StoreJukiOrigins() {
  TForm1& form = *Form1;
  PanelSettings.Board1OriginX = PanelDecimal(form.Edit15->Text());
  PanelSettings.Board1OriginY = PanelDecimal(form.Edit16->Text());
  PanelSettings.PCBOriginX = PanelDecimal(form.Edit25->Text());
  PanelSettings.PCBOriginY = PanelDecimal(form.Edit26->Text());
}
