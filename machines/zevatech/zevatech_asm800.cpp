// The Zevatech ASM800 and ASM810 programs: one routine over a table of the
// two models' differences. A 7F-filled header with the job name, three
// fiducial records and the counts; 22-byte component records; a feeder
// record per feeder (158 or 182 bytes); 9066 bytes 7F. Lengths in
// 0.0001 mm; the angle in 1/26625 of a quarter turn, plus 1.
//
// The counts follow the records written. A rotation is first brought into
// (-180, 180]: the 16-bit angle field cannot hold 270 degrees (79876), and
// its low bits would name another angle.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "model/saturating_cast.h"
#include "outputs/field_routines.h"

namespace {

constexpr double kUnitsPerMm = 10000.0;

// What tells the two machines' files apart; every other byte is alike.
struct AsmModel {
  const char* name;              // in the progress lines
  const char* header_start;      // 0x000 to the job name
  const char* before_fiducials;  // the job name's end to the first fiducial
  int fiducial_fill;             // 7F bytes after a fiducial's X and Y
  const char* before_counts;     // the last fiducial's end to the counts
  const char* after_counts;
  const char* feeder_before_used;  // the part name's end to Used
  int feeder_fill;                 // 7F bytes after Used
};

const AsmModel kAsm800 = {
    "ASM800",
    "D8 08 16 00 14 00 9E 00 5C 00 24 00 46 00 54 0D; 32 00 D0 07 64 04 F0 00 64 00 F0 00 04 14 41 01; 03 01",
    "00 00 00 00 00 7F 00 00 00 00 00 00 00 00 E0 D1; 4D 00 C0 30 46 00 00 00 00 00 00 00 00 00 7F 7F;"
    "7F ×14; 00 00; 00 00; 7F ×9; 00; 7F ×4; 7F 7F 7F 7F 00 7F 00 00 00 00 00 00 00 00 01 7F; 7F ×4",
    12,
    "00 00 00 00 20 4E 00 00; 7F ×28; 00 00; 7F ×2000; 00 45",
    "7F 7F 00 00 7F 7F 00 00 00 00 00 00 7F 7F 7F 7F 00 00; 00 ×22; 7F ×4",
    "00; 7F ×53",
    82,
};

const AsmModel kAsm810 = {
    "ASM810",
    "40 09 16 00 2E 00 B6 00 5C 00 24 00 46 00 54 0D; 32 00 D0 07 64 04 F0 00 64 00 F0 00 04 14 5A 02; 01 03",
    "00 00 00 00 00 7F 00 00 00 00 00 00 00 00 E0 D1; 4D 00 C0 30 46 00 00 00 00 00 00 00 00 00 7F 7F;"
    "7F ×14; 00 00; 00 00; 7F ×9; 00; 7F ×4; 7F 7F 7F 7F 00 00 00 00 00 00 00 00 00 00 01 7F; 7F ×4",
    38,
    "00 00 00 00 20 4E 00 00; 7F ×54; 00 00; 7F ×2000; 00 45",
    "00 ×12; 7F 7F 7F 7F 00 00; 00 ×22; 7F ×4",
    "00 01; 7F ×8; 32 00; 7F ×42",
    106,
};

void WriteHeader(OutputFile& out, WriterRun& run, const AsmModel& model, const std::string& job, int64_t c, int64_t f) {
  const SlotValue values[] = {{"C", c}, {"F", f}};
  RecordBuilder header;
  header.Constant(model.header_start).NulPaddedText(job, 30).Constant(model.before_fiducials);
  // The fiducials are scaled from the float's exact value, unlike the parts.
  const float fiducials[][2] = {{Fiducial1X, Fiducial1Y}, {Fiducial2X, Fiducial2Y}, {Fiducial3X, Fiducial3Y}};
  for (const auto& fiducial : fiducials)
    header.LittleEndian32(static_cast<uint32_t>(run.WholeUnits(fiducial[0], kUnitsPerMm)))
        .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(fiducial[1], kUnitsPerMm)))
        .Fill(0x7F, model.fiducial_fill);
  header.Constant(model.before_counts);
  header.Row("{C:2} {C:2} {F:2}", values, run.TooWideWarning("the header value"));
  header.Constant(model.after_counts);
  header.WriteTo(out);
}

// v = rotation × 26625 / 90 + 1, cut toward zero, of the rotation brought
// into (-180, 180]; its low 16 bits, high byte first. 0 to 180 degrees
// are as they stand.
uint16_t AngleCode(WriterRun& run, float rotation) {
  double degrees = std::fmod(static_cast<double>(run.FiniteOr0(rotation)), 360.0);
  if (degrees > 180.0) degrees -= 360.0;
  if (degrees <= -180.0) degrees += 360.0;
  const int64_t v = static_cast<int64_t>(std::trunc(degrees * 26625.0 / 90.0 + 1.0));
  return static_cast<uint16_t>(v & 0xFFFF);
}

// A length whose product is rounded to single precision before the cut.
uint32_t PartUnits(WriterRun& run, float mm) {
  return static_cast<uint32_t>(run.WholeUnits(mm * static_cast<float>(kUnitsPerMm), 1.0));
}

void WriteComponents(OutputFile& out, WriterRun& run) {
  RecordBuilder table;
  for (const T_Component* component : run.Placed()) {
    const std::string designator = PadRight(component->Designator, 5);
    table.Bytes(designator)
        .Byte(0)
        .LittleEndian32(PartUnits(run, component->MidX))
        .LittleEndian32(PartUnits(run, component->MidY))
        .BigEndian16(AngleCode(run, component->Rotation))
        .Byte(JukiFeederIndexByte(run, *component))
        .Constant("00; 02 FF 00 01");
    LogBoardText(designator);
  }
  table.WriteTo(out);
}

void WriteFeeders(OutputFile& out, WriterRun& run, const AsmModel& model) {
  RecordBuilder table;
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    const SlotValue used[] = {{"Used", feeder.Used}};
    table.Bytes(PadRight(UpperText(first.ValueFootprint), 20)).Constant(model.feeder_before_used);
    table.Row("{Used:2}", used, run.TooWideWarning(JukiFeederOwner(feeder))).Fill(0x7F, model.feeder_fill);
  }
  table.WriteTo(out);
}

void WriteZevatechASM(const AsmModel& model) {
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  const std::string job = UpperText(SplitInputPath());
  const std::string writing = std::string("Writing Zevatech ") + model.name + " file in Development...";
  AnnounceUnfinishedWriter(std::string("generating Zevatech ") + model.name + " file...", writing, writing);
  WriterRun run;
  const int64_t c = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  WriteHeader(out, run, model, job, c, f);
  WriteComponents(out, run);
  WriteFeeders(out, run, model);
  RecordBuilder().Fill(0x7F, 9066).WriteTo(out);
  CloseWriterFile(out, path);
}

}  // namespace

void WriteZevatechASM800(TStringGrid*) { WriteZevatechASM(kAsm800); }
void WriteZevatechASM810(TStringGrid*) { WriteZevatechASM(kAsm810); }
