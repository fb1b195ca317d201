// The Zevatech 470 program (the machine calls itself the 460): a 2804-byte
// header, then one array per placement attribute (X, Y, feeder bank,
// position in the bank, rotation code, chucking), each entry k belonging
// to the k-th placed component, filled up to the machine's capacity and
// separated by fixed blocks. Lengths in 0.05 mm.
//
// The capacities P (X and Y) and Q (the other arrays) follow the records
// written, so every array keeps the length the machine expects also when
// through-hole or unfitted parts are left out.
#include <cstdint>
#include <functional>
#include <string>

#include "app/form1.h"
#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "machines/zevatech/zevatech_short_fields.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/c_format.h"
#include "outputs/filler_banks.h"

namespace {

// The pair filler: 20000 as int16 LE, the machine's "nothing here".
RecordBuilder& AppendPairs(RecordBuilder& record, int64_t count) {
  for (int64_t i = 0; i < count; ++i) record.Bytes("\x20\x4E");
  return record;
}

constexpr float kUnitsPerMm = 20.0f;

constexpr ZevatechRotationCode kRotationCodes[] = {{0, 0}, {90, 1}, {180, 0}, {270, 2}, {-90, 2}};

void WriteHeader(OutputFile& out) {
  RecordBuilder header;
  header.Fill(0, 16 + 14);
  for (int row = 0; row < 89; ++row) header.Constant("20 4E 20 4E; 00 ×8");
  header.Constant("20 4E 20 4E");
  for (int row = 0; row < 8; ++row) header.Constant("20 4E 20 4E; 00 ×6");
  AppendPairs(header, 100 * 8);
  header.Constant("01 00 02 00 03 00 04 00 00 00 00 00 01 00 01 00");
  header.Constant("01 00 00 00 00 00");
  header.WriteTo(out);
}

void WritePairs(OutputFile& out, int64_t count) {
  RecordBuilder pairs;
  AppendPairs(pairs, count).WriteTo(out);
}

void WriteZeros(OutputFile& out, int64_t count) {
  if (count > 0) RecordBuilder().Fill(0, static_cast<int>(count)).WriteTo(out);
}

// One entry per placed component, in list order.
void WriteArray(OutputFile& out, WriterRun& run, const std::function<void(RecordBuilder&, const T_Component&)>& entry) {
  RecordBuilder array;
  for (const T_Component* component : run.Placed()) entry(array, *component);
  array.WriteTo(out);
}

uint16_t Coordinate(WriterRun& run, float mm) {
  // The product is rounded to single precision before the cut.
  const float units = mm * kUnitsPerMm;
  return ZevatechShortUnits(run, units);
}

// The bank map takes the whole feeder number, so feeder 257 is not feeder 1.
int FeederNumber(WriterRun& run, const T_Component& component) {
  const int number = component.Feeder->FeederID;
  if (FeederSlotBank(number) == 0)
    run.WarnOnce("bank", Format("warning: feeder %i has no bank on this machine (feeders 1 to 68); its parts are "
                                "written with bank 0, position 0",
                                number));
  return number;
}

}  // namespace

void WriteZevatech470(TStringGrid*) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  SplitInputPath();  // the file holds no name, but the path parts are refilled as by every writer
  AnnounceUnfinishedWriter("generating Zevatech 460 file...", "Writing Zevatech 460 in Development...",
                           "Writing Zevatech 460 in Development...");
  WriterRun run;
  const int64_t n = static_cast<int64_t>(run.Placed().size());
  const int64_t p = n < 2000 ? 2000 - n : 0;
  const int64_t q = 500 - n / 2 > 0 ? 500 - n / 2 : 0;
  const uint16_t chucking = Form1->CheckBox25->Checked() ? 1 : 0;

  WriteHeader(out);
  WriteArray(out, run, [&](RecordBuilder& a, const T_Component& c) { a.LittleEndian16(Coordinate(run, c.MidX)); });
  WritePairs(out, p);
  WriteArray(out, run, [&](RecordBuilder& a, const T_Component& c) { a.LittleEndian16(Coordinate(run, c.MidY)); });
  WritePairs(out, p);
  WriteZeros(out, 250 * 16);
  WriteArray(out, run,
             [&](RecordBuilder& a, const T_Component& c) { a.LittleEndian16(FeederSlotBank(FeederNumber(run, c))); });
  WritePairs(out, q);
  WritePairs(out, 1 + 182 * 8);
  WriteArray(out, run, [&](RecordBuilder& a, const T_Component& c) {
    a.LittleEndian16(FeederSlotPosition(FeederNumber(run, c)));
  });
  WriteZeros(out, 4 * q);
  WriteZeros(out, 624 * 16 + 14);
  WriteArray(out, run,
             [&](RecordBuilder& a, const T_Component& c) { a.Byte(ZevatechRotationCodeOf(run, c, kRotationCodes)); });
  WriteZeros(out, 2 * q);
  WriteZeros(out, 62 * 16 + 8);
  WriteArray(out, run, [&](RecordBuilder& a, const T_Component&) { a.LittleEndian16(chucking); });
  WriteZeros(out, 4 * q);
  WriteZeros(out, 275 * 16 + 11);
  CloseWriterFile(out, path);
}
