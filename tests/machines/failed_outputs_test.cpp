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

// A kind of failure, on a folder as ext4 or as vfat gives it. Each pair is
// a test of its own: all six walk every row with every file failing in
// turn, which under the sanitizers on a loaded machine took longer than one
// test is given.
struct FailureKind {
  const char* what;
  OutputStep step;
  int error;
  bool vfat;
};

void PrintTo(const FailureKind& kind, std::ostream* out) { *out << kind.what; }

class FailedOutputsTest : public MachineWriterTest, public testing::WithParamInterface<FailureKind> {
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

TEST_P(FailedOutputsTest, EveryRowWritesNoneWhenOneOfItsFilesFails) {
  const FailureKind& kind = GetParam();
  PrepareDispatcherRuns();
  AddReferenceBoard();
  ActAsVfat(kind.vfat);
  int failures = 0;
  for (const MachineTableRow& row : MachineTable()) {
    SCOPED_TRACE(row.model_item);
    ChooseMachineRow(row.maker, row.model);
    WriteRow();  // the earlier run's files
    const auto before = Snapshot();
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE("failure at " + std::to_string(nth));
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
  ActAsVfat(false);
  // At two files or more of each of the rows.
  EXPECT_GT(failures, static_cast<int>(MachineTable().size()) * 2);
  RecordProperty("failures_put_in", failures);
}

const FailureKind kFailureKinds[] = {
    {"WriteOnFullDisk", OutputStep::Write, ENOSPC, false},
    {"TemporaryOverQuota", OutputStep::Make, EDQUOT, false},
    {"CommitFails", OutputStep::Commit, EIO, false},
    {"WriteOnFullDiskOnVfat", OutputStep::Write, ENOSPC, true},
    {"TemporaryOverQuotaOnVfat", OutputStep::Make, EDQUOT, true},
    {"CommitFailsOnVfat", OutputStep::Commit, EIO, true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FailedOutputsTest, testing::ValuesIn(kFailureKinds),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
