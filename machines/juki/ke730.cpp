// The Juki KE730 and KE740 programs (".G3C", ".G3G"): a header with two
// copies of the job name, the PCB origin, the fiducials, one 24-byte record
// per placed component, one 166-byte record per feeder with the first 102
// bytes of its machine parameter block, and filler. The KE740 announces
// itself as unfinished and writes six fixed header values.
//
// n counts the component records written and f the feeder records, so P
// points at the feeder table and the feeder set-up reader finds every
// record whatever the placement filter left out.
#include <string>
#include <tuple>
#include <vector>

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/juki/ke700_common.h"
#include "machines/juki/ke700_tables.h"
#include "model/globals.h"

namespace {

// The KE740's U1 to U6 are what the KE730 computes for 243 components,
// whatever the board holds.
constexpr int64_t kKE740FixedCount = 243;

// The job name over the field's fixed bytes, with its terminating 00.
std::string JobField(const std::string& job) {
  static const std::string kField = ConstantRow("00 ×20; 94 07 AF 10 5A 0C B0 20 68 05 8E 1E");
  return JukiTemplateField(job, kField);
}

void WriteHeader(OutputFile& out, WriterRun& run, const std::string& job, int64_t n, int64_t u_count, int64_t f) {
  const int64_t u = 24 * u_count;
  const SlotValue values[] = {
      {"n", n},           {"f", f},           {"P", 24 * n + 1656}, {"U1", u + 18256}, {"U2", u + 35376},
      {"U3", u + 25376},  {"U4", u + 40274},  {"U5", u + 35514},    {"U6", u + 35450},
  };
  RecordBuilder header;
  header.Bytes(JobField(job));
  AppendJukiRows(header, KE730HeaderRows(), values, run, "the header value");
  header.NulPaddedText(job, 24);
  header.WriteTo(out);
}

void WriteFeeders(OutputFile& out, WriterRun& run) {
  constexpr size_t kParameterBytes = 102;
  static_assert(kParameterBytes <= std::tuple_size_v<decltype(T_Feeder::ParamBlocks)>);
  for (const T_Feeder& feeder : FeederList) {
    // The slot is the feeder number minus 1, with no second bank.
    const SlotValue values[] = {{"slot", int64_t{feeder.FeederID} - 1}, {"Used", feeder.Used}};
    RecordBuilder record;
    AppendJukiKE700FeederNames(record, run.FirstComponent(feeder), true);
    record.Row("00 ×6; 01; {slot:1}; 00 00; {Used:2}; 00 00 00 00", values, run.TooWideWarning(JukiFeederOwner(feeder)));
    record.Bytes(std::string_view(reinterpret_cast<const char*>(feeder.ParamBlocks.data()), kParameterBytes));
    record.WriteTo(out);
  }
}

void WriteKE730Program(bool ke740, const std::string& model) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  if (ke740) {
    AnnounceUnfinishedWriter("generating Juki KE740 file...", "Writing Juki KE740 file in Development...",
                             "Writing Juki KE740 file in Development...");
  } else {
    AnnounceJukiKE700(model);
  }
  const std::string job = SplitInputPath();
  WriterRun run;
  const int64_t n = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  WriteHeader(out, run, job, n, ke740 ? kKE740FixedCount : n, f);
  StoreJukiOrigins();
  std::vector<SlotValue> values = JukiFiducialValues(run);
  values.push_back({"PCBOriginX", run.WholeUnits(PanelSettings.PCBOriginX, kJukiUnitsPerMm)});
  values.push_back({"PCBOriginY", run.WholeUnits(PanelSettings.PCBOriginY, kJukiUnitsPerMm)});
  WriteJukiRows(out, KE730BodyRows(), values, run);
  WriteJukiKE700Components(out, run, kKE700ComponentTail);
  WriteFeeders(out, run);
  RecordBuilder().Fill(0, 12512).WriteTo(out);  // 782 zero blocks
  CloseWriterFile(out, path);
}

}  // namespace

void WriteJukiKE730(TStringGrid*, const std::string& model) { WriteKE730Program(false, model); }

void WriteJukiKE740(TStringGrid*) { WriteKE730Program(true, ""); }
