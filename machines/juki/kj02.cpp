// The Juki KJ02 program: the job name, a 3350-byte header with the counts,
// 28-byte component records, 203-byte feeder records and 17392 bytes 00.
//
// C counts the component records written and F the feeder records, so the
// header agrees with the file also when a through-hole part has a feeder.
// P = 28·C + 204·F is kept as the machine's files have it, although a
// feeder record is 203 bytes.
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/juki/kj02_tables.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"

namespace {

void WriteJobName(OutputFile& out, const std::string& job) { RecordBuilder().NulPaddedText(job, 32).WriteTo(out); }

void WriteHeader(OutputFile& out, WriterRun& run, const std::string& job, int64_t c, int64_t f) {
  const int64_t p = 28 * c + 204 * f;
  const SlotValue values[] = {{"C", c}, {"F", f}, {"P", p}, {"Q", p + 3383}};
  WriteJukiRows(out, KJ02HeaderRows(), values, run);
  WriteJobName(out, job);
  WriteJukiRows(out, KJ02HeaderEndRows(), values, run);
}

// The angle code counts 2055 per 90 degrees; its bits 8 to 15 come first.
int64_t AngleCode(float rotation) { return int64_t{WholeDegrees(rotation)} * 2055 / 90; }

void WriteComponents(OutputFile& out, WriterRun& run) {
  static const std::string kTemplate = ConstantRow("00 ×9; 02 00");
  for (const T_Component* component : run.Placed()) {
    const std::string designator = JukiDesignator(*component);
    RecordBuilder()
        .Bytes(JukiTemplateField(designator, kTemplate))
        .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(component->MidX, kJukiUnitsPerMm)))
        .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(component->MidY, kJukiUnitsPerMm)))
        .BigEndian16(static_cast<uint32_t>(AngleCode(component->Rotation) & 0xFFFF))
        .Byte(JukiFeederIndexByte(run, *component))
        .Constant("00; 00 00 BB 03 00")
        .WriteTo(out);
    LogBoardText(designator);
  }
}

// The texts keep their blanks: the machine shows them as typed.
void WriteFeeders(OutputFile& out, WriterRun& run) {
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    const auto values = JukiFeederValues(feeder);
    RecordBuilder record;
    record.NulPaddedText(PartNameText(first), 21).NulPaddedText(first.Comment, 31);
    AppendJukiRows(record, KJ02FeederRows(), values, run, JukiFeederOwner(feeder));
    record.WriteTo(out);
  }
}

}  // namespace

void WriteJukiKJ02(TStringGrid*) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  const std::string job = SplitInputPath();
  LogLine("generating Juki KJ02 file...");
  AnnounceWriter("Writing Juki KJ02 file in progress...");
  LogLine("Contact the author if you can help with fixes...");
  WriteJobName(out, job);
  WriterRun run;
  const int64_t c = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  WriteHeader(out, run, job, c, f);
  WriteComponents(out, run);
  WriteFeeders(out, run);
  RecordBuilder().Fill(0, 17392).WriteTo(out);
  CloseWriterFile(out, path);
}
