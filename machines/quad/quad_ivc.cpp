// The Quad IVc program: a fixed header with the PCB origin and three
// fiducials, one 24-byte record per placed component, one 166-byte record
// per feeder and a zero-filled tail. Lengths are in 0.0001 mm, 32-bit
// little-endian; the angle is 16-bit big-endian, 8220 to a quarter turn.
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "machines/quad/quad_writer.h"
#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/field_routines.h"
#include "outputs/filler_banks.h"
#include "outputs/panel_settings.h"

namespace {

constexpr double kUnitsPerMm = 10000.0;

// The header, offsets from the start of the file; the braces name the
// values the writer puts there, each 32-bit little-endian.
constexpr const char* kHeaderRows[] = {
    "49 0A 22 06 01 00 07 78 AB E2 D4 00 00 00 00 00",  // 0
    "10 00 FF FF 03 01 FF FF 01 01 FF FF 02 03 FF FF",  // 16
    "01 02 FF FF 02 01 FF FF 01 02 FF FF 02 02 FF FF",  // 32
    "03 04 FF FF 01 03 FF FF 02 04 FF FF 01 03 FF FF",  // 48
    "02 05 FF FF 01 03 FF FF 02 06 FF FF 01 04 FF FF",  // 64
    "02 07 FF FF 01 04 FF FF 02 08 FF FF 01 04 FF FF",  // 80
    "02 09 FF FF 01 05 FF FF 02 0A FF FF 01 05 FF FF",  // 96
    "02 0B FF FF 01 05 FF FF 02 0C FF FF 01 05 FF FF",  // 112
    "02 0D FF FF 01 05 FF FF 02 0E FF FF 01 05 FF FF",  // 128
    "02 0F FF FF 01 05 FF FF 02 10 FF FF 01 05 FF FF",  // 144
    "02 11 FF FF 01 06 FF FF 02 12 FF FF 01 06 FF FF",  // 160
    "02 13 FF FF 01 06 FF FF 02 14 FF FF 01 07 FF FF",  // 176
    "02 15 FF FF 01 07 FF FF 02 16 FF FF 01 07 FF FF",  // 192
    "02 17 FF FF 01 07 FF FF 02 18 FF FF 01 08 FF FF",  // 208
    "02 19 FF FF 01 08 FF FF 02 1A FF FF 01 08 FF FF",  // 224
    "02 1B FF FF 01 08 FF FF 02 1C FF FF 01 09 FF FF",  // 240
    "02 1D FF FF 01 09 FF FF 02 1E FF FF 01 09 FF FF",  // 256
    "02 1F FF FF 01 0A FF FF 02 20 FF FF 01 0A FF FF",  // 272
    "02 21 FF FF 01 0A FF FF 02 22 FF FF 10 02 FF FF",  // 288
    "00*9 01 00*6",                                     // 304
    "00 00 24 00*13",                                   // 320
    "00 00 00 {origin X} {origin Y} 00 30 00 00 00",    // 336
    "00*1248",                                          // 352
    "00 00 {fiducial 1 X} {fiducial 1 Y} 06 00 {fiducial 2 X} {fiducial 2 Y} 06 00 "
    "{fiducial 3 X} {fiducial 3 Y} 06 00",  // 1600
    "5A 03 00*6",                           // 1632
};

// The designator is laid over these bytes, cut at eight.
constexpr const char* kNameFiller = "00 00 00 00 00 00 02 00";
constexpr int kTailBlocks16 = 12512 / 16;

std::string UpperCaseAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Whole degrees (cut toward zero) times 8220 / 90, cut again; the file takes
// the low 16 bits.
int64_t QuadAngle(float rotation, WriterRun& run) {
  const int64_t degrees = run.HeldWhole(static_cast<double>(rotation));
  return degrees * 8220 / 90;
}

void WriteHeader(OutputFile& out, WriterRun& run) {
  const auto units = [&run](float mm) { return static_cast<int64_t>(run.WholeUnits(mm, kUnitsPerMm)); };
  const SlotValue values[] = {
      {"origin X", units(PanelSettings.PCBOriginX)}, {"origin Y", units(PanelSettings.PCBOriginY)},
      {"fiducial 1 X", units(Fiducial1X)},           {"fiducial 1 Y", units(Fiducial1Y)},
      {"fiducial 2 X", units(Fiducial2X)},           {"fiducial 2 Y", units(Fiducial2Y)},
      {"fiducial 3 X", units(Fiducial3X)},           {"fiducial 3 Y", units(Fiducial3Y)},
  };
  RecordBuilder header;
  for (const char* row : kHeaderRows) header.Row(row, values);
  header.WriteTo(out);
}

void WritePlacement(OutputFile& out, const T_Component& c, WriterRun& run) {
  static const std::string kFiller = ConstantRow(kNameFiller);
  const std::string name = RemoveBlanks(c.Designator);
  RecordBuilder record;
  record.TextOverTemplate(name, kFiller)
      .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(c.MidX, kUnitsPerMm)))
      .LittleEndian32(static_cast<uint32_t>(run.WholeUnits(c.MidY, kUnitsPerMm)))
      .BigEndian16(static_cast<uint32_t>(QuadAngle(c.Rotation, run) & 0xFFFF))
      .LowBytesOf(static_cast<int64_t>(c.Feeder->FeederID) - 1, 1, "a feeder index", run.TooWideWarning())
      .Byte(0)
      .Constant("02 09 1F 00");
  record.WriteTo(out);
  LogBoardText(name);
}

void WriteFeeder(OutputFile& out, const T_Feeder& feeder, WriterRun& run) {
  const T_Component& first = run.FirstComponent(feeder);
  const SlotValue used[] = {{"used", feeder.Used}};
  RecordBuilder record;
  record.NulPaddedText(UpperCaseAscii(first.ValueFootprint), 21)
      .NulPaddedText(first.Pattern, 27)
      .Row("00*6 01 00 00 00 {used:1} 00*5", used, run.TooWideWarning())  // 48
      .Fill(0, 102);                                                        // 64
  record.WriteTo(out);
}

}  // namespace

void WriteQuadIVc(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  SplitInputPath();
  AnnounceUnfinishedWriter("generating Quad IVc file...", "Writing Quad IVc in Development...",
                           "Writing Quad IVc file in Development...");
  // The writer keeps the Origin Calculator's origins in the panel record
  // for whoever reads it next; it writes only the PCB origin.
  const TForm1& form = *Form1;
  PanelSettings.Board1OriginX = PanelDecimal(form.Edit15->Text());
  PanelSettings.Board1OriginY = PanelDecimal(form.Edit16->Text());
  PanelSettings.PCBOriginX = PanelDecimal(form.Edit25->Text());
  PanelSettings.PCBOriginY = PanelDecimal(form.Edit26->Text());
  WriterRun run;
  WriteHeader(out, run);
  for (const T_Component* component : run.Placed()) WritePlacement(out, *component, run);
  for (const T_Feeder& feeder : FeederList) WriteFeeder(out, feeder, run);
  WriteZeroBlocks16(out, kTailBlocks16);
  CloseWriterFile(out, path);
}
