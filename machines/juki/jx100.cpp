// The Juki JX100 LED program: the KE2070 skeleton with its own constants.
// Header with a 27-entry section directory, the first section's table, the
// second table, a constant body with the PCB origin, 100-byte component
// records, 1043-byte feeder records, the mark block, 12-byte designator
// records and 14303 bytes 00; twelve header values are dumped to ".TST"
// and ".PIG" beside the input.
//
// Counts and offsets are those of the records written (C placed
// components, F feeders), so the offsets agree with the file also when a
// through-hole part has a feeder.
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke2070_family.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/juki/jx100_tables.h"
#include "machines/juki/ke2070_tables.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

// The running text the machine expects at the body's start, whatever the job.
constexpr char kBodyText[] = "Quorvantel_YV100_VIOS Tue 24/Jan";

void DumpHeader(WriterRun& run, int64_t c, int64_t f) {
  const int64_t p = 100 * c;
  const int64_t k = p + 1043 * f;
  DumpJukiHeader(run, {{
                          {"C", c},
                          {"F", f},
                          {"10856", 10856},
                          {"P + 14800", p + 14800},
                          {"P + 32812", p + 32812},
                          {"P + 62068", p + 62068},
                          {"P + 64724", p + 64724},
                          {"P + 89492", p + 89492},
                          {"P + 89714", p + 89714},
                          {"K + 87969", k + 87969},
                          {"P + 92261", p + 92261},
                          {"P + 127461", p + 127461},
                      }});
}

void WriteHeader(OutputFile& out, WriterRun& run, int64_t c, int64_t f) {
  const int64_t p = 100 * c;
  const int64_t k = p + 1043 * f;
  const SlotValue values[] = {
      {"C", c},
      {"F", f},
      {"P + 14800", p + 14800},
      {"P + 18972", p + 18972},
      {"P + 32812", p + 32812},
      {"P + 62068", p + 62068},
      {"P + 64724", p + 64724},
      {"P + 89492", p + 89492},
      {"P + 89714", p + 89714},
      {"K + 87969", k + 87969},
      {"P + 92261", p + 92261},
      {"P + 127461", p + 127461},
      {"K + 126809", k + 126809},
      {"K + 127145", k + 127145},
      {"K + 127257", k + 127257},
      {"K + 132057", k + 132057},
      {"P + 138293", p + 138293},
  };
  WriteJukiRows(out, JX100HeaderRows(), values, run);
  WriteJukiRows(out, JX100FirstSectionRows(), {}, run);
  WriteJukiRows(out, JX100FirstSectionEndRows(), values, run);
}

// The origin comes from Edit25 and Edit26 and stays in PanelSettings; no
// other panel value reaches this program.
void WriteBody(OutputFile& out, WriterRun& run) {
  const auto origin = ReadJukiPcbOrigin(run);
  RecordBuilder body;
  body.Bytes(kBodyText);
  AppendJukiRows(body, JX100BodyRows(), origin, run, "the PCB origin's");
  AppendJukiRows(body, JX100BodyEndRows(), {}, run, "the body's");
  body.WriteTo(out);
}

}  // namespace

void WriteJukiJX100(TStringGrid*) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceWriter("Writing Juki JX100LED in progress...", "Writing Juki JX100LED file in progress...");
  WriteJukiJobName(out, SplitInputPath());
  WriterRun run;
  const int64_t c = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  DumpHeader(run, c, f);
  WriteHeader(out, run, c, f);
  WriteBody(out, run);
  WriteJukiComponentRecords(out, run, "04 01 01 00 00", "9F 00", 68);
  WriteJukiFeederRecords(out, run, KE2070FeederRowsBeforePattern(), 31, JX100FeederRowsAfterPattern());
  WriteJukiShortMarkBlock(out, run);
  WriteJukiDesignatorRecords12(out, run);
  RecordBuilder().Fill(0, 14303).WriteTo(out);
  CloseWriterFile(out, path);
}
