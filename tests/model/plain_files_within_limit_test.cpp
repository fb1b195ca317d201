// A plain file reads whole with half of the run limit: the limit stops
// crafted files that would make gigabytes, never a plain one. L = max(256 MB,
// 128 x B); its per-byte half, 64 x B, is what a file of 8 MB gets, and what
// a run holds grows with the parts its file holds, so a file of 1 MB must
// read whole within 64 x B too: the floor of 128 MB alone would hide a run
// that held twenty times what it does. A floor of 1 MB stays for what the
// run takes before its file is read and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "model/run_limit.h"
#include "plain_files.h"
#include "test_support.h"

namespace {

constexpr size_t kMB = 1 << 20;

class PlainFilesWithinLimitTest : public BoardTest {
 protected:
  void TearDown() override {
    RestoreRunLimit();
    BoardTest::TearDown();
  }
};

size_t Count(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

struct PlainCase {
  const char* kind;
  const char* saved_as;
  std::string (*make)();
  size_t (*parts)(const std::string& file);  // the components the file holds
};

const PlainCase kCases[] = {
    {"EESchema sheet of ordinary parts", "plain.sch", [] { return PlainEeschemaSheet(kMB); },
     [](const std::string& file) { return Count(file, "$Comp\n"); }},
    {"pick-and-place CSV", "plain.csv", [] { return PlainPositionCsv(kMB); },
     [](const std::string& file) { return Count(file, "\r\n") - 1; }},
    // A real board whose footprints the benchmarks' plain boards repeat.
    {"KiCad board", "board.kicad_pcb", [] { return ReadFile(TestDataPath("kicad/bms-c1_kicad6.kicad_pcb")); },
     [](const std::string&) -> size_t { return 207; }},
};

TEST_F(PlainFilesWithinLimitTest, APlainFileReadsWholeWithHalfTheLimitPerByteRead) {
  for (const PlainCase& plain : kCases) {
    SCOPED_TRACE(plain.kind);
    const std::string file = plain.make();
    const std::string input = ScratchFile(plain.saved_as);
    WriteFile(input, file);
    SetRunLimitForTesting(kMB, 64);
    Form1->Memo1->Lines.Clear();
    ProcessFile(input);
    const std::vector<std::string> lines = LogLines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("Processing stopped", 0) == 0; }));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("File reading and Output file generation took", 0), 0u) << lines.back();
    EXPECT_EQ(ComponentList.size(), plain.parts(file));
    EXPECT_EQ(RunLimitBytes(), 64 * file.size());
  }
}

}  // namespace
