// OrCAD Layout MIN files. Seeds: six_parts.MIN (tests/data/orcad, written
// by hand) and every_record.MIN, written by hand.
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.MIN");
  ReadOrcadMIN(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
