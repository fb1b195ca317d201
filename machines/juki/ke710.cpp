// The Juki KE710 and KE720 programs (".G2C", ".G2G"; the model only names
// the progress line): a header with two copies of the job text, the
// fiducials, one 24-byte record per placed component, one 88-byte record
// per feeder (upper-case name, pattern and use count) and filler.
//
// n counts the component records written and f the feeder records, so P
// points at the feeder table whatever the placement filter left out.
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/juki/ke700_common.h"
#include "machines/juki/ke700_tables.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

// The job text: the input's name without blanks, upper-cased, in exactly
// 19 characters.
std::string JobText(const std::string& job) { return PadRight(UpperText(RemoveBlanks(job)), 19); }

void WriteHeader(OutputFile& out, WriterRun& run, const std::string& job_text, int64_t n, int64_t f) {
  const SlotValue values[] = {
      {"n", n},
      {"f", f},
      {"P", 24 * n + 1628},
      {"Q1", 24 * n + 9988},
      {"Q2", 24 * n + 20948},
      {"Q3", 24 * n + 16008},
      {"Q4", 24 * n + 24052},
      {"Q5", 24 * n + 21064},
      {"Q6", 24 * n + 21016},
  };
  RecordBuilder header;
  header.BlankPaddedText(job_text, 19).Constant("00 C7 00 CA 05 5B 0E 2C 0A 5C 1E B8");
  AppendJukiRows(header, KE710HeaderRows(), values, run, "the header value");
  header.BlankPaddedText(job_text, 19).Byte(0);
  header.WriteTo(out);
}

void WriteFeeders(OutputFile& out, WriterRun& run) {
  for (const T_Feeder& feeder : FeederList) {
    const SlotValue values[] = {{"Used", feeder.Used}};
    RecordBuilder record;
    AppendJukiKE700FeederNames(record, run.FirstComponent(feeder), true);
    record.Row("00 ×6; 01 00 00 00; {Used:2}; 00 00 00 00; 00 ×24", values,
               run.TooWideWarning(JukiFeederOwner(feeder)));
    record.WriteTo(out);
  }
}

}  // namespace

void WriteJukiKE710(TStringGrid*, const std::string& model) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceJukiKE700(model);
  const std::string job_text = JobText(SplitInputPath());
  WriterRun run;
  const int64_t n = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  WriteHeader(out, run, job_text, n, f);
  StoreJukiOrigins();
  WriteJukiRows(out, KE710BodyRows(), JukiFiducialValues(run), run);
  WriteJukiKE700Components(out, run, kKE710ComponentTail);
  WriteFeeders(out, run);
  RecordBuilder().Fill(0, 32752).WriteTo(out);  // 782, 627 and 638 zero blocks
  CloseWriterFile(out, path);
}
