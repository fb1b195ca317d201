// The Juki FX-1 program: the job name, a 13156-byte header with the counts
// and the PCB origin, 96-byte component records, 788-byte feeder records,
// the mark block, 12-byte designator records and the tail with its
// 288-row table; twelve header values are dumped to ".TST" and ".PIG"
// beside the input.
//
// C counts the component records written and F the feeder records, so the
// header's offsets agree with the file also when a through-hole part has a
// feeder.
#include <string>

#include "app/form1.h"
#include "machines/juki/fx1_tables.h"
#include "machines/juki/juki_ke2070_family.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/juki/jx100_tables.h"
#include "model/globals.h"

namespace {

void DumpHeader(WriterRun& run, int64_t c, int64_t f) {
  const int64_t v = 96 * c;
  const int64_t w = v + 788 * f;
  DumpJukiHeader(run, {{
                          {"C", c},
                          {"F", f},
                          {"10856", 10856},
                          {"V(13220)", v + 13220},
                          {"W(27060)", w + 27060},
                          {"V(31536)", v + 31536},
                          {"V(30616)", v + 30616},
                          {"V(64008)", v + 64008},
                          {"V(58846)", v + 58846},
                          {"W(57101)", w + 57101},
                          {"V(58385)", v + 58385},
                          {"V(93585)", v + 93585},
                      }});
}

void WriteHeader(OutputFile& out, WriterRun& run, int64_t c, int64_t f) {
  const int64_t v = 96 * c;
  const int64_t w = v + 788 * f;
  const SlotValue values[] = {
      {"C", c},
      {"F", f},
      {"V(13220)", v + 13220},
      {"W(13220)", w + 13220},
      {"W(27060)", w + 27060},
      {"V(31536)", v + 31536},
      {"V(30616)", v + 30616},
      {"V(64008)", v + 64008},
      {"V(58846)", v + 58846},
      {"W(57101)", w + 57101},
      {"V(58385)", v + 58385},
      {"V(93585)", v + 93585},
      {"W(92701)", w + 92701},
      {"W(93037)", w + 93037},
      {"W(11780)", w + 11780},
  };
  WriteJukiRows(out, FX1HeaderRows(), values, run);
  WriteJukiRows(out, JX100FirstSectionRows(), {}, run);
  const auto origin = ReadJukiPcbOrigin(run);
  WriteJukiRows(out, FX1OriginRows(), origin, run);
  WriteJukiRows(out, JX100BodyEndRows(), {}, run);
}

}  // namespace

void WriteJukiFX1(TStringGrid*) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceWriter("Writing Juki FX-1 in development...", "Writing Juki FX-1 file in development...");
  LogLine("This doesn't work yet!!!!!!!!!!!...");
  WriteJukiJobName(out, SplitInputPath());
  WriterRun run;
  const int64_t c = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  DumpHeader(run, c, f);
  WriteHeader(out, run, c, f);
  WriteJukiComponentRecords(out, run, "04 01 01 00 00", "9F 00", 64);
  WriteJukiFeederRecords(out, run, FX1FeederRowsBeforePattern(), 32, FX1FeederRowsAfterPattern());
  WriteJukiShortMarkBlock(out, run);
  WriteJukiDesignatorRecords12(out, run);
  RecordBuilder().Fill(0, 14303).Bytes(FX1TailTable()).WriteTo(out);
  CloseWriterFile(out, path);
}
