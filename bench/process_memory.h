// What the kernel reports of this process's memory, for benchmarks that
// state a read's peak or resident size beside its time, and for tests that
// bound a read's peak.
#pragma once

#include <fstream>
#include <string>

// A "/proc/self/status" field in kilobytes ("VmHWM:", "VmRSS:"); 0 where
// the field is missing.
inline long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return 0;
}

// Lowers the peak ("VmHWM:") to what the process holds now, so that the
// next peak is a read's own and not an earlier one's; false where the
// kernel does not let it.
inline bool ResetPeakKilobytes() {
  std::ofstream clear_refs("/proc/self/clear_refs");
  clear_refs << "5";
  clear_refs.close();
  return !clear_refs.fail();
}
