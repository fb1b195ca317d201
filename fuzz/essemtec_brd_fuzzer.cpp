// Essemtec BRD files. Seed: two_parts.brd (written by hand, see
// tests/data/placement/SOURCES.md).
#include "app/form1.h"
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.brd");
  Form1->Edit2->SetText(FuzzScratchFolder() + "program.PRG");
  ReadEssemtecBRD(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
