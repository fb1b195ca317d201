// Pick-and-place CSV lists. Seeds: tomu-pnp.csv (see
// tests/data/placement/SOURCES.md) and a VisualPlace list written by hand.
#include "app/form1.h"
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("list.csv");
  Form1->Edit2->SetText(FuzzScratchFolder() + "program.PRG");
  ReadPCBCSV(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
