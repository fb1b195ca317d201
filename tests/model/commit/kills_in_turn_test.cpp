// Two users' runs of one set, each killed in its commit one after the
// other at a numbered point, and then each user's next run, in either
// order: in a folder both may add files to (each record beside the
// outputs), in one neither may (each in its user's own state folder), and
// in one only its owner may (the owner's record beside the outputs, the
// colleague's in its state folder, unseen by the owner's runs). Neither
// commit can know what the other left, so the folder may end holding files
// of different boards; but each such file, a cut one among them, is named
// by a line of a run that settled the folder, and its earlier text, whose
// only copy a commit kept, is given a visible name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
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

// The texts, each board's shorter than the one before it, so that a write
// cut before the file is cut to it leaves the text it replaced as a tail.
std::string Text(const std::string& which, const std::string& name) {
  const std::string line = which + " " + name + " of a board\n";
  return which == "earlier" ? line + line + line : which == "first" ? line + line : line;
}

// Where a commit's kill lands: at the `nth` step of kind `step`. A write
// taking its file (Commit), a write in place before its cut (Truncate), a
// file written before its record says so (Noted).
struct KillPoint {
  OutputStep step;
  int nth;
  const char* words;
};
const KillPoint kPoints[] = {
    {OutputStep::Commit, 1, "before its first write"}, {OutputStep::Commit, 2, "after its first write"},
    {OutputStep::Commit, 3, "after its second write"},  {OutputStep::Truncate, 1, "in its first write"},
    {OutputStep::Truncate, 3, "in its third write"},   {OutputStep::Noted, 2, "before its second write's line"},
    {OutputStep::Noted, 3, "before its last write's line"},
};

struct Way {
  const char* what;
  mode_t mode;
  uid_t folder_owner;
};
const Way kWays[] = {
    {"records beside the outputs", 0777, kOwner},
    {"records in the state folders", 0555, kOwner},
    {"a folder the second user may only search", 0711, kFirst},
};

class KillsInTurnTest : public BoardTest {
 protected:
  std::string Folder() { return (Scratch() / "out").string(); }
  std::string StateHome(uid_t user) { return (Scratch() / ("state-" + std::to_string(user))).string(); }
  std::vector<std::pair<std::string, std::string>> Set(const std::string& which) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : kNames) files.push_back({Folder() + "/" + name, Text(which, name)});
    return files;
  }
  std::map<std::string, std::string> Board(const std::string& which) {
    std::map<std::string, std::string> board;
    for (const std::string& name : kNames) board[name] = Text(which, name);
    return board;
  }
  // The earlier set, the owner's, which both users write in place.
  void Lay(const Way& way) {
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
    ASSERT_EQ(chown(Folder().c_str(), way.folder_owner, way.folder_owner), 0);
    ASSERT_EQ(chmod(Folder().c_str(), way.mode), 0);
  }
  bool Kill(uid_t user, const std::string& which, const KillPoint& point) {
    return RunInChild(user, StateHome(user), [&] {
             FailOutputStep(point.step, point.nth, -SIGKILL);
             return WriteOutputs(Set(which));
           }).killed;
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

// The pairs of kill points: each point once first and once second, or with
// QUORVANTEL_KILLS_IN_TURN=all (bench/kill_stress.sh) every pair.
std::vector<std::pair<KillPoint, KillPoint>> KillPairs() {
  const char* all = std::getenv("QUORVANTEL_KILLS_IN_TURN");
  constexpr size_t kCount = std::size(kPoints);
  std::vector<std::pair<KillPoint, KillPoint>> pairs;
  for (size_t i = 0; i < kCount; ++i)
    for (size_t j = 0; j < kCount; ++j)
      if ((all && std::string(all) == "all") || j == (i + 2) % kCount) pairs.push_back({kPoints[i], kPoints[j]});
  return pairs;
}

TEST_F(KillsInTurnTest, EveryFileOfAnotherBoardIsNamedAndItsEarlierTextKept) {
  SKIP_UNLESS_ROOT("acts as two users");
  int rounds = 0, failures = 0;
  for (const Way& way : kWays)
    for (const auto& [first, second] : KillPairs())
      for (const bool second_first : {true, false}) {
        const std::string trace = std::string(way.what) + ", the first commit killed " + first.words +
                                  ", the second " + second.words +
                                  (second_first ? ", its user's run first" : ", the first user's run first");
        Lay(way);
        if (!Kill(kFirst, "first", first) || !Kill(kSecond, "second", second)) {
          ADD_FAILURE() << trace << ": a kill did not land";
          continue;
        }
        std::vector<std::string> lines;
        for (const uid_t user : second_first ? std::vector<uid_t>{kSecond, kFirst} : std::vector<uid_t>{kFirst, kSecond})
          for (const std::string& line : Settle(user)) lines.push_back(line);
        std::string problems = OddFilesProblems(Folder(), {StateHome(kFirst), StateHome(kSecond)},
                                                {Board("earlier"), Board("first"), Board("second")}, lines);
        for (const std::string& name : HiddenEntries(Folder()))
          if (name.rfind(".qvjournal-", 0) == 0) problems += "left " + name + "; ";
        ++rounds;
        if (!problems.empty()) {
          ADD_FAILURE() << trace << ": " << problems;
          if (++failures == 10) return;
        }
      }
  EXPECT_GT(rounds, 0);
}

}  // namespace
