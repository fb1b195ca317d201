// What the kernel reports of this process's memory, for benchmarks that
// state a read's peak or resident size beside its time.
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
