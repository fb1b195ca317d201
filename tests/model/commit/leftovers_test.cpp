// What a killed run leaves that is no earlier text of anyone's: a kept
// copy it never finished, the named temporaries of a run killed while it
// wrote its record, and a set whose mark is gone; and a state folder
// this user cannot reach, which is named as such, never as an output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "as_user.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/name_list.h"
#include "model/text_file.h"
#include "output_folder_test.h"
#include "output_runs.h"

namespace {

namespace fs = std::filesystem;

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

class LeftoversTest : public OutputFolderTest {
 protected:
  std::vector<std::string> Names() { return {Out("b.PRG"), Out("b.PIK")}; }
  void PutEarlierSet() {
    for (const std::string& path : Names()) WriteFile(path, "earlier " + path.substr(path.rfind('/') + 1) + "\n");
  }
  // A run of this user's that settles the folder and writes one new file
  // there: what went wrong, or "" (`check` then looks at its lines).
  std::string NextRun(const std::function<std::string(const std::vector<std::string>&)>& check) {
    return InRun([&]() -> std::string {
      Form1->Memo1->Lines.Clear();
      if (!WriteOutputs({{Out("c.BOM"), "next run's bills\n"}})) return "not written:\n" + JoinNames(LogLines());
      return check(LogLines());
    });
  }
};

// A commit written in place, killed while it kept the earlier texts (the
// copy of b.PIK cut short), then b.PRG and b.PIK written by someone else:
// the commit changed neither, so the cut copy is its own leftover: it goes
// with no "not whole" line, and no ….damaged-N record stays beside the
// files, since nothing of the user's was lost.
TEST_F(LeftoversTest, AKeptCopyTheCommitNeverFinishedIsRemovedWithoutALine) {
  PutEarlierSet();
  for (const char* name : {"b.PRG", "b.PIK"}) Share(name);
  ASSERT_NE(InRun([&]() -> std::string {
              FailOutputStep(OutputStep::Commit, 1, -SIGKILL);
              WriteOutputs({{Out("b.PRG"), "killed b.PRG\n"}, {Out("b.PIK"), "killed b.PIK\n"}});
              return "the commit was not killed";
            }),
            "the commit was not killed");
  int cut = 0;
  for (const std::string& hidden : HiddenEntries(out_)) {
    const std::string path = Out(hidden);
    if (ReadFile(path) != "earlier b.PIK\n") continue;
    ASSERT_EQ(truncate(path.c_str(), 4), 0);
    ++cut;
  }
  ASSERT_EQ(cut, 1) << "no kept copy of b.PIK: " << JoinNames(HiddenEntries(out_));
  for (const std::string& path : Names()) WriteFile(path, "another board's " + path.substr(path.rfind('/') + 1) + "\n");
  EXPECT_EQ(NextRun([](const std::vector<std::string>& lines) -> std::string {
              return AnyLineHas(lines, "not whole") ? "the lines were:\n" + JoinNames(lines) : "";
            }),
            "");
  for (const std::string& hidden : HiddenEntries(out_)) ADD_FAILURE() << "left " << hidden;
  for (const std::string& path : Names())
    EXPECT_EQ(ReadFile(path), "another board's " + path.substr(path.rfind('/') + 1) + "\n");
}

// A run with named temporaries (as on vfat) killed while it wrote its
// record leaves them and its half-written record. The next run makes
// unnamed temporaries and so would never sweep for named ones: the
// half-written record is what tells it to remove them.
TEST_F(LeftoversTest, TheNamedTemporariesOfARunKilledWritingItsRecordGo) {
  PutEarlierSet();
  InRun([&]() -> std::string {
    ActAsVfat(true);
    OutputRun run;
    for (const std::string& path : Names()) {
      OutputFile file;
      if (!file.Open(path, OutputFile::Binary)) return "not opened";
      file.Write("killed");
      file.Close();
    }
    raise(SIGKILL);
    return "";
  });
  const std::vector<std::string> left = HiddenEntries(out_);
  ASSERT_EQ(left.size(), 2u) << JoinNames(left);
  WriteFile(Out(".qvjournal-" + std::to_string(geteuid()) + ".writing"), "quorvantel commit rec");
  ASSERT_EQ(chmod(Out(".qvjournal-" + std::to_string(geteuid()) + ".writing").c_str(), 0600), 0);
  EXPECT_EQ(NextRun([](const std::vector<std::string>&) { return std::string(); }), "");
  for (const std::string& hidden : HiddenEntries(out_)) ADD_FAILURE() << "left " << hidden;
}

// A commit into two folders killed after its first file took its name,
// then the set's mark removed from the state folder: the run that finds a
// record of that set says so, and each folder is put back all the same.
TEST_F(LeftoversTest, ASetWhoseMarkIsGoneIsSaidAndPutBack) {
  WriteFile(Out("b.PRG"), "earlier b.PRG\n");
  WriteFile(share_ + "/b.PIK", "earlier b.PIK\n");
  ASSERT_NE(InRun([&]() -> std::string {
              FailOutputStep(OutputStep::Place, 2, -SIGKILL);
              WriteOutputs({{Out("b.PRG"), "killed b.PRG\n"}, {share_ + "/b.PIK", "killed b.PIK\n"}});
              return "the commit was not killed";
            }),
            "the commit was not killed");
  ASSERT_EQ(ReadFile(Out("b.PRG")), "killed b.PRG\n");
  int marks = 0;
  for (const auto& entry : fs::directory_iterator(state_ + "/quorvantel"))
    if (entry.path().filename().string().rfind("set-", 0) == 0 && fs::remove(entry.path())) ++marks;
  ASSERT_EQ(marks, 1);
  EXPECT_EQ(NextRun([&](const std::vector<std::string>& lines) -> std::string {
              if (!AnyLineHas(lines, "of the commit into several folders that the interrupted run in " + out_ +
                                         " belongs to is gone"))
                return "no line says the mark is gone:\n" + JoinNames(lines);
              return AnyLineHas(lines, std::string(kUndoneLine) + out_ + ": put back b.PRG")
                         ? ""
                         : "no line says b.PRG was put back:\n" + JoinNames(lines);
            }),
            "");
  EXPECT_EQ(ReadFile(Out("b.PRG")), "earlier b.PRG\n");
  EXPECT_EQ(InRun([&]() -> std::string {
              return WriteOutputs({{share_ + "/c.BOM", "bills\n"}}) ? "" : "not written:\n" + JoinNames(LogLines());
            }),
            "");
  EXPECT_EQ(ReadFile(share_ + "/b.PIK"), "earlier b.PIK\n");
  for (const std::string& folder : {out_, share_})
    for (const std::string& hidden : HiddenEntries(folder)) ADD_FAILURE() << "left " << hidden << " in " << folder;
}

// A user whose HOME is another user's (an environment sudo kept) writes
// its own file in a folder it may add no file to: the line says that its
// state folder cannot be made or used, not that the file cannot be opened
// for want of permission. As root, the same as the user nobody, in a
// root-owned folder.
TEST_F(LeftoversTest, AStateFolderThisUserCannotReachIsNamed) {
  const bool as_root = geteuid() == 0;
  const std::string home = (Scratch() / "home").string(), file = Out("b.PIK");
  fs::create_directories(home);
  fs::create_directories(home + "/inside");
  WriteFile(file, "earlier\n");
  if (as_root) {
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobodyGroup), 0);
    ASSERT_EQ(chmod(Scratch().c_str(), 0755), 0);
  }
  ASSERT_EQ(chmod(out_.c_str(), as_root ? 0755 : 0555), 0);
  ASSERT_EQ(chmod(home.c_str(), as_root ? 0700 : 0), 0);
  const std::string said = InChild([&]() -> std::string {
    if (as_root && !DropToUser(kNobody, kNobodyGroup)) return "cannot become nobody";
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", (home + "/inside").c_str(), 1);
    OutputRun run;
    OutputFile out;
    if (out.Open(file, OutputFile::Binary)) return "opened without a state folder";
    const std::string line = OpenFailureLine(file, out.OpenError());
    return line.find("the state folder " + home + "/inside/.local/state/quorvantel cannot be made or used") !=
                   std::string::npos
               ? ""
               : "the line was: " + line;
  });
  ASSERT_EQ(chmod(home.c_str(), 0755), 0);
  ASSERT_EQ(chmod(out_.c_str(), 0755), 0);
  EXPECT_EQ(said, "");
  EXPECT_EQ(ReadFile(file), "earlier\n");
}

}  // namespace
