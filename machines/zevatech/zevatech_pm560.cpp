// The Zevatech PM-560 program: a 15580-byte header (job name, the three
// fiducials, 120 slot records alike), a table of 24-byte component records
// filled to 1999 records, and a short trailer. Lengths in 0.01 mm, held in
// the low 16 bits of 4-byte fields whose high half is always 00 00.
//
// The number of filler records follows the records written, so the table
// keeps its 1999 records also when parts are left out.
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "machines/zevatech/zevatech_short_fields.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

constexpr int kTableRecords = 1999;
constexpr char kHundredThousand[] = "A0 86 01 00";  // int32 LE 100000: no position

constexpr ZevatechRotationCode kRotationCodes[] = {{0, 0}, {90, 1}, {270, 2}, {180, 3}};

// The low 16 bits of the units, then 00 00.
RecordBuilder& AppendShortCoordinate(RecordBuilder& record, WriterRun& run, double units) {
  return record.LittleEndian16(ZevatechShortUnits(run, units)).Fill(0, 2);
}

void AppendSlotRecord(RecordBuilder& header) {
  header.Constant("00 ×4; 00 ×16");
  header.Constant("00 00 00 00 2F 75 00 01 00 00 00 00 01 03 00 00");
  header.Constant("00 ×8");
  for (int i = 0; i < 24; ++i) header.Constant("2F 75");
  header.Constant("00 00; A0 86 01 00 A0 86 01 00; 00 00");
  header.Constant("A0 86 01 00 A0 86 01 00 A0 86 01 00 A0 86 01 00; 7F 7F");
}

void WriteHeader(OutputFile& out, WriterRun& run, const std::string& job) {
  RecordBuilder header;
  header.NulPaddedText(job, 32).Fill(0, 16);
  header.Constant("00 00 00 00 00 00 A0 86 01 00 A0 86 01 00 00 01");
  header.Constant("2F 75 A0 86 01 00 01 00 00 00");
  // The fiducials are scaled from the float's exact value, unlike the parts.
  for (float mm : {Fiducial1X, Fiducial1Y, Fiducial2X, Fiducial2Y, Fiducial3X, Fiducial3Y})
    AppendShortCoordinate(header, run, static_cast<double>(mm) * 100.0);
  header.Constant("A0 86 01 00 A0 86 01 00; 00 ×28");
  for (int i = 0; i < 198; ++i) header.Constant(kHundredThousand);
  header.Constant("C8 00 00 00 00 00 00 00 00 00");
  for (int slot = 0; slot < 120; ++slot) AppendSlotRecord(header);
  header.Constant("00 00 7F 7F");
  header.WriteTo(out);
}

// The comment as the machine shows it: ".00" decimals and blanks gone,
// five characters, upper case.
std::string PartText(const T_Component& component) {
  return UpperText(RemoveBlanks(RemoveZeroDecimals(component.Comment)).substr(0, 5));
}

void WriteComponents(OutputFile& out, WriterRun& run) {
  RecordBuilder table;
  for (const T_Component* component : run.Placed()) {
    table.Constant("2F 75 00").Byte(ZevatechRotationCodeOf(run, *component, kRotationCodes));
    // The product is rounded to single precision before the cut.
    AppendShortCoordinate(table, run, component->MidX * 100.0f);
    AppendShortCoordinate(table, run, component->MidY * 100.0f);
    table.Constant("00 00 64 00").NulPaddedText(PartText(*component), 6).Constant("7F 7F");
  }
  table.WriteTo(out);
}

void WriteFillerAndTrailer(OutputFile& out, int64_t records_written) {
  static const std::string kFiller =
      ConstantRow("2F 75 00 00 A0 86 01 00 A0 86 01 00 00 00 64 00 00 00 00 00 00 00 7F 7F");
  RecordBuilder rest;
  for (int64_t i = records_written; i < kTableRecords; ++i) rest.Bytes(kFiller);
  rest.Constant("2F 75 00 00 A0 86 01 00 A0 86 01 00 00 00 64 00");
  rest.Constant("00 00 00 00 00 00 5D 09 14 0A 26; 00 ×15; 00 ×1200");
  rest.WriteTo(out);
}

}  // namespace

void WriteZevatechPM560(TStringGrid*) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  const std::string job = RemoveBlanks(SplitInputPath());
  AnnounceUnfinishedWriter("generating Zevatech PM-560 file...", "Writing Zevatech PM-560 in Development...",
                           "Writing Zevatech PM-560 in Development...");
  WriterRun run;
  WriteHeader(out, run, job);
  WriteComponents(out, run);
  WriteFillerAndTrailer(out, static_cast<int64_t>(run.Placed().size()));
  CloseWriterFile(out, path);
}
