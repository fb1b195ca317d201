// KiCad s-expression boards.
#include "fuzz_support.h"
#include "readers/board_readers.h"

// Names the input board.kicad_pcb in the scratch folder, reads it, then empties the lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.kicad_pcb");
  ReadKicadPCB(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
