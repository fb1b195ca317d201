/*
 * Writes the two binary Tescon 501 files into the CAD input's folder, building every record with
 * RecordBuilder. The placement file holds the job name, one record per placed component, a tail of
 * zero blocks, constant rows and the fixed table, and then the feeder names. The part-list file
 * holds one dot-filled record per placed component, followed by dot blocks. Both files walk
 * run.Placed() of the same WriterRun, so their records come in the same order.
 */
#include <iterator>
#include <string>

#include "app/form1.h"
#include "machines/record_builder.h"
#include "machines/tescon/tescon_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/component_order.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/field_routines.h"
#include "outputs/filler_banks.h"

namespace {

// The machine reads 39 name fields at least, one per feeder.
constexpr int kNameFields = 39;

// A text field of the part list: a text of the width or longer gives its
// first `width` characters; a shorter one ends in a zero byte and dots.
std::string DotTerminatedField(const std::string& text, size_t width) {
  // With width 6, "R12" gives "R12", a zero byte and two dots, while "C123456" gives "C12345".
  if (text.size() >= width) return text.substr(0, width);
  // A text one character short of the width gets its zero byte and no dots; a text exactly the
  // width gets no zero byte.
  return text + '\0' + std::string(width - text.size() - 1, '.');
}

// The table of 50 rows: row number, byte 0, the two 32-bit words, byte 14.
struct TableRow {
  int row;
  int byte0;
  int32_t first, second;
  int byte14;
};
// The entries must ascend by row number, because WriteFixedTable walks them with a single pointer;
// an entry out of order or repeated is never matched and its row comes out as zeros.
constexpr TableRow kTableRows[] = {
    {1, 0, 19914, -92, 0},     {3, 0, 21676, -218, 0},    {9, 0, 31643, -744, 0},    {10, 0, 31428, -1060, 0},
    {12, 0, 35733, -1134, 0},  {13, 0, 38035, -1146, 0},  {14, 0, 38356, -1132, 0},  {15, 0, 42647, -1175, 0},
    {16, 0, 44955, -1149, 0},  {17, 0, 47243, -1145, 1},  {18, 90, 49531, -1164, 0}, {19, 0, 51845, -1169, 0},
    {20, 0, 54131, -1147, 0},  {21, 0, 56437, -1131, 0},  {22, 0, 58737, -1170, 0},  {23, 0, 61043, -1165, 1},
    {24, 0, 63347, -1195, 0},  {25, 0, 65627, -1187, 1},  {26, 0, 67899, -1162, 0},  {27, 0, 70231, -1213, 0},
    {28, 0, 72545, -1167, 0},  {29, 0, 74839, -1177, 0},  {30, 0, 77155, -1155, 0},  {45, 0, 13319, -357, 0},
    {46, 0, 10469, -429, 0},   {47, 0, 10044, -864, 1},   {48, 0, 12079, -193, 0},
};
// 50 rows of 18 bytes each, 900 bytes in all.
constexpr int kTableRowCount = 50;

constexpr const char* kRowsAfterTable[] = {
    "00 00 00 00 00 00 01 00 0C 00 00 00 00 00 01 00",
    "03 00 00 00 00 00 00 00 00 00 00 7C 0E 00 00 00",
    "00 00 00 00 F8 1C 00 00 00 00 00 00 00 00 00 00",
};
constexpr const char* kMachineRows[] = {
    "00 00 00 00 00 00 08 14 00 00 F8 2A 00 00 E4 70",
    "00 00 6E 56 00 00 66 7D 00 00 01 00 00 00 00 00",
};
constexpr const char* kSetupRows[] = {
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 01", "15 15 01 00 01 01 15 15 00 00 01 01 0C 0C 00 00",
    "00 ×16",                                          "00 08 1B 00 00 E7 FF FF FF 01 36 00 00 04 00 00",
    "00 E8 B8 00 00 D2 2F 00 00 96 64 00 00 95 30 00", "00 DF 64 00 00 B2 30 00 00 40 9C 00 00 40 9C 00",
    "00 57 3C 00 00 57 3E 00 00 DE 28 00 00 B0 FE FF", "FF AB 2C 00 00 FA EA FF FF F1 EC 00 00 EA 1F 00",
    "00 56 FA FF FF EC FA FF FF 24 26 01 00 18 ED 00", "00 AB 2C 00 00 FA EA FF FF 02 00 00 00 1C 1C 00",
    "00 5C 2F 00 00 F4 01 00 00 00 00 00 00 00 00 00",
};
constexpr const char* kLastRow = "00 00 00 00 00 00 00 00 00 02 00 64 00 32 00 00";

template <size_t N>
void WriteRows(OutputFile& out, const char* const (&rows)[N]) {
  // Each constant row is written through its own RecordBuilder, one record per row.
  for (const char* row : rows) RecordBuilder().Constant(row).WriteTo(out);
}

void WriteZeros(OutputFile& out, int count) { RecordBuilder().Fill(0, count).WriteTo(out); }

void WriteFixedTable(OutputFile& out) {
  RecordBuilder table;
  const TableRow* next = std::begin(kTableRows);
  for (int row = 1; row <= kTableRowCount; ++row) {
    if (next != std::end(kTableRows) && next->row == row) {
      // A listed row is 1 + 5 + 4 + 4 + 1 + 3 = 18 bytes, so byte14 falls at offset 14 and the row
      // has the same size as an unlisted zero row.
      table.Byte(next->byte0).Fill(0, 5).LittleEndian32(static_cast<uint32_t>(next->first));
      table.LittleEndian32(static_cast<uint32_t>(next->second)).Byte(next->byte14).Fill(0, 3);
      ++next;
    } else {
      table.Fill(0, 18);
    }
  }
  table.WriteTo(out);
}

void WritePlacementFile(OutputFile& out, WriterRun& run, const std::string& job) {
  // The file opens with the job name, blank-padded to 10.
  RecordBuilder().BlankPaddedText(job, 10).WriteTo(out);
  LogLine("generating Tescon P01A.DAT file...");
  for (const T_Component* c : run.Placed()) {
    RecordBuilder record;
    // Each record has X as 16-bit hundredths at offset 14, Y as 32-bit hundredths at offset 26 and
    // rotation as 16-bit tenths at offset 34, 48 bytes in all.
    record.Fill(0, 4).Byte(0x11).Fill(0, 9);
    record.LittleEndian16(static_cast<uint16_t>(run.WholeUnits16(c->MidX, 100.0))).Fill(0, 10);
    record.LittleEndian32(static_cast<uint32_t>(run.WholeUnits(c->MidY, 100.0))).Fill(0, 4);
    record.LittleEndian16(static_cast<uint16_t>(run.WholeUnits16(c->Rotation, 10.0))).Fill(0, 10);
    record.Byte(0x01).Byte(0x00).WriteTo(out);
    LogBoardText(FastFormat("%s, %5.3f, %5.3f", c->Designator.c_str(), static_cast<double>(c->MidX),
                            static_cast<double>(c->MidY)));
  }
  // Everything after the placement records has the same layout whatever the number of placements.
  WriteZeroBlocks16(out, 2880);
  WriteZeros(out, 2);
  WriteFixedTable(out);
  WriteZeroBlocks16(out, 49);
  WriteZeroBlocks12(out, 1);
  WriteRows(out, kRowsAfterTable);
  WriteZeroBlocks16(out, 54);
  WriteRows(out, kMachineRows);
  WriteZeroBlocks16(out, 25);
  WriteRows(out, kSetupRows);
  WriteZeroBlocks16(out, 10);
  WriteZeros(out, 7);
  // The feeder names are counted so the name area can be filled to kNameFields. With 30 feeders, 9
  // fields of 10 zero bytes (90 bytes) follow; with more than 39, nothing is added and the extra
  // names lengthen the file.
  int names = 0;
  for (const T_Feeder& feeder : FeederList) {
    const std::string name = PadRight(RemoveBlanks(PartNameText(run.FirstComponent(feeder))), 10);
    out.Write(name);
    LogBoardText(name);
    ++names;
  }
  if (names < kNameFields) WriteZeros(out, 10 * (kNameFields - names));
  WriteZeros(out, 3);
  WriteZeroBlocks16(out, 28);
  RecordBuilder().Constant(kLastRow).WriteTo(out);
  WriteZeroBlocks16(out, 16);
  WriteZeros(out, 1);
}

void WritePartListFile(OutputFile& out, WriterRun& run) {
  // The part-list file starts with 30 dots.
  out.Write(std::string(30, '.'));
  LogLine("generating Tescon P01S.DAT file...");
  // The part text is written where the part changes: the first record of
  // the list, or a component that sorts after the one written before it.
  const T_Component* previous = ComponentList.empty() ? nullptr : &ComponentList.front();
  for (const T_Component* c : run.Placed()) {
    const std::string part = c->Comment + " " + c->Pattern;
    // A record is marked when it is the list's front or sorts after the record before it; a second
    // record that does not sort after the first gets 25 dots instead of its part text.
    const bool marked = c == &ComponentList.front() || ComponentSortLess(*previous, *c);
    std::string record = DotTerminatedField(c->Designator, 6);
    // A part text shorter than 5 is left-padded to 5 first. Each record is 6 + 25 + 14 = 45 bytes.
    record += marked ? DotTerminatedField(part.size() < 5 ? PadLeft(part, 5) : part, 25) : std::string(25, '.');
    record += std::string(14, '.');
    out.Write(record);
    LogBoardText(FastFormat("%s, %s, %i", c->Designator.c_str(), part.c_str(), c->Feeder->FeederID));
    previous = c;
  }
  WriteDotBlocks16(out, 2885);
}

}  // namespace

// The first SplitInputPath call fills PathDrive and PathDir before the folder is built; the later
// call's result is used as the job name.
void WriteTescon501(TStringGrid*) {
  SplitInputPath();
  const std::string folder = PathDrive + PathDir;
  const std::string placement_path = folder + "T_P01A.DAT";
  OutputFile placement;
  // If the placement file cannot be opened, nothing is written and the part list is skipped too.
  if (!OpenWriterFile(placement, placement_path, OutputFile::Binary)) return;
  const std::string job = SplitInputPath();
  AnnounceWriter("generating Tescon 501 DAT files...");
  WriterRun run;
  WritePlacementFile(placement, run, job);
  CloseWriterFile(placement, placement_path);
  LogLine(placement_path);

  const std::string part_list_path = folder + "T_P01S.DAT";
  OutputFile part_list;
  // If the part list fails to open, the placement file stays already written and closed.
  if (!OpenWriterFile(part_list, part_list_path, OutputFile::Binary)) return;
  WritePartListFile(part_list, run);
  CloseWriterFile(part_list, part_list_path);
  LogLine(part_list_path);
}
