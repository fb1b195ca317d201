// The Philips writers on boards no real design gives, and on a program
// path that cannot be opened.
#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/philips/philips_writers.h"

namespace {

using testing::ElementsAre;

using Writer = void (*)(TStringGrid*);

// Each label goes to SCOPED_TRACE, so a failure names the writer that caused it.
const std::pair<const char*, Writer> kWriters[] = {
    {"ACM", WritePhilipsACM},
    {"FCM", WritePhilipsFCM},
    {"CadToCad", WritePhilipsCadToCad},
    {"FTIP", WritePhilipsFTIP},
};

class PhilipsExtremeTest : public MachineWriterTest {};

TEST_F(PhilipsExtremeTest, EmptyAndExtremeBoards) {
  for (const bool extreme : {false, true}) {
    // The first pass runs every writer on empty lists. The second adds the extreme board once and
    // keeps it for all four writers.
    if (extreme) AddExtremeBoard();
    for (const auto& [name, write] : kWriters) {
      SCOPED_TRACE(std::string(name) + (extreme ? " extreme" : " empty"));
      Form1->Memo1->Lines.Clear();
      write(nullptr);
      // ASSERT stops here, so Output is never read from a file that is missing.
      ASSERT_TRUE(Exists("program.POS"));
      EXPECT_TRUE(UnexpectedLogLines(Output("program.POS")).empty())
          << testing::PrintToString(UnexpectedLogLines(Output("program.POS")));
      const auto log = LogLines();
      // A writer may log "feeds no component" at most once.
      EXPECT_LE(std::count_if(log.begin(), log.end(),
                              [](const std::string& line) { return line.find("feeds no component") != line.npos; }),
                1);
    }
  }
}

// One log line, no progress, no file.
TEST_F(PhilipsExtremeTest, UnopenableProgramFile) {
  AddReferenceBoard();
  const std::string path = ScratchFile("missing/program.ASP");
  // A program path inside a folder that does not exist cannot be opened by any writer.
  Form1->Edit2->SetText(path);
  for (const auto& [name, write] : kWriters) {
    SCOPED_TRACE(name);
    Form1->Memo1->Lines.Clear();
    write(nullptr);
    // A single matcher means the failure line must be the only log line, with no progress line
    // before it.
    EXPECT_THAT(LogLines(), ElementsAre(testing::StartsWith("cannot open file " + path + " (")));
  }
}

}  // namespace
