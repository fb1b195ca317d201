// The settings files' parser. What it reads must come back the same after
// one write and read, and every value must survive its escaping.
#include "fuzz_support.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = AsBytes(data, size);
  const IniSection first = ParseIniSection(bytes, "Settings");
  const IniSection second = ParseIniSection(FormatIniSection(first, "Settings"), "Settings");
  if (second.entries.size() != first.entries.size()) __builtin_trap();
  for (size_t i = 0; i < first.entries.size(); ++i) {
    if (second.entries[i].name != first.entries[i].name || second.entries[i].stored != first.entries[i].stored)
      __builtin_trap();
    if (!IsIniName(first.entries[i].name)) __builtin_trap();
    UnescapeIniValue(first.entries[i].stored);
  }
  const auto back = UnescapeIniValue(EscapeIniValue(bytes));
  if (!back || *back != bytes) __builtin_trap();
  return 0;
}
