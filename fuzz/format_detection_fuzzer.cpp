// Format detection over the first lines of a file and its extension. The
// first byte gives the length of the extension that follows it; the rest
// is the file.
#include <algorithm>

#include "fuzz_support.h"
#include "model/format_detection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  std::string_view bytes = AsBytes(data, size);
  size_t extension_length = 0;
  if (!bytes.empty()) {
    extension_length = std::min<size_t>(static_cast<unsigned char>(bytes[0]) % 16, bytes.size() - 1);
    bytes.remove_prefix(1);
  }
  DetectionInput input;
  input.Extension = UpperCaseExtension(std::string(bytes.substr(0, extension_length)));
  input.Bytes = bytes.substr(extension_length);
  input.Lines = ReadProbeLines(input.Bytes);
  const FormatBranch& branch = DetectInputFormat(input);
  if (!branch.Name) __builtin_trap();
  FuzzCleanUp();
  return 0;
}
