// Autotrax boards ("PCB FILE 4" and "PCB FILE 5"). Seeds: melody.pcb and
// olampki.pcb (tests/data/autotrax, real boards).
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.pcb");
  ReadAutotraxPCB(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
