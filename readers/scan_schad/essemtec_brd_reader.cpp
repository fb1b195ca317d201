// Essemtec BRD boards: a 35-byte header, then one 224-byte record per
// component: designator, value, centre and rotation as little-endian
// floats, and the footprint name. Only what is known of the records is
// read; the header gives nothing we use. The reader is still young, so it
// writes a hexadecimal trace of every record's X and rotation bytes.
#include <bit>
#include <cstdint>
#include <string>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "readers/board_readers.h"
#include "readers/scan_schad/program_file_check.h"
#include "readers/side_file.h"

namespace {

constexpr size_t kHeaderSize = 35;
constexpr size_t kRecordSize = 224;

struct FieldAt {
  size_t Offset, Width;
};
constexpr FieldAt kDesignator{0, 33};
constexpr FieldAt kComment{33, 34};
constexpr size_t kXOffset = 67, kYOffset = 71, kRotationOffset = 75;
constexpr FieldAt kPattern{120, 104};

// A text field ends at its first NUL, and at the latest where its room ends.
std::string TextField(std::string_view record, FieldAt field) {
  const std::string_view text = record.substr(field.Offset, field.Width);
  return std::string(text.substr(0, text.find('\0')));
}

// The four bytes in file order, least significant first.
float LittleEndianFloat(std::string_view record, size_t offset) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(record[offset + i]);
  return std::bit_cast<float>(bits);
}

void TraceBytes(OutputFile& trace, const std::string& designator, char axis, std::string_view record, size_t offset,
                float x, float y, float r) {
  auto byte = [&](int i) { return static_cast<unsigned>(static_cast<uint8_t>(record[offset + i])); };
  trace.Printf("%s  = %c %02X %02X %02X %02X X=%5.3f Y=%5.3f R=%5.3f\n", designator.c_str(), axis, byte(0), byte(1),
               byte(2), byte(3), static_cast<double>(x), static_cast<double>(y), static_cast<double>(r));
  trace.Write(" \n");
}

void ReadRecord(std::string_view record, uint32_t number, OutputFile& trace) {
  const std::string designator = TextField(record, kDesignator);
  const float x = LittleEndianFloat(record, kXOffset);
  const float y = LittleEndianFloat(record, kYOffset);
  const float r = LittleEndianFloat(record, kRotationOffset);
  TraceBytes(trace, designator, 'X', record, kXOffset, x, y, r);
  TraceBytes(trace, designator, 'R', record, kRotationOffset, x, y, r);
  LogBoardText(designator);
  T_Component& c = ComponentList.emplace_back();
  c.ID = static_cast<int>(number);
  c.Designator = designator;
  c.Comment = TextField(record, kComment);
  c.Pattern = TextField(record, kPattern);
  c.MidX = c.MinX = c.MaxX = c.PadX = x;
  c.MidY = c.MinY = c.MaxY = c.PadY = y;
  c.Rotation = r;
  c.RefX = c.RefY = 0;
  c.PadArea = c.Holesize = 0;
  c.BigPad = c.is_throughhole = false;
  c.Layer = "TOP";
  c.is_top = true;
}

}  // namespace

void ReadEssemtecBRD(std::string_view bytes) {
  ResetBoardData();
  if (!MachineProgramCanBeWritten()) return;
  LogLine("Reading Essemtec BRD file...");
  LogLine("Reading Essemtec BRD file in Development...");
  LogLine("Contact the author if you can help with fixes...");
  SetStatus("Reading  Essemtec BRD file in Development...");
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  OutputFile trace;
  if (!OpenReaderTrace(trace, input_path, BasePath + ".TST")) return;

  if (bytes.size() < kHeaderSize) {
    LogLine(Format("Essemtec BRD file of %zu bytes ends inside its %zu-byte header: no records", bytes.size(),
                   kHeaderSize));
    return;
  }
  uint32_t number = 1;
  size_t offset = kHeaderSize;
  for (; bytes.size() - offset >= kRecordSize; offset += kRecordSize, ++number)
    ReadRecord(bytes.substr(offset, kRecordSize), number, trace);
  if (offset < bytes.size())
    LogLine(Format("Essemtec BRD file ends inside record %u (%zu of %zu bytes): that piece is not read", number,
                   bytes.size() - offset, kRecordSize));
}
