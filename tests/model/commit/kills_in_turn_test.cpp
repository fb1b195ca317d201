// Two users' runs of one set, each killed in its commit one after the
// other, and then each user's next run, in either order: in a folder both
// may add files to, where each record lies beside the outputs, and in one
// neither may, where each lies in its user's own state folder and only the
// first run's live mark tells the second of it. The second commit knew of
// the first one's record: its own files keep its board (a write cut short
// finished), the first user's half-written text is never given back, and
// the lines name each file that holds the second board beside the earlier
// one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/process_run.h"
#include "needs_root.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kFirst = 41031, kSecond = 41032, kOwner = 41033;  // each in a group of the same number
const std::vector<std::string> kNames = {"b.PRG", "b.BOM", "b.PIK"};

// The texts: the second board's is the shortest, so that its write cut
// before the file is cut to it leaves the first board's tail.
std::string Text(const std::string& which, const std::string& name) { return which + " " + name + " of a board\n"; }

class KillsInTurnTest : public BoardTest {
 protected:
  std::string Folder() { return (Scratch() / "out").string(); }
  std::string StateHome(uid_t user) { return (Scratch() / ("state-" + std::to_string(user))).string(); }
  std::vector<std::pair<std::string, std::string>> Set(const std::string& which) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : kNames) files.push_back({Folder() + "/" + name, Text(which, name)});
    return files;
  }
  // The earlier set, the owner's, which both users write in place, in a
  // folder of `mode`.
  void Lay(mode_t mode) {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    for (const uid_t user : {kFirst, kSecond}) {
      fs::remove_all(StateHome(user));
      fs::create_directories(StateHome(user));
      ASSERT_EQ(chown(StateHome(user).c_str(), user, user), 0);
      ASSERT_EQ(chmod(StateHome(user).c_str(), 0700), 0);
    }
    for (const auto& [path, text] : Set("earlier")) {
      WriteFile(path, text);
      ASSERT_EQ(chown(path.c_str(), kOwner, kOwner), 0);
      ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    }
    ASSERT_EQ(chown(Folder().c_str(), kOwner, kOwner), 0);
    ASSERT_EQ(chmod(Folder().c_str(), mode), 0);
  }
  void Kill(uid_t user, const std::string& which, OutputStep step, int nth) {
    ASSERT_TRUE(RunInChild(user, StateHome(user), [&] {
                  FailOutputStep(step, nth, -SIGKILL);
                  return WriteOutputs(Set(which));
                }).killed);
  }
  // A run of `user` that settles what its killed commit left and writes
  // nothing of its own; its lines.
  std::vector<std::string> Settle(uid_t user) {
    const RunEnd end = RunInChild(user, StateHome(user), [&] {
      WriteOutputs(Set("failing"), EndRunWithoutOutputs);
      return true;
    });
    EXPECT_EQ(end.status, 0);
    return end.undone;
  }
};

bool Names(const std::string& line, const std::string& name) {
  const std::string text = line + ",";
  return text.find(" " + name + " (") != std::string::npos || text.find(" " + name + ",") != std::string::npos ||
         text.find(" " + name + ";") != std::string::npos;
}

TEST_F(KillsInTurnTest, TheSecondCommitKeepsItsBoardAndTheLinesNameItsFiles) {
  SKIP_UNLESS_ROOT("acts as two users");
  struct SecondKill {
    const char* what;
    OutputStep step;
    int nth;
    std::vector<std::string> its_files;  // those that then hold the second board
  };
  const SecondKill kills[] = {{"after its first write", OutputStep::Commit, 2, {"b.PRG"}},
                              {"between its second write and its cut", OutputStep::Truncate, 2, {"b.PRG", "b.BOM"}}};
  for (const mode_t mode : {0777, 0555})
  for (const SecondKill& kill : kills) {
    for (const bool second_first : {true, false}) {
      SCOPED_TRACE(std::string(mode == 0777 ? "records beside the outputs" : "records in the state folders") +
                   ", the second commit killed " + kill.what +
                   (second_first ? ", its user's run first" : ", the first user's run first"));
      Lay(mode);
      // The first commit wrote two of the three files.
      Kill(kFirst, "first board's", OutputStep::Commit, 3);
      ASSERT_EQ(ReadFile(Folder() + "/b.BOM"), Text("first board's", "b.BOM"));
      Kill(kSecond, "second", kill.step, kill.nth);
      std::vector<std::string> lines;
      for (const uid_t user : second_first ? std::vector<uid_t>{kSecond, kFirst} : std::vector<uid_t>{kFirst, kSecond})
        for (const std::string& line : Settle(user)) lines.push_back(line);
      ASSERT_FALSE(lines.empty());
      for (const std::string& name : kNames) {
        const bool its = std::find(kill.its_files.begin(), kill.its_files.end(), name) != kill.its_files.end();
        EXPECT_EQ(ReadFile(Folder() + "/" + name), Text(its ? "second" : "earlier", name)) << name;
        if (its) EXPECT_TRUE(Names(lines.back(), name)) << name << " unnamed by [" << lines.back() << "]";
      }
      const std::string kept_own = "left as it wrote them, since it wrote over an interrupted run of uid " +
                                   std::to_string(kFirst) + "'s that was not put back yet: ";
      const bool said = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(kept_own) != std::string::npos;
      });
      EXPECT_TRUE(said) << lines.back();
      // Nothing hidden stays; what the files replaced is kept visibly; no
      // live mark is left once both records are settled.
      EXPECT_EQ(HiddenEntries(Folder()), std::vector<std::string>{});
      EXPECT_TRUE(fs::is_empty(LiveMarksFolder()));
    }
  }
}

}  // namespace
