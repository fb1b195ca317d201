// Protel and Altium ASCII boards, with the post-read step and the pad list
// that a Protel-family read is followed by.
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.PCB");
  ReadProtelPCB(AsBytes(data, size));
  FinishBoardRead();
  FuzzCleanUp();
  return 0;
}
