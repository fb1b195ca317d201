// Protel PIK lists. Seeds: the Altium report of the SAW board (see
// tests/data/placement/SOURCES.md) and a mil list written by hand.
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("list.PIK");
  ReadProtelPIK(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
