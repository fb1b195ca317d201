// Tango PCB files. Seeds: two_sides.PCB (tests/data/tango, written by hand)
// and every_record.PCB, written by hand.
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.PCB");
  ReadTangoPCB(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
