// The Essemtec, TWS Quadra and Samsung writers on boards no real design
// gives: nothing at all; 300-character names, NaN and 1e12 mm, a feeder
// above 255 and a feeder without components; 100,000 components. Each run
// must end (under the sanitizers) with the format's file lengths and no log
// line but its progress lines, its file lines and one line per warning.
#include <gmock/gmock.h>

#include <set>

#include "machines/essemtec/essemtec_writer.h"
#include "machines/machine_test_support.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/tws/tws_writer.h"
#include "model/text_file.h"

namespace {

using Writer = void (*)(TStringGrid*);

struct Sizes {
  size_t feeders, placed;
};

struct ExtremeWriter {
  const char* name;
  Writer write;
  // The program's length for so many feeders and placements; 0 where the
  // length follows the texts (the text programs).
  size_t (*length)(Sizes);
};

const ExtremeWriter kWriters[] = {
    {"Essemtec BRD", WriteEssemtecBRD, [](Sizes s) { return 35 + 224 * s.placed + 656; }},
    {"TWS Quadra", WriteTWSQuadra, [](Sizes s) { return 131 + 104 * s.placed + 3; }},
    {"Samsung SSA", WriteSamsungSSA, [](Sizes) { return size_t{0}; }},
    {"Samsung SM321", WriteSamsungSM321, [](Sizes s) { return 9688 + 2113 * s.feeders + 96 * s.placed; }},
    {"Samsung SM421", WriteSamsungSM421XML, [](Sizes) { return size_t{0}; }},
    {"Samsung SM471", WriteSamsungSM471, [](Sizes s) { return 3948 + 2274 * s.feeders; }},
};

class SamsungEssemtecTwsExtremeTest : public MachineWriterTest {
 protected:
  // Runs every writer: the program's length, and no log line but the
  // writer's progress lines (those of a run on an empty board), its file
  // lines and warnings, each warning once.
  void RunAll(Sizes sizes, const std::map<std::string, std::set<std::string>>& progress) {
    for (const auto& writer : kWriters) {
      SCOPED_TRACE(writer.name);
      Form1->Memo1->Lines.Clear();
      writer.write(nullptr);
      const std::string program = Output("program.POS");
      if (const size_t length = writer.length(sizes)) {
        EXPECT_EQ(program.size(), length);
      }
      std::vector<std::string> unexpected;
      // The SM421 logs its POINT and STEP lines with their indent.
      const std::set<std::string> indented = IndentedLines(program);
      for (const auto& line : UnexpectedLogLines(program))
        if (!progress.at(writer.name).count(line) && !indented.count(line)) unexpected.push_back(line);
      EXPECT_TRUE(unexpected.empty()) << testing::PrintToString(unexpected);
      const auto log = LogLines();
      std::set<std::string> warnings;
      for (const auto& line : log)
        if (line.rfind("warning: ", 0) == 0) {
          EXPECT_TRUE(warnings.insert(line).second) << line;
        }
    }
  }
  static std::set<std::string> IndentedLines(const std::string& file) {
    std::set<std::string> lines;
    LineReader reader(file);
    for (std::string line; reader.Next(line);)
      if (line.rfind('\t', 0) == 0) lines.insert(line);
    return lines;
  }
  std::map<std::string, std::set<std::string>> ProgressLines() {
    std::map<std::string, std::set<std::string>> progress;
    for (const auto& writer : kWriters) {
      Form1->Memo1->Lines.Clear();
      writer.write(nullptr);
      const auto log = LogLines();
      progress[writer.name] = std::set<std::string>(log.begin(), log.end());
    }
    return progress;
  }
};

TEST_F(SamsungEssemtecTwsExtremeTest, EmptyBoard) {
  const auto progress = ProgressLines();
  RunAll({0, 0}, progress);
  EXPECT_EQ(Output("setup.SET").size(), 24u);
  EXPECT_EQ(Output("program.QFZ").size(), 132u);
}

TEST_F(SamsungEssemtecTwsExtremeTest, HugeNamesWildNumbersAndOddFeeders) {
  const auto progress = ProgressLines();
  AddExtremeBoard();
  AddParts({{"R3", "1k", "0603", 0, 0, 0, 300}});
  // A panel of a few boards: the cut of a huge panel is the panel walk's own case.
  Form1->Edit18->SetText("3");
  Form1->Edit20->SetText("2");
  RunAll({4, 3}, progress);
  EXPECT_EQ(Output("setup.SET").size(), 24u + 79 * 4);
}

TEST_F(SamsungEssemtecTwsExtremeTest, HundredThousandComponents) {
  const auto progress = ProgressLines();
  std::vector<TestPart> parts;
  parts.reserve(100000);
  for (int i = 0; i < 100000; ++i)
    parts.push_back({"R" + std::to_string(i), "10k", "0805", i * 0.01f, 5, 90, 1 + i / 1000});
  AddParts(parts);
  RunAll({100, 100000}, progress);
}

}  // namespace
