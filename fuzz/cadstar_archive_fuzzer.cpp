// CADSTAR archives (board and schematic).
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.CPA");
  ReadCadstarArchive(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
