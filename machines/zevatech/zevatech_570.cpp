// The Zevatech 570 program (".P5A"): the P5A layout of the Juki KP620 with
// other section sizes, the job named after the program file, 101-byte
// feeder records (part name 20, package name 10) and a trailer of zeros.
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/zevatech/p5a_common.h"
#include "machines/zevatech/zevatech_570_writer.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "outputs/field_routines.h"

namespace {

const P5ASection kAfterFeeders[] = {
    {0, 5500, 3916}, {5500, 40, 50}, {7500, 109, 50},
    // Entry 8 before entry 9, although it lies further on.
    {13006, 3308, 1}, {12950, 56, 0}, {16314, 411, 0},
};

const P5ALayout kLayout = {
    .version_row = "2E 60 32 2E 35 00",
    .section1 = {118, 135, 3916},
    .section2 = {253, 1229, 8260},
    .after_feeders = kAfterFeeders,
    .header_size = 1482,
    .feeder_record = 101,
    .version = "60 32 2E 35",
    .descriptor1_second_count = 0,
    .section1_padding = 14,
    .too_many_components = "generated  file > 2000 components which is to many for the machine",
};

// Bytes 16 and 17 of the text field have no value of their own: 00, so the
// text stays 00-padded.
const char* const kSection2[] = {
    /*    0 */ "\"TEST PWB\"; 00 ×11",
    /*   19 */ "00 ×14; 01 00",
    /*   35 */ "00 ×13; 07 00 00",
    /*   51 */ "00 ×1120",
    /* 1171 */ "00 ×8",
    /* 1179 */ "{fiducial 1 X}; {fiducial 1 Y}; 03",
    /* 1188 */ "{fiducial 2 X}; {fiducial 2 Y}; 03",
    /* 1197 */ "00 ×4; 04; 00 00 00; 03 03",
    /* 1207 */ "00 ×22",
};

// The program file's name without folder and extension: the 570 names its
// job after its own file, not after the board.
std::string ProgramJobName() {
  std::string base;
  SplitFilePath(Form1->Edit2->Text(), base);
  return PathName;
}

void WriteFeeders(OutputFile& out, WriterRun& run) {
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    RecordBuilder record;
    record.NulPaddedText(UpperText(PartNameText(first)), 20)
        .Byte(0)
        .NulPaddedText(UpperText(first.Pattern), 10)
        .Fill(0, 16)
        .Byte(P5AUsedByte(run, feeder))
        .Fill(0, 16)
        .Constant(kP5AFeederConstants)
        .Fill(0, 21);
    record.WriteTo(out);
  }
}

}  // namespace

void WriteZevatech570(TStringGrid*) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  SplitInputPath();
  AnnounceUnfinishedWriter("generating Zevatech 570 file...", "Writing Zevatech 570 file in Development...",
                           "Writing Zevatech 570 file in Development...");
  WriterRun run;
  const P5ACounts counts = P5ACountsOf(run, kLayout);
  RecordBuilder header;
  header.Bytes(PadRight(ProgramJobName(), 16)).Fill(0, 16);
  AppendP5AHeader(header, run, kLayout, counts);
  AppendJukiRows(header, kSection2, JukiFiducialValues(run, 2), run, "the fiducial's");
  header.WriteTo(out);
  WriteP5AComponents(out, run);
  WriteFeeders(out, run);
  RecordBuilder().Fill(0, 17392).WriteTo(out);  // 1087 zero blocks
  CloseWriterFile(out, path);
}
