// Eagle binary boards (Eagle 4 and 5).
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.brd");
  ReadEagleBRD(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
