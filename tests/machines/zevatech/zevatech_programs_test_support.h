// What the Zevatech 470, PM-560, HLC and ASM program tests share: writing a
// program and reading it back, the warnings of the run, and the file
// lengths the formats give.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "machines/juki/juki_test_support.h"

class TStringGrid;
using ZevatechWriter = void (*)(TStringGrid*);

class ZevatechProgramTest : public JukiWriterTest {
 protected:
  // Runs the writer on a fresh log and returns the program it wrote.
  std::string Write(ZevatechWriter writer);
  std::vector<std::string> Warnings();
  // The golden file under tests/data/machines/zevatech/.
  static std::string Golden(const std::string& name);
};

// File lengths for n placed components on f feeders.
size_t Length470(size_t n);
size_t LengthPM560(size_t n);
size_t LengthHLC(size_t n, size_t f);
size_t LengthASM800(size_t n, size_t f);
size_t LengthASM810(size_t n, size_t f);
