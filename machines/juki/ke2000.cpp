// The Juki KE2010 to KE2060 programs: a header that gives the later
// sections by offset and length, one placement record per placed
// component, one feeder record per feeder, a trailer and the designator
// list. Two layouts: family A (KE2010 to KE2040) and family B (KE2050,
// KE2060); within a family only the model code and, for the KE2040, five
// wider count slots differ.
//
// Counts and offsets are those of the records written: C is the number of
// placed components, F of feeders. With a through-hole part in the list
// the old program's offsets pointed past their sections.
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/juki/ke2000_tables.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

// Holds one entry per model text. code_row is the only header row that depends on the model, and
// family_b selects the layout.
struct KeModel {
  const char* model;
  const char* code_row;  // the header row at 32
  bool family_b;
};

// Within each family, the code rows differ only in their first byte.
const KeModel kModels[] = {
    {"2010", "0B 7B 32 30 31; 00 ×11", false}, {"2020", "0C 7B 32 30 31; 00 ×11", false},
    {"2030", "0D 7B 32 30 31; 00 ×11", false}, {"2040", "0E 7B 32 30 31; 00 ×11", false},
    {"2050", "20 50 31 30 30; 00 ×11", true},  {"2060", "21 50 31 30 30; 00 ×11", true},
};

const KeModel& FindModel(const std::string& model) {
  for (const KeModel& m : kModels)
    if (model == m.model) return m;
  // Any model text not in the table falls back to the KE2010 entry rather than failing.
  return kModels[0];  // the dispatcher passes no other text
}

// These sizes must match the bytes that are actually written, because the header offsets are
// computed from them. Family A placement record: 18 + 2 + 9 + 2 + 1 + 71 = 103. Family B: 18 + 2 +
// 3 + 1 + 5 + 2 + 1 + 64 = 96.
struct Family {
  int header;     // S
  int placement;  // R
  int feeder;     // Q
};
constexpr Family kFamilyA{28204, 103, 614};
constexpr Family kFamilyB{11872, 96, 744};

void WriteHeaderA(OutputFile& out, WriterRun& run, const KeModel& model, bool wide_counts, const std::string& job,
                  int64_t c, int64_t f) {
  // Example with C = 10 and F = 3: the feeders start at 28204 + 1030 = 29234, the trailer at 29234
  // + 1842 = 31076, and the last two offsets are 32350 and 34777.
  const int64_t feeders_at = kFamilyA.header + kFamilyA.placement * c;
  const int64_t trailer_at = feeders_at + kFamilyA.feeder * f;
  const SlotValue values[] = {
      {"C", c},
      {"F", f},
      {"28204 + 103 × C", feeders_at},
      {"28204 + 103 × C + 614 × F", trailer_at},
      {"29478 + 103 × C + 614 × F", trailer_at + 1274},
      {"31905 + 103 × C + 614 × F", trailer_at + 3701},
      {"103 × C", kFamilyA.placement * c},
      {"C + 2932", c + 2932},
      {"614 × F", kFamilyA.feeder * f},
      {"12 × C", 12 * c},
      {"fiducial 1 X", run.WholeUnits(Fiducial1X, kJukiUnitsPerMm)},
      {"fiducial 1 Y", run.WholeUnits(Fiducial1Y, kJukiUnitsPerMm)},
      {"fiducial 2 X", run.WholeUnits(Fiducial2X, kJukiUnitsPerMm)},
      {"fiducial 2 Y", run.WholeUnits(Fiducial2Y, kJukiUnitsPerMm)},
  };
  WriteJukiJobName(out, job);
  const char* const code[] = {model.code_row};
  WriteJukiRows(out, code, values, run);
  WriteJukiRows(out, KE2000HeaderRowsA(wide_counts), values, run);
  // SplitInputPath() gives the same text as `job`, so the job name appears a second time. An
  // origin_at of 8 puts the origin at the end of its row.
  WriteJukiBodyStart(out, run, SplitInputPath(), 8);
  // Family A writes these rows itself. Family B writes the 17-byte 00 00 0F row, followed by 1200
  // zero bytes after the table, through WriteJukiBoardTableSection.
  const char* const before_table[] = {"0F; 00 ×14", "00 ×80"};
  WriteJukiRows(out, before_table, values, run);
  WriteJukiKE2000PanelBlock(PanelBlock, out);
  WriteJukiRows(out, KE2000HeaderEndA(), values, run);
}

void WriteHeaderB(OutputFile& out, WriterRun& run, const KeModel& model, const std::string& job, int64_t c,
                  int64_t f) {
  // Example with C = 10 and F = 3: the feeders start at 11872 + 960 = 12832, and the trailer at
  // 12832 + 2232 = 15064.
  const int64_t feeders_at = kFamilyB.header + kFamilyB.placement * c;
  const int64_t trailer_at = feeders_at + kFamilyB.feeder * f;
  const SlotValue values[] = {
      {"C", c},
      {"F", f},
      {"11872 + 96 × C", feeders_at},
      {"11872 + 96 × C + 744 × F", trailer_at},
      {"12408 + 96 × C + 744 × F", trailer_at + 536},
      {"14835 + 96 × C + 744 × F", trailer_at + 2963},
      {"96 × C", kFamilyB.placement * c},
      {"C + 2910", c + 2910},
      {"744 × F", kFamilyB.feeder * f},
      {"12 × C", 12 * c},
  };
  WriteJukiJobName(out, job);
  const char* const code[] = {model.code_row};
  WriteJukiRows(out, code, values, run);
  WriteJukiRows(out, KE2000HeaderRowsB(), values, run);
  WriteJukiBodyStart(out, run, SplitInputPath(), 8);
  WriteJukiBoardTableSection(out);
  WriteJukiRows(out, KE2000HeaderEndB(), values, run);
}

void WritePlacements(OutputFile& out, WriterRun& run, bool family_b) {
  // Only family B writes the counter. Its first record carries 1.
  int counter = 0;
  for (const T_Component* component : run.Placed()) {
    const std::string designator = JukiDesignator(*component);
    RecordBuilder record;
    AppendJukiPlacementHead(record, run, *component, designator);
    record.Constant("04 01");
    if (family_b)
      record.Constant("01 00 00").Byte(static_cast<uint32_t>(++counter)).Fill(0, 5);
    else
      record.Fill(0, 9);
    record.Constant("1F 00").Byte(JukiFeederIndexByte(run, *component));
    // Family B uses the 9 bytes after 04 01 for 01 00 00, the counter and five 00. Family A pads
    // its record 7 bytes longer, giving 103 against 96.
    record.Fill(0, family_b ? 64 : 64 + 7);
    record.WriteTo(out);
    LogBoardText(designator);
  }
}

void WriteFeeders(OutputFile& out, WriterRun& run, bool family_b) {
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    const auto values = JukiFeederValues(feeder);
    RecordBuilder record;
    // The texts take 31 + 16 + 31 = 78 bytes, and the family's table rows fill the rest of the
    // record, which must total 614 or 744.
    record.NulPaddedText(RemoveBlanks(PartNameText(first)), 31)
        .Fill(0, 16)
        .NulPaddedText(RemoveBlanks(first.Comment), 31);
    AppendJukiRows(record, family_b ? KE2000FeederRowsB() : KE2000FeederRowsA(), values, run,
                   JukiFeederOwner(feeder));
    record.WriteTo(out);
  }
}

void WriteTrailer(OutputFile& out, WriterRun& run, bool family_b) {
  const SlotValue values[] = {
      {"fiducial 1 X", run.WholeUnits(Fiducial1X, kJukiUnitsPerMm)},
      {"fiducial 1 Y", run.WholeUnits(Fiducial1Y, kJukiUnitsPerMm)},
      {"fiducial 2 X", run.WholeUnits(Fiducial2X, kJukiUnitsPerMm)},
      {"fiducial 2 Y", run.WholeUnits(Fiducial2Y, kJukiUnitsPerMm)},
  };
  // Only family B fills the trailer with the first two fiducials. Family A writes 231 × 16 + 6 =
  // 3702 zero bytes.
  if (family_b)
    WriteJukiRows(out, KE2000TrailerRowsB(), values, run);
  else
    RecordBuilder().Fill(0, 231 * 16 + 6).WriteTo(out);
}

// There are 12 bytes per placed component, in placement order. This matches the header's "12 × C"
// value.
void WriteDesignatorList(OutputFile& out, WriterRun& run) {
  for (const T_Component* component : run.Placed()) {
    const std::string entry = NulPaddedField(JukiDesignator(*component), 12);
    RecordBuilder().NulPaddedText(entry, 12).WriteTo(out);
    LogBoardText(entry);
  }
}

void WriteKE2000Program(const std::string& model_text, bool wide_counts) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  // If the file cannot be opened, the function returns before the progress line appears.
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceJukiKE(model_text);
  const std::string job = SplitInputPath();
  const KeModel& model = FindModel(model_text);
  WriterRun run;
  // C and F count exactly what the loops below iterate, run.Placed() and FeederList, so the header
  // offsets agree with the records written.
  const int64_t c = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  if (model.family_b)
    WriteHeaderB(out, run, model, job, c, f);
  else
    WriteHeaderA(out, run, model, wide_counts, job, c, f);
  WritePlacements(out, run, model.family_b);
  WriteFeeders(out, run, model.family_b);
  WriteTrailer(out, run, model.family_b);
  WriteDesignatorList(out, run);
  CloseWriterFile(out, path);
}

}  // namespace

void WriteJukiKE2000(TStringGrid*, const std::string& model) { WriteKE2000Program(model, false); }

// wide_counts only reaches KE2000HeaderRowsA, so a family B model text has no effect on it.
void WriteJukiKE2040(TStringGrid*, const std::string& model) { WriteKE2000Program(model, true); }
