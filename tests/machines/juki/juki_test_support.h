// What the Juki writer tests share: the reference board with its feeders'
// use counts, and reading numbers back from a written program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machines/machine_test_support.h"

class JukiWriterTest : public MachineWriterTest {
 protected:
  // The reference board, each feeder counting the components it feeds.
  void AddJukiReferenceBoard();
  // `count` placed parts on `feeders` feeders, round robin, designators
  // R1, R2, ...
  void AddManyParts(int count, int feeders);
  // The log lines that are neither the progress line, a warning, the
  // ".PIG" name nor one of `designators` (whole or cut to 12).
  std::vector<std::string> UnexpectedJukiLogLines(const std::vector<std::string>& designators);
};

// Two byte strings alike; a failure names the first offset where they
// differ instead of printing whole programs.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected);

// Little-endian numbers of a written file.
uint32_t ReadLE32(const std::string& bytes, size_t at);
uint32_t ReadLE16(const std::string& bytes, size_t at);
// Bytes as the golden files write them: "20 1C".
std::string HexBytes(const std::string& bytes, size_t at, size_t count);
