// KiCad legacy boards ("PCBNEW-BOARD").
#include "fuzz_support.h"
#include "readers/board_readers.h"

// Names the input board.brd in the scratch folder, reads it, then empties the lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.brd");
  ReadKicadBRD(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
