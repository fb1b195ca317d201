// Odd input through the five Zevatech entry points: each writes the length
// its format gives, and says what it changed only in warnings.
#include <gmock/gmock.h>

#include <functional>

#include "app/form1.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/globals.h"
#include "zevatech_programs_test_support.h"

namespace {

struct EntryPoint {
  const char* name;
  ZevatechWriter writer;
  std::function<size_t(size_t n, size_t f)> length;
  bool logs_designators;
};

const EntryPoint kEntryPoints[] = {
    {"470", WriteZevatech470, [](size_t n, size_t) { return Length470(n); }, false},
    {"PM-560", WriteZevatechPM560, [](size_t n, size_t) { return LengthPM560(n); }, false},
    {"HLC", WriteZevatechHLC, LengthHLC, true},
    {"ASM800", WriteZevatechASM800, LengthASM800, true},
    {"ASM810", WriteZevatechASM810, LengthASM810, true},
};

// Every warning these writers may give on odd input.
bool IsKnownWarning(const std::string& line) {
  for (const char* topic :
       {"coordinate", "too large for its", "feeds no component", "no code", "has no bank", "job name", "not a number"})
    if (line.find(topic) != std::string::npos) return true;
  return false;
}

class ZevatechExtremeInputTest : public ZevatechProgramTest {
 protected:
  void ExpectOnlyProgressAndWarnings(const EntryPoint& entry, size_t placed) {
    const auto lines = LogLines();
    const auto warnings = Warnings();
    for (const auto& warning : warnings) EXPECT_TRUE(IsKnownWarning(warning)) << warning;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(lines[0], testing::StartsWith("generating Zevatech "));
    EXPECT_EQ(lines.size(), 3 + warnings.size() + (entry.logs_designators ? placed : 0));
  }
};

TEST_F(ZevatechExtremeInputTest, EmptyBoard) {
  for (const EntryPoint& entry : kEntryPoints) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(Write(entry.writer).size(), entry.length(0, 0));
    EXPECT_EQ(LogLines().size(), 3u);
  }
}

// 300-character names, NaN and 1e12 mm, NaN and 1e12 degrees, 45 degrees,
// feeder 300 and a feeder without components.
TEST_F(ZevatechExtremeInputTest, ExtremeBoard) {
  AddExtremeBoard();
  AddParts({{"R45", "1k", "0603", 1, 1, 45, 300}});
  FeederList.back().Used = 300;
  Form1->ComboBox5->SetText(ScratchFile(std::string(300, 'J') + ".pcb"));
  for (const EntryPoint& entry : kEntryPoints) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(Write(entry.writer).size(), entry.length(3, 4));
    ExpectOnlyProgressAndWarnings(entry, 3);
    EXPECT_FALSE(Warnings().empty());
  }
}

TEST_F(ZevatechExtremeInputTest, HundredThousandComponents) {
  AddManyParts(100000, 2000);
  for (const EntryPoint& entry : kEntryPoints) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(Write(entry.writer).size(), entry.length(100000, 2000));
    ExpectOnlyProgressAndWarnings(entry, 100000);
  }
}

}  // namespace
