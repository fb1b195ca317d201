// The line-based CSV parser in every mode and with every separator the
// input's first two bytes choose. Seeds: small lists written by hand.
#include "fuzz_support.h"
#include "readers/csv_parser/csv_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  csv_parser parser;
  parser.set_enclosure('"', static_cast<uint8_t>(data[0] % 4));
  parser.set_field_terminator(static_cast<char>(data[1]));
  parser.open_bytes(AsBytes(data + 2, size - 2));
  parser.lines_to_skip = data[0] >> 4;
  parser.skip_leading_lines();
  size_t fields = 0;
  while (parser.more_rows()) fields += parser.next_row().size();
  // A field needs a separator or a line of its own: never more fields than
  // bytes, plus the one of an empty last line.
  if (fields > size - 1) __builtin_trap();
  return 0;
}
