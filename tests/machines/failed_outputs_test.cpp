// Every catalogue row, with the bills of materials and the PIK list beside
// its program, run as a window command with a failure put in at each of its
// files in turn: a write that meets a full disk, a temporary that cannot be
// made, a file that cannot take its name at the commit. Each must leave
// every file of the folder, hidden ones too, byte-identical, with nothing
// beside them, and end on the line that no outputs were written, on vfat
// too (no unnamed temporaries, no links): one board's program beside
// another's feeder list is the worst output a line can load.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "app/window_command.h"
#include "machines/machine_test_support.h"
#include "model/commit/faults.h"
#include "outputs/dispatcher.h"
#include "outputs/outputs.h"

namespace {

const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";

class FailedOutputsTest : public MachineWriterTest {
 protected:
  // Every file under the scratch folder, hidden ones included, by path.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Scratch()))
      files[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "";
    return files;
  }
  static void WriteRow() {
    RunWindowCommand([] {
      WriteBOMFiles(Form1->StringGrid1);
      WriteMachineProgram(Form1->StringGrid1);
    });
  }
};

TEST_F(FailedOutputsTest, EveryRowWritesNoneWhenOneOfItsFilesFails) {
  PrepareDispatcherRuns();
  AddReferenceBoard();
  const struct Kind {
    OutputStep step;
    int error;
  } kinds[] = {{OutputStep::Write, ENOSPC}, {OutputStep::Make, EDQUOT}, {OutputStep::Commit, EIO}};
  int failures = 0;
  for (const bool vfat : {false, true})
  for (const MachineTableRow& row : MachineTable()) {
    SCOPED_TRACE(std::string(row.model_item) + (vfat ? " on vfat" : ""));
    ActAsVfat(vfat);
    ChooseMachineRow(row.maker, row.model);
    WriteRow();  // the earlier run's files
    const auto before = Snapshot();
    for (const Kind& kind : kinds) {
      for (int nth = 1;; ++nth) {
        SCOPED_TRACE("failure " + std::to_string(static_cast<int>(kind.step)) + " at " + std::to_string(nth));
        Form1->Memo1->Lines.Clear();
        FailOutputStep(kind.step, nth, kind.error);
        WriteRow();
        if (OutputFaultArmed(kind.step)) break;
        ++failures;
        ASSERT_FALSE(LogLines().empty());
        EXPECT_EQ(LogLines().back(), kNoOutputs);
        ASSERT_EQ(Snapshot(), before);
      }
      FailOutputStep(kind.step, 0, 0);
    }
  }
  ActAsVfat(false);
  // Three kinds at two files or more of each of the rows, twice.
  EXPECT_GT(failures, static_cast<int>(MachineTable().size()) * 3 * 2 * 2);
  RecordProperty("failures_put_in", failures);
}

}  // namespace
