/*
 * Turns twelve header values into four-byte entries and writes each entry twice, once as a hex
 * text line and once as raw bytes.
 */
#include "machines/header_dump.h"

#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/text_file.h"

std::array<uint8_t, 4> HeaderDumpEntry(int number, uint32_t value) {
  // For number 5 and value 0x012345 the entry is 05 45 23 01; for number 2 the same value gives 02
  // 45 23 00.
  const bool two_bytes = number == 2 || number == 3;
  return {static_cast<uint8_t>(number), static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
          two_bytes ? uint8_t{0} : static_cast<uint8_t>((value >> 16) & 0xFF)};
}

bool WriteHeaderDump(const std::array<uint32_t, 12>& values) {
  const std::string text_path = InputSidePath(".TST");
  const std::string byte_path = InputSidePath(".PIG");
  // The program goes on when a dump file cannot be opened, and so does the
  // other dump file: each holds the whole dump.
  OutputFile text, bytes;
  // Both opens are tried up front and the loop runs regardless of either; the result is true only
  // when both files opened.
  const bool text_open = OpenOptionalWriterFile(text, text_path);
  const bool bytes_open = OpenOptionalWriterFile(bytes, byte_path, OutputFile::Binary);
  if (bytes_open) LogLine(byte_path);
  for (int number = 1; number <= 12; ++number) {
    const auto entry = HeaderDumpEntry(number, values[static_cast<size_t>(number - 1)]);
    text.Printf("%02X %02X %02X %02X \n", entry[0], entry[1], entry[2], entry[3]);
    bytes.WriteBytes(entry.data(), entry.size());
  }
  CloseWriterFile(text, text_path);
  CloseWriterFile(bytes, byte_path);
  return text_open && bytes_open;
}
