// CADIF files (.PAF).
#include "fuzz_support.h"
#include "readers/board_readers.h"

// Names the input board.PAF in the scratch folder, reads it, then empties the lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.PAF");
  ReadCadstarPAF(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
