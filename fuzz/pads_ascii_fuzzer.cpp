// PADS ASCII files. Seeds: outline_mils.asc and outline_metric.asc
// (tests/data/pads, written by hand) and the first lines of the two real
// files there, the PowerPCB board up to the end of its lines section and
// the netlist.
#include "fuzz_support.h"
#include "readers/board_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp("board.asc");
  ReadPadsASCII(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
