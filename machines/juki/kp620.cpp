// The Juki KP620 program (".P5A"): the P5A layout with a 32-byte job name,
// a section 2 that repeats the sections' offsets (three of them high byte
// first) and holds three fiducials, 99-byte feeder records and a trailer
// with two count rows.
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/zevatech/p5a_common.h"
#include "model/ascii_text.h"
#include "model/globals.h"

namespace {

const P5ASection kAfterFeeders[] = {
    {0, 5168, 2574}, {5168, 35, 50}, {6918, 100, 50},
    // Entry 8 before entry 9, although it lies further on.
    {11974, 3296, 5118}, {11918, 56, 1675},
};

const P5ALayout kLayout = {
    .version_row = "F9 60 31 2E 31 00",
    .section1 = {110, 121, 1852},
    .section2 = {231, 1229, 1452},
    .after_feeders = kAfterFeeders,
    .header_size = 1460,
    .feeder_record = 99,
    .version = "60 31 2E 31",
    .descriptor1_second_count = 1,
    .section1_padding = 0,
    .too_many_components = "generated file > 2000 components which is to many for the machine",
};

const char* const kSection2Rest[] = {
    /*   18 */ "00 ×13; 02; 00 ×9",
    /*   41 */ "00 ×7; 07; 00 ×8",
    /*   57 */ "00 ×1120",
    /* 1177 */ "00 00",
    /* 1179 */ "{fiducial 1 X}; {fiducial 1 Y}; 03",
    /* 1188 */ "{fiducial 2 X}; {fiducial 2 Y}; 03",
    /* 1197 */ "{fiducial 3 X}; {fiducial 3 Y}; 03",
    /* 1206 */ "03 00 00; 00 ×20",
};

// Section 2's offsets: five low byte first, three high byte first, then
// the two counts' low bytes (the machine reads the counts from the
// directory; these bytes keep their low 8 bits silently).
void AppendSection2(RecordBuilder& header, WriterRun& run, const P5ACounts& counts) {
  const int64_t ef = counts.Ef;
  const SlotValue values[] = {{"Ec", counts.Ec}, {"Ef", ef}, {"Ef + 16314", ef + 16314}, {"Ef + 6918", ef + 6918}};
  const TooWideReport too_wide = run.TooWideWarning("section 2's offset");
  header.Row("{1460:2}; {Ec:2}; {Ef:2}; {Ef + 16314:2}; {Ef + 6918:2}", values, too_wide);
  for (const auto& [name, value] : {std::pair{"Ef + 11918", ef + 11918}, std::pair{"Ef + 5168", ef + 5168},
                                    std::pair{"Ef + 11974", ef + 11974}}) {
    if (!FitsLowBytes(value, 2)) too_wide(name, value, 2);
    header.BigEndian16(static_cast<uint32_t>(value & 0xFFFF));
  }
  header.Byte(static_cast<uint32_t>(counts.C & 0xFF)).Byte(static_cast<uint32_t>(counts.F & 0xFF));
  AppendJukiRows(header, kSection2Rest, JukiFiducialValues(run), run, "the fiducial's");
}

void WriteFeeders(OutputFile& out, WriterRun& run) {
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    RecordBuilder record;
    // Byte 58 has no value of its own; 00 as its neighbours.
    record.NulPaddedText(UpperText(PartNameText(first)), 14)
        .Fill(0, 7)
        .NulPaddedText(UpperText(first.Pattern), 20)
        .Fill(0, 5)
        .Byte(P5AUsedByte(run, feeder))
        .Constant("00 00 00 00 4C 00 00 00 00 00 00 00 00 00 00 00")
        .Constant(kP5AFeederConstants)
        .Fill(0, 20);
    record.WriteTo(out);
  }
}

void WriteTrailer(OutputFile& out, WriterRun& run, const P5ACounts& counts) {
  const SlotValue values[] = {{"C", counts.C}};
  const char* const rows[] = {"00 ×11920", "00 ×14; {C:2}", "00 ×16", "00 ×14; {C:2}", "00 ×3584", "00 ×4"};
  WriteJukiRows(out, rows, values, run);
}

}  // namespace

void WriteJukiKP620(TStringGrid*) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  const std::string job = SplitInputPath();
  AnnounceWriter("generating Juki KP620 file...", "Writing Juki KP620 file in progress...");
  LogLine("Contact the author if you can help with fixes...");
  WriterRun run;
  const P5ACounts counts = P5ACountsOf(run, kLayout);
  RecordBuilder header;
  header.NulPaddedText(job, 32);
  AppendP5AHeader(header, run, kLayout, counts);
  AppendSection2(header, run, counts);
  header.WriteTo(out);
  WriteP5AComponents(out, run);
  WriteFeeders(out, run);
  WriteTrailer(out, run, counts);
  CloseWriterFile(out, path);
}
