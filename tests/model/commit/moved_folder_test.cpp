// A record kept in the state folder names its folder by path. A commit
// written in place in a folder this user may add no file to, killed, and
// then its folder moved away and another made at the path and filled by
// its owner's complete run: the new folder is never written from the
// record, and never stops this user's runs there; a copy of the folder
// put back at the path is still put back. As root, the runner and the
// folder's owner are two users; as a plain user, the owner's runs are
// this user's with a state folder of their own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "as_user.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/name_list.h"
#include "model/text_file.h"
#include "output_folder_test.h"
#include "output_runs.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kRunnerAsRoot = 41041, kOwnerAsRoot = 41042;

// Placement lists of a fixed width: the owner's later board moves only
// the first of the two parts the killed run moved, so each of its files
// holds, byte by byte, the earlier text or the killed run's.
const std::vector<std::pair<std::string, std::string>> kEarlier = {{"b.PRG", "R1 10 20\nR2 30 40\n"},
                                                                   {"b.PIK", "C1 1\nC2 2\n"}};
const std::vector<std::pair<std::string, std::string>> kKilled = {{"b.PRG", "R1 11 20\nR2 31 40\n"},
                                                                  {"b.PIK", "C1 3\nC2 4\n"}};
const std::vector<std::pair<std::string, std::string>> kOwnersBoard = {{"b.PRG", "R1 11 20\nR2 30 40\n"},
                                                                       {"b.PIK", "C1 3\nC2 2\n"}};

class MovedFolderTest : public OutputFolderTest {
 protected:
  void SetUp() override {
    OutputFolderTest::SetUp();
    ASSERT_EQ(chmod(Scratch().c_str(), 0755), 0);
    moved_ = (Scratch() / "moved").string();
    owner_state_ = (Scratch() / "owner-state").string();
  }
  static bool AsRoot() { return geteuid() == 0; }
  // The users as RunInChild takes them: 0 is this user.
  static uid_t Runner() { return AsRoot() ? kRunnerAsRoot : 0; }
  static uid_t Owner() { return AsRoot() ? kOwnerAsRoot : 0; }
  void Give(const std::string& path, uid_t user) {
    if (user != 0) {
      ASSERT_EQ(chown(path.c_str(), user, user), 0) << path;
    }
  }
  std::vector<std::pair<std::string, std::string>> In(const std::string& folder,
                                                      const std::vector<std::pair<std::string, std::string>>& set) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [name, text] : set) files.push_back({folder + "/" + name, text});
    return files;
  }
  // Runs `act` as `user` with `state` as its state folder and an empty
  // log: what went wrong, or "".
  std::string RunAs(uid_t user, const std::string& state, const std::function<std::string()>& act) {
    return InChild([&]() -> std::string {
      if (user != 0 && !DropToUser(user, user)) return "cannot become the user";
      setenv("XDG_STATE_HOME", state.c_str(), 1);
      Form1->Memo1->Lines.Clear();
      return act();
    });
  }
  void FreshStateFolders() {
    for (const auto& [state, user] : {std::pair{state_, Runner()}, std::pair{owner_state_, Owner()}}) {
      fs::remove_all(state);
      fs::create_directories(state);
      Give(state, user);
      ASSERT_EQ(chmod(state.c_str(), 0700), 0);
    }
  }
  // The owner's complete run of `set` into `folder`, which it may add
  // files to while it runs, with the owner's `umask`; the folder then
  // takes no new file.
  void OwnersRun(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& set,
                 mode_t mask) {
    Give(folder, Owner());
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    ASSERT_EQ(RunAs(Owner(), owner_state_,
                    [&]() -> std::string {
                      umask(mask);
                      return WriteOutputs(In(folder, set)) ? "" : "the owner's run was not written";
                    }),
              "");
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  }
  // The owner's earlier board, which the runner may write in place, and
  // the runner's commit of another board killed after its first file's
  // write and line and its second file's write (with `one_file`, a commit
  // of the first file alone, killed in its write): its texts are kept in
  // the state folder.
  void KillRunnersCommit(bool one_file = false) {
    for (const std::string& folder : {out_, moved_})
      if (fs::exists(folder)) {
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
      }
    fs::remove_all(out_);
    fs::remove_all(moved_);
    fs::create_directories(out_);
    FreshStateFolders();
    OwnersRun(out_, kEarlier, 0);
    for (const auto& [path, text] : In(out_, kEarlier)) ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    const RunEnd killed = RunInChild(Runner(), state_, [&] {
      FailOutputStep(OutputStep::Truncate, one_file ? 1 : 2, -SIGKILL);
      return WriteOutputs(In(out_, one_file ? std::vector{kKilled[0]} : kKilled));
    });
    ASSERT_TRUE(killed.killed) << "the commit was not killed";
    const auto& [name, text] = kKilled[one_file ? 0 : 1];
    ASSERT_EQ(ReadFile(out_ + "/" + name), text) << "the kill did not fall after the last write";
  }
  // The folder with the killed run's files moved away (mv).
  void MoveAway() {
    ASSERT_EQ(chmod(out_.c_str(), 0755), 0);
    ASSERT_EQ(rename(out_.c_str(), moved_.c_str()), 0);
  }
  std::string moved_, owner_state_;
};

// What is wrong with a runner's run's lines about a record set aside: one
// line, naming the record in the state folder and the texts it kept there,
// and no line of a put-back.
std::string SetAsideLineProblems(const std::vector<std::string>& lines, const std::string& state) {
  const std::string start = "the commit record " + state + "/";
  const auto aside = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind(start, 0) == 0 && line.find("nothing in the folder there now was changed from it") !=
                                            std::string::npos && line.find("; the texts it kept stay in " + state + "/") !=
                                            std::string::npos;
  });
  std::string problems = aside == 1 ? "" : std::to_string(aside) + " lines set the record aside; ";
  for (const std::string& line : lines)
    if (line.rfind(kUndoneLine, 0) == 0) problems += "the line [" + line + "]; ";
  return problems.empty() ? "" : problems + "the lines were:\n" + JoinNames(lines);
}

// A record kept for a folder that was moved away is never applied to the
// folder made at its path: the new folder's files keep their board where
// the runner may write them (a team umask), and where it may not (files
// 0644 of their owner's) the runner's later runs there still succeed.
TEST_F(MovedFolderTest, AFolderMadeAtTheRecordsPathIsNeverWrittenFromIt) {
  struct Case {
    const char* what;
    mode_t umask;
    bool one_file;  // the killed commit's one file was under way, its record saying nothing of its write
  };
  for (const Case& c : {Case{"a team umask, files 0664", 0002, false}, Case{"files 0644", 0022, false},
                        Case{"a commit of one file, a team umask", 0002, true}}) {
    SCOPED_TRACE(c.what);
    KillRunnersCommit(c.one_file);
    MoveAway();
    const std::map<std::string, FileState> moved = VisibleFiles(moved_);
    fs::create_directories(out_);
    const std::string notes = out_ + "/notes.TXT";
    WriteFile(notes, "owner's notes\n");
    Give(notes, Owner());
    ASSERT_EQ(chmod(notes.c_str(), 0666), 0);
    OwnersRun(out_, kOwnersBoard, c.umask);
    std::map<std::string, FileState> made = VisibleFiles(out_);
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE("the runner's run " + std::to_string(run));
      const std::string text = "runner's notes " + std::to_string(run) + "\n";
      EXPECT_EQ(RunAs(Runner(), state_,
                      [&]() -> std::string {
                        if (!WriteOutputs({{notes, text}})) return "not written:\n" + JoinNames(LogLines());
                        return run == 1 ? SetAsideLineProblems(LogLines(), state_ + "/quorvantel") : "";
                      }),
                "");
      made["notes.TXT"].text = text;
      EXPECT_EQ(FolderDifference(made, VisibleFiles(out_)), "");
    }
    EXPECT_EQ(FolderDifference(moved, VisibleFiles(moved_)), "");
  }
}

// The folder moved away and a copy of it (cp -a) put at its path: its
// files keep their modification times, and the runner's next run there
// puts the earlier board back as in the folder itself.
TEST_F(MovedFolderTest, ACopyPutAtTheRecordsPathIsPutBack) {
  KillRunnersCommit();
  MoveAway();
  ASSERT_EQ(RunProgram({"cp", "-a", moved_, out_}), "");
  ASSERT_EQ(chmod(out_.c_str(), 0555), 0);
  EXPECT_EQ(RunAs(Runner(), state_,
                  [&]() -> std::string {
                    OutputRun run;
                    OutputFile file;
                    if (!file.Open(out_ + "/b.PRG", OutputFile::Binary)) return "not opened";
                    const std::vector<std::string> lines = UndoneLines(TakeCommitNotes());
                    const std::string expected = std::string(kUndoneLine) + out_ + ": put back b.PRG, b.PIK";
                    return lines == std::vector<std::string>{expected} ? "" : "the lines were:\n" + JoinNames(lines);
                  }),
            "");
  for (const auto& [path, text] : In(out_, kEarlier)) EXPECT_EQ(ReadFile(path), text) << path;
  for (const std::string& name : HiddenEntries(state_ + "/quorvantel", true))
    if (!name.ends_with("lock")) ADD_FAILURE() << "left " << name << " in the state folder";
}

// A commit into two folders killed before any file changed, then the
// folder whose texts are kept in the state folder moved away for good:
// the next run into the other folder settles it and goes on, and its line
// names the earlier texts kept for the folder that is gone.
TEST_F(MovedFolderTest, ASetsFolderThatIsGoneNamesWhatWasKeptForIt) {
  FreshStateFolders();
  Give(out_, Runner());
  WriteFile(Out("b.PRG"), "earlier b.PRG\n");
  Give(Out("b.PRG"), Runner());
  const std::string shared = share_ + "/b.PIK", gone = (Scratch() / "gone").string();
  WriteFile(shared, "earlier b.PIK\n");
  ASSERT_EQ(chmod(shared.c_str(), 0666), 0);
  ASSERT_EQ(chmod(share_.c_str(), 0555), 0);
  const RunEnd killed = RunInChild(Runner(), state_, [&] {
    FailOutputStep(OutputStep::Commit, 1, -SIGKILL);
    return WriteOutputs({{Out("b.PRG"), "killed b.PRG\n"}, {shared, "killed b.PIK\n"}});
  });
  ASSERT_TRUE(killed.killed) << "the commit was not killed";
  ASSERT_EQ(chmod(share_.c_str(), 0755), 0);
  ASSERT_EQ(rename(share_.c_str(), gone.c_str()), 0);
  EXPECT_EQ(RunAs(Runner(), state_,
                  [&]() -> std::string {
                    if (!WriteOutputs({{Out("c.BOM"), "bills\n"}})) return "not written:\n" + JoinNames(LogLines());
                    const std::vector<std::string> lines = LogLines();
                    const std::string start = "the folder " + share_ + ", which the interrupted run in " + out_;
                    const std::string kept = "; the earlier texts kept for it stay in " + state_ + "/quorvantel/";
                    for (const std::string& line : lines)
                      if (line.rfind(start, 0) == 0 && line.find(kept) != std::string::npos) return "";
                    return "no line names what was kept:\n" + JoinNames(lines);
                  }),
            "");
  EXPECT_EQ(ReadFile(Out("b.PRG")), "earlier b.PRG\n");
  EXPECT_EQ(ReadFile(gone + "/b.PIK"), "earlier b.PIK\n");
}

}  // namespace
