// The INI parser on damaged files: what it reads must read back the same
// after one write.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

namespace {

TEST(IniFileTest, StrayCarriageReturnsEndLinesAndReadBackTheSame) {
  // A CR alone ends a line and CR CR LF is one line end, as in every text
  // file: no name or value holds a CR, so each reads back the same after a
  // write (fuzzing found names with a CR, and values that lost theirs).
  struct Case {
    std::string_view bytes;
    std::vector<std::string> names;
  } cases[] = {
      {std::string_view("[Settings]\n\r=", 13), {""}},
      {"[Settings]\r\nA\rB=1\r\nC=2\r\n", {"B", "C"}},
      {"[Settings]\r\nA=x\r\r\nB=y\rz\nC=2\r\n", {"A", "B", "C"}},
      {"[Settings]\rA=1\rB=2\r[Other]\rC=3\r", {"A", "B"}},
      {"[Settings]\r\nA=x\\r\r\n", {"A"}},
      // A header line ending in CR CR LF is still the header, before and
      // after a rewrite.
      {"[Settings]\r\r\n=\r\nB=1", {"", "B"}},
      {"[Other]\r\r\nA=1\r\n[Settings] \r\r\nB=2\r\n", {"B"}},
      // A doubled byte-order mark: the second is not part of the first line.
      {"\xEF\xBB\xBF\xEF\xBB\xBF[Settings]\nA=1\n", {"A"}},
  };
  for (const Case& c : cases) {
    const IniSection first = ParseIniSection(c.bytes, "Settings");
    std::vector<std::string> names;
    for (const IniEntry& entry : first.entries) names.push_back(entry.name);
    EXPECT_EQ(names, c.names) << c.bytes;

    const IniSection again = ParseIniSection(FormatIniSection(first, "Settings"), "Settings");
    ASSERT_EQ(again.entries.size(), first.entries.size()) << c.bytes;
    for (size_t i = 0; i < first.entries.size(); ++i) {
      EXPECT_EQ(again.entries[i].name, first.entries[i].name);
      EXPECT_EQ(again.entries[i].stored, first.entries[i].stored);
    }
  }
}

}  // namespace
