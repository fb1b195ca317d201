// The Essemtec BRD board file. The record layout is the one the program's
// own BRD reader takes apart (designator 0, comment 33, X/Y/rotation floats
// 67/71/75, pattern 120); the trailer is a sample machine file's tail.
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "machines/essemtec/essemtec_writer.h"
#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "outputs/field_routines.h"

namespace {

constexpr int kRecordBytes = 224;

// The machine's trailer, 16 bytes a row; its last nine bytes were never
// known and are 00.
constexpr const char* kTrailer[] = {
    "1E A5 40 00 00 00 00 00 00 00 00 00 00 00 00 00",
    "00 00 00 \"6[ref] [type] [x]mm [y]mm [?] [?] [?] [?] T [deg] [val]\" 88 00 00 00 2F 00",
    "00 ×16",
    "00 00 00 00 00 00 00 00 00 E6 62 DF 2B 40 00 00",
    "00 C0 9F 87 37 C0 02 00 00 00 00 00 80 3F AB A0",
    "98 AE C4 42 AD 3E 00 00 80 3F C4 42 2D BE 5B 0C",
    "96 3E 00 00 80 3F 5B 0C 96 BE C4 42 2D 3E 00 00",
    "80 3F C4 42 AD BE AB A0 18 AF 00 00 80 3F 5B 0C",
    "96 BE C4 42 2D BE 00 00 80 3F C4 42 2D BE 5B 0C",
    "96 BE 00 00 80 3F 01 F1 64 2F C4 42 AD BE 00 00",
    "80 3F C4 42 2D 3E 5B 0C 96 BE 00 00 80 3F 5B 0C",
    "96 3E C4 42 2D BE 00 00 80 3F 0C 00 00 00 10 00",
    "00 00 01 00 00 00 00 00 D0 42 D8 23 3E 42 00 00",
    "A0 40 00 00 B4 42 43 00 00 00 93 00 00 00 44 00",
    "00 00 91 00 00 00 45 00 00 00 8F 00 00 00 47 00",
    "00 00 8F 00 00 00 49 00 00 00 8F 00 00 00 4B 00",
    "00 00 91 00 00 00 4B 00 00 00 93 00 00 00 4B 00",
    "00 00 95 00 00 00 49 00 00 00 96 00 00 00 47 00",
    "00 00 97 00 00 00 45 00 00 00 96 00 00 00 44 00",
    "00 00 95 00 00 00 0C 02 03 40 00 00 00 00 00 00",
    "80 3F 34 59 F8 3F 31 08 CC 3E 00 00 80 3F 0C 02",
    "D3 3F 68 B2 30 3F 00 00 80 3F 00 00 A0 3F 31 08",
    "4C 3F 00 00 80 3F E8 FB 59 3F 68 B2 30 3F 00 00",
    "80 3F 98 4D 0F 3F \"00:00:00\" 00 00",
    "00 ×32",
    "00 ×11 \"00:00\"",
    "\":00\" 00 \"00:00:00\" 00 00 00 00",
    "00 00 00 00 00 04 E7 45 42 9A B8 90 43 7A 45 92",
    "42 DC 3F A4 43 00 00 00 00 01 00 00 00 00 00 00",
    "00 ×96",
    "00 00 00 00 00 00 00 00 \"[]\" 00 00 00 00 00 00",
    "00 00 2F 00 00 00 82 00 ×9",
};

// A count the file keeps in one byte: its low 8 bits, with one warning per
// run when it does not fit.
uint32_t ByteCount(uint32_t value, bool& warned, const char* what) {
  if (value > 255 && !warned) {
    warned = true;
    LogLine(Format("warning: %s above 255 keeps only its low 8 bits in the Essemtec file", what));
  }
  return value & 0xFF;
}

}  // namespace

void WriteEssemtecBRD(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  SplitInputPath();
  AnnounceUnfinishedWriter("generating Essemtec BRD file...", "Writing Essemtec BRD file in Development...",
                           "Writing Essemtec BRD file in Development...");
  WriterRun run;
  // The header counts the records that follow, so a reader finds them all.
  bool count_warned = false, feeder_warned = false;
  const auto& placed = run.Placed();
  RecordBuilder()
      .Byte(ByteCount(static_cast<uint32_t>(placed.size()), count_warned, "a record count"))
      .Fill(0, 34)
      .WriteTo(out);
  uint32_t number = 0;
  for (const T_Component* c : placed) {
    RecordBuilder record;
    record.NulPaddedText(RemoveBlanks(DesignatorText(*c, /*honours_extended=*/true)), 33)
        .NulPaddedText(RemoveBlanks(PartNameText(*c)), 32)
        .Fill(0, 2)
        .Float32(run.FiniteOr0(c->MidX))
        .Float32(run.FiniteOr0(c->MidY))
        .Float32(run.FiniteOr0(c->Rotation))
        .Byte(ByteCount(number++, count_warned, "a record count"))
        .Fill(0, 40)
        .NulPaddedText(c->Pattern, 32)
        .Constant("00 00 00 01 00 00 00 00; 01 00 00")
        .Byte(ByteCount(static_cast<uint32_t>(c->Feeder->FeederID), feeder_warned, "a feeder number"))
        .Fill(0, kRecordBytes - 164)
        .WriteTo(out);
  }
  RecordBuilder trailer;
  for (const char* row : kTrailer) trailer.Constant(row);
  trailer.WriteTo(out);
  CloseWriterFile(out, path);
}
