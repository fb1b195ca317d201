// The value normalisation as pure text. The first byte is the class
// letter, the second the options; the rest is the value.
#include "feeders/value_normalisation.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  ValueNormalisationOptions options;
  options.advanced_reading = data[1] & 1;
  options.blank_means_nf = data[1] & 2;
  const std::string value(AsBytes(data + 2, size - 2));
  const std::string once = NormaliseValueText(value, static_cast<char>(data[0]), options);
  NormaliseValueText(once, static_cast<char>(data[0]), options);
  return 0;
}
