// KiCad EESchema sheets; sub-sheets are queued and not read.
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("sheet.sch");
  ReadKicadSchematic(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
