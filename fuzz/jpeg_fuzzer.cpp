// The logo decoder on random bytes.
#include "app/logos.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeJpeg(AsBytes(data, size));
  return 0;
}
