/*
 * Implements the Juki test helpers. It fills boards with feeder use counts, filters the log down
 * to unexpected lines, and compares and reads little-endian bytes of a written program. SameBytes
 * and HexBytes report positions as offsets and hex text.
 */
#include "juki_test_support.h"

#include <algorithm>
#include <set>

#include "model/c_format.h"
#include "outputs/field_routines.h"

void JukiWriterTest::AddJukiReferenceBoard() {
  AddReferenceBoard();
  // Used becomes the number of components in each feeder's list.
  for (auto& feeder : FeederList) feeder.Used = static_cast<int>(feeder.Components.size());
}

void JukiWriterTest::AddManyParts(int count, int feeders) {
  std::vector<TestPart> parts;
  parts.reserve(static_cast<size_t>(count));
  // Worked example: with 3 feeders, i = 301 gives R302, value V1, x 1, y 101, rotation 301 and
  // feeder 2.
  for (int i = 0; i < count; ++i)
    parts.push_back({Format("R%i", i + 1), Format("V%i", i % feeders), "0603", static_cast<float>(i % 300),
                     static_cast<float>(i % 200), static_cast<float>(i % 360), i % feeders + 1});
  AddParts(parts);
  for (auto& feeder : FeederList) feeder.Used = static_cast<int>(feeder.Components.size());
}

std::vector<std::string> JukiWriterTest::UnexpectedJukiLogLines(const std::vector<std::string>& designators) {
  std::set<std::string> known;
  for (const auto& d : designators) {
    // Writers log a designator both whole and cut to 12, so both forms are added after
    // RemoveBlanks.
    known.insert(RemoveBlanks(d));
    known.insert(RemoveBlanks(d).substr(0, 12));
  }
  known.insert(ScratchFile("board.PIG"));
  std::vector<std::string> unexpected;
  for (const auto& line : LogLines()) {
    const bool expected =
        line.rfind("Writing Juki ", 0) == 0 || line.rfind("warning: ", 0) == 0 || known.count(line) > 0;
    if (!expected) unexpected.push_back(line);
  }
  return unexpected;
}

testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const size_t shown = 8;
  // The min keeps HexBytes inside each string; a string that ends at the offset prints as empty.
  return testing::AssertionFailure() << "lengths " << actual.size() << " and " << expected.size()
                                     << ", first difference at offset " << at << ": "
                                     << HexBytes(actual, at, std::min(shown, actual.size() - at)) << " instead of "
                                     << HexBytes(expected, at, std::min(shown, expected.size() - at));
}

uint32_t ReadLE32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // Bytes are shifted in from at + 3 down to at, so 01 02 03 04 reads as 0x04030201; .at throws if
  // fewer than four bytes remain.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
  return value;
}

uint32_t ReadLE16(const std::string& bytes, size_t at) {
  // The byte at `at` is the low byte, and at + 1 is the high byte.
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at)) | static_cast<uint8_t>(bytes.at(at + 1)) << 8);
}

std::string HexBytes(const std::string& bytes, size_t at, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i) text += ' ';
    // Two uppercase digits per byte, with single blanks between them, as in "20 1C".
    text += Format("%02X", static_cast<uint8_t>(bytes.at(at + i)));
  }
  return text;
}
