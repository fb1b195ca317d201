// Altium Designer ASCII schematic sheets; sub-sheets are probed and queued,
// not read.
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("sheet.SchDoc");
  ReadAltiumSchematic(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
