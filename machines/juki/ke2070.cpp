// The Juki KE2070/KE2080 program: header with a section directory, a second
// table, the body's fixed part with the board table, 100-byte component
// records, 1043-byte feeder records, the mark block, the designator records
// and the empty sections between them; twelve header values are dumped to
// ".TST" and ".PIG" beside the input. Both models get the same bytes.
//
// Counts and offsets are those of the records written (C placed
// components, F feeders), so each offset points at its section also when a
// through-hole part has a feeder.
#include <array>
#include <string>
#include <utility>

#include "app/form1.h"
#include "machines/juki/juki_ke2070_family.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/juki/ke2070_tables.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/filler_banks.h"

namespace {

// The twelve values of the header dump.
void DumpHeader(WriterRun& run, int64_t c, int64_t f) {
  const int64_t k = 100 * c + 1043 * f;
  DumpJukiHeader(run, {{
                          {"C", c},
                          {"F", f},
                          {"10856", 10856},
                          {"C + 2910", c + 2910},
                          {"K + 30484", k + 30484},
                          {"K + 28604", k + 28604},
                          {"K + 29156", k + 29156},
                          {"K + 55252", k + 55252},
                          {"100·C + 14764", 100 * c + 14764},
                          {"K + 14764", k + 14764},
                          {"112·C + 1043·F + 31919", 112 * c + 1043 * f + 31919},
                          {"112·C + 1043·F + 31583", 112 * c + 1043 * f + 31583},
                      }});
}

void WriteHeader(OutputFile& out, WriterRun& run, int64_t c, int64_t f) {
  const int64_t k = 100 * c + 1043 * f;
  const SlotValue values[] = {
      {"C", c},
      {"F", f},
      {"100·C + 14764", 100 * c + 14764},
      {"K + 14764", k + 14764},
      {"K + 28604", k + 28604},
      {"K + 29156", k + 29156},
      {"K + 30484", k + 30484},
      {"K + 55252", k + 55252},
      {"K + 55474", k + 55474},
      {"K + 57901", k + 57901},
      {"K + 58021", k + 58021},
      {"K + 93221", k + 93221},
      {"K + 96741", k + 96741},
      {"K + 97077", k + 97077},
      {"K + 97189", k + 97189},
  };
  WriteJukiRows(out, KE2070HeaderRows(), values, run);
  WriteJukiBodyStart(out, run, SplitInputPath(), 7);
  WriteJukiBoardTableSection(out);
  WriteJukiRows(out, KE2070BodyEndRows(), values, run);
}

void WriteMarkBlock(OutputFile& out, WriterRun& run) {
  RecordBuilder block;
  AppendJukiRows(block, KE2070MarkBlockStart(), {}, run, "the mark block's");
  for (const auto& [x, y] : {std::pair{Fiducial1X, Fiducial1Y}, std::pair{Fiducial2X, Fiducial2Y}}) {
    const SlotValue mark[] = {{"X", run.WholeUnits(x, kJukiUnitsPerMm)}, {"Y", run.WholeUnits(y, kJukiUnitsPerMm)}};
    AppendJukiRows(block, KE2070MarkRecordRows(), mark, run, "the mark's");
  }
  block.WriteTo(out);
}

void WriteDesignatorRecords(OutputFile& out, WriterRun& run) {
  for (const T_Component* component : run.Placed()) {
    const std::string cut = NulPaddedField(JukiDesignator(*component), 12);
    RecordBuilder().Byte(0x01).NulPaddedText(cut, 11).WriteTo(out);
    LogBoardText(cut);
  }
}

}  // namespace

void WriteJukiKE2070(TStringGrid*, const std::string& model) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceJukiKE(model);
  WriteJukiJobName(out, SplitInputPath());
  WriterRun run;
  const int64_t c = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  DumpHeader(run, c, f);
  WriteHeader(out, run, c, f);
  WriteJukiComponentRecords(out, run, "04 00 03 00 00", "1F 00", 68);
  WriteJukiFeederRecords(out, run, KE2070FeederRowsBeforePattern(), 31, KE2070FeederRowsAfterPattern());
  WriteZeroBlocks16(out, 865);
  WriteMarkBlock(out, run);
  WriteZeroBlocks16(out, 1812);
  RecordBuilder().Fill(0, 11).WriteTo(out);
  WriteDesignatorRecords(out, run);
  WriteZeroBlocks16(out, 2689 + 27);
  RecordBuilder().Fill(0, 13).WriteTo(out);
  CloseWriterFile(out, path);
}
