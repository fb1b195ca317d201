// Protel 2.x ("PCB FILE 6") boards, with the post-read step that follows
// them in a run. Seeds: board.PCB and no_keepout.PCB (tests/data/protel2,
// written by hand).
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.PCB");
  ReadProtel2PCB(AsBytes(data, size));
  FinishBoardRead();
  FuzzCleanUp();
  return 0;
}
