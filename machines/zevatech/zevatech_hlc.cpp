// The Zevatech HLC program: a 2832-byte header that holds the job name
// twice and the counts, 28-byte component records, 102-byte feeder records
// and 368 bytes 00. Lengths in 0.0001 mm; angles in 1/8220 of a quarter
// turn. The records are the Juki KE programs' own: the designator over a
// template, the feeder number minus 1 as one byte.
//
// C and F count the records written. The job name and the package are cut
// so that the constants behind them in their fields survive.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/saturating_cast.h"
#include "outputs/field_routines.h"

namespace {

constexpr double kUnitsPerMm = 10000.0;
constexpr size_t kJobNameLength = 19;  // then its 00, before the field's constants
constexpr size_t kPackageLength = 20;  // then its 00, before 01 and the used count

// The header as the machine's files have it; C and F are the counts.
constexpr const char* kHeaderStart[] = {
    "01 40 33 31 30 00 84 00 00 00 9A 04 1E 05 00 00",
    "A2 00 C0 05 00 00 50 05 10 0B 00 00 00 00 {F:2}",
    "{C:2} A4 25 00 00 00 00 66 00 {F:2} 00 00 00 00",
    "00 00 E2 18 02 00 8C 3D 00 00 DC 01 44 00 00 00",
    "00 00 00 00 00 00 34 00 00 00 00 00 00 00 00 00",
    "AC 0B; 00 ×14",
    "00 ×1168",
    "00 ×14; 40 32",
    "30 30 40 33 31 30 00 00 00 00 50 05 50 05 01 00",
    "01 00 00 00 00 00 00 00 00 00 1C 00 D0 07 {C:2}",
    "{C:2} 00 00 00 00 00 00 6C 00 4C 02 {F:2} {F:2}",
    "00 00 00 00 00 00 E2 18 0F 05 00 00 00 00 00 00",
    "00 00 DC 01 D4 5E 5E 01 00 00 00 00 00 00 00 00",
    "00 00 34 00 4C 02 00 00 00 00 00 00 00 00 9A 04",
    "9A 04 01 00 01 00 01 00 00 00 00 00 00 00 00 00",
    "00 ×12; AC 0B 00 00",
    "00 ×10; 80 00 90 01 00 00",
    "00 00 00 00 00 00 00 00 30 00 07 00 00 00 00 00",
};
constexpr const char* kHeaderEnd[] = {
    "00 01 DC AF 59 31 00 00 00 00 24 00 00 00 00 00",
    "00 ×16",
    "00 00 00 00 3C 00 00 00 00 00 00 00 00 00 00 00",
    "00 00 00 00 00 00 0C 00 00 00 00 00 00 00 00 00",
    "00 ×1216",
    "00 ×10; 94 14 11 00 66 28",
    "12 00 06 00 CE 0F 04 00 B6 A3 00 00 06 00 00 00",
    "00 00 00 00 00 00 06 00 00 03 00 00 00 00 00 00",
};

// The name field: the job name and its 00 laid over the field's constants.
std::string NameField(WriterRun& run, std::string job) {
  static const std::string kTemplate = ConstantRow("00 ×20; 94 07 AF 10 5A 0C B0 20 68 05 8E 1E");
  if (job.size() > kJobNameLength) {
    run.WarnOnce("job name",
                 Format("warning: the job name %s is cut to its first %zu characters", job.c_str(), kJobNameLength));
    job.resize(kJobNameLength);
  }
  return JukiTemplateField(job, kTemplate);
}

void WriteHeader(OutputFile& out, WriterRun& run, const std::string& name_field, int64_t c, int64_t f) {
  const SlotValue values[] = {{"C", c}, {"F", f}};
  const TooWideReport too_wide = run.TooWideWarning("the header value");
  RecordBuilder header;
  header.Bytes(name_field);
  for (const char* row : kHeaderStart) header.Row(row, values, too_wide);
  header.Bytes(name_field);
  for (const char* row : kHeaderEnd) header.Row(row, values, too_wide);
  header.WriteTo(out);
}

// Rotation × 8220 / 90 from the float's exact value, cut toward zero; its
// low 16 bits, high byte first.
uint16_t AngleCode(WriterRun& run, float rotation) {
  const double code = std::trunc(static_cast<double>(run.FiniteOr0(rotation)) * 8220.0 / 90.0);
  return static_cast<uint16_t>(SaturatedCast<int64_t>(code) & 0xFFFF);
}

void WriteComponents(OutputFile& out, WriterRun& run) {
  static const std::string kTemplate = ConstantRow("00 00 00 00 00 00 02 00");
  RecordBuilder table;
  for (const T_Component* component : run.Placed()) {
    const std::string designator = JukiDesignator(*component);
    table.Bytes(JukiTemplateField(designator, kTemplate))
        .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(component->MidX, kUnitsPerMm)))
        .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(component->MidY, kUnitsPerMm)))
        .BigEndian16(AngleCode(run, component->Rotation))
        .Constant("00 00; 00 00 1F 00")
        .Byte(JukiFeederIndexByte(run, *component))
        .Constant("00 00 00");
    LogBoardText(designator);
  }
  table.WriteTo(out);
}

// The part name is always the value and footprint, whatever CheckBox21 says.
void WriteFeeders(OutputFile& out, WriterRun& run) {
  static const std::string kPackageTemplate = ConstantRow("00 ×21; 01 00 00 00 00 00");
  RecordBuilder table;
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    std::string package = JukiTemplateField(first.Pattern.substr(0, kPackageLength), kPackageTemplate);
    if (!FitsLowBytes(feeder.Used, 1)) run.WarnTooWide(JukiFeederOwner(feeder) + " Used", feeder.Used, 1);
    package[25] = static_cast<char>(feeder.Used & 0xFF);
    table.Bytes(SpacePaddedField20(UpperText(first.ValueFootprint))).Byte(0);
    table.Bytes(package).Constant("00 00 04 04; 00 ×12; 00 ×38");
  }
  table.WriteTo(out);
}

}  // namespace

void WriteZevatechHLC(TStringGrid*) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  const std::string job = UpperText(RemoveBlanks(SplitInputPath()));
  AnnounceUnfinishedWriter("generating Zevatech HLC file...", "Writing Zevatech HLC file in progress...",
                           "Writing Zevatech HLC file in progress...");
  WriterRun run;
  const int64_t c = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  WriteHeader(out, run, NameField(run, job), c, f);
  WriteComponents(out, run);
  WriteFeeders(out, run);
  RecordBuilder().Fill(0, 23 * 16).WriteTo(out);
  CloseWriterFile(out, path);
}
