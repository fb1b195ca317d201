// The machine feeder-file reader ReadJukiKE750 over random bytes, into the
// fixed-feeder grid.
#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  ReadJukiKE750(AsBytes(data, size), Form1->StringGrid5);
  FuzzCleanUp();
  return 0;
}
