// Text feeder files over random bytes.
#include "feeders/feeder_file_readers.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  ReadFeederText(AsBytes(data, size));
  FuzzCleanUp();
  return 0;
}
