/*
 * Test helpers for the Zevatech writers: Write clears the log memo, calls the writer with no grid
 * and returns what it wrote to program.POS; Warnings keeps the log lines that begin "warning: ";
 * Golden reads a hex golden file; the Length functions give expected file sizes.
 */
#include "zevatech_programs_test_support.h"

#include <algorithm>

#include "app/form1.h"
#include "machines/hex_golden.h"

std::string ZevatechProgramTest::Write(ZevatechWriter writer) {
  Form1->Memo1->Lines.Clear();
  writer(nullptr);
  return Output("program.POS");
}

std::vector<std::string> ZevatechProgramTest::Warnings() {
  std::vector<std::string> warnings;
  for (const auto& line : LogLines())
    if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
  return warnings;
}

std::string ZevatechProgramTest::Golden(const std::string& name) {
  return ReadHexGolden(TestDataPath("machines/zevatech/" + name));
}

size_t Length470(size_t n) {
  // Example: Length470(1000) gives p=1000 and q=0 (1000/2 is not below 500), so
  // 25127+11000+4000=40127.
  const size_t p = n < 2000 ? 2000 - n : 0;
  const size_t q = n / 2 < 500 ? 500 - n / 2 : 0;
  return 25127 + 11 * n + 4 * p + 12 * q;
}

// Counts below 1999 are raised to 1999, so LengthPM560(10) is 15580+47976+1242=64798.
size_t LengthPM560(size_t n) { return 15580 + 24 * std::max<size_t>(n, 1999) + 1242; }
size_t LengthHLC(size_t n, size_t f) { return 3200 + 28 * n + 102 * f; }
size_t LengthASM800(size_t n, size_t f) { return 11364 + 22 * n + 158 * f; }
size_t LengthASM810(size_t n, size_t f) { return 11468 + 22 * n + 182 * f; }
