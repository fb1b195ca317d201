// The CSV row reader over random bytes: every row until the end or an
// unfinished quoted field. A row that consumes nothing would never end.
#include <vector>

#include "feeders/charbuffer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TCharBuffer reader(AsBytes(data, size));
  std::vector<std::string> values;
  while (reader.Pos < reader.Size) {
    const size_t before = reader.Pos;
    if (!reader.ExtractRowValues(values)) break;
    if (reader.Pos <= before || reader.Pos > reader.Size) __builtin_trap();
  }
  return 0;
}
