// A run reaches its files only through the folder it opened: a folder on
// the output's way renamed away and replaced by a link to another folder
// while the run is stopped at any step of its commit never steers the run
// into that other folder. The run is stopped (SIGSTOP) at each step of
// each kind in turn, the folder swapped, the run let go on; then nothing
// in the other folder has changed, and the commit's word is true of the
// folder the run opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "needs_root.h"
#include "output_runs.h"
#include "stopped_run.h"
#include "test_support.h"

namespace {

constexpr uid_t kColleague = 41003;

// Where a run stops: the `nth` step of kind `step`.
struct Stop {
  OutputStep step;
  int nth;
};

const char* StepName(OutputStep step) {
  static const char* const kNames[] = {"Write",      "Make",       "Commit",          "PutBack",   "Place",
                                       "Truncate",   "Sync",       "Ended",           "FolderSync", "PutBackTruncate",
                                       "NamedMade",  "KeptGone",   "Noted",           "AclByPath"};
  static_assert(std::size(kNames) == static_cast<size_t>(OutputStep::Count));
  return kNames[static_cast<int>(step)];
}

class SwappedFolderTest : public BoardTest {
 protected:
  // The layout of one round: `top` holds the output folder `top/boards`;
  // `elsewhere` is a folder like `top`, whose `boards` holds files of the
  // same names with other texts. With `swap_top`, `top` itself is swapped,
  // else `top/boards`.
  void MakeFolders(uid_t share_owner, bool swap_top) {
    const std::filesystem::path root = Scratch();
    std::filesystem::remove_all(root / "round");
    top_ = (root / "round" / "top").string();
    elsewhere_ = (root / "round" / "elsewhere").string();
    away_ = (root / "round" / "away").string();
    swap_top_ = swap_top;
    for (const std::string& folder : {top_, elsewhere_}) {
      std::filesystem::create_directories(folder + "/boards");
      ASSERT_EQ(chmod(folder.c_str(), 0775), 0);
    }
    // A colleague's folder (for root's run), or one of this user's own.
    ASSERT_EQ(chown((top_ + "/boards").c_str(), share_owner, getegid()), 0);
    ASSERT_EQ(chmod((top_ + "/boards").c_str(), 0777), 0);
    ASSERT_EQ(chmod((elsewhere_ + "/boards").c_str(), 0700), 0);
    for (const std::string& folder : {top_, elsewhere_}) {
      const std::string boards = folder + "/boards/";
      WriteFile(boards + "board.PAD", "earlier pads of " + folder);
      WriteFile(boards + "board.LST", "earlier list of " + folder);
      ASSERT_EQ(chmod((boards + "board.PAD").c_str(), 0600), 0);
    }
    // A file with a second name in its folder is written in place.
    ASSERT_EQ(link((top_ + "/boards/board.LST").c_str(), (top_ + "/boards/board.LST.bak").c_str()), 0);
    ASSERT_EQ(chown((top_ + "/boards/board.PAD").c_str(), share_owner, getegid()), 0);
    ASSERT_EQ(chown((top_ + "/boards/board.LST").c_str(), share_owner, getegid()), 0);
    ASSERT_EQ(chmod((top_ + "/boards/board.LST").c_str(), 0666), 0);
  }

  // Every file under `folder`, hidden ones too, with its bytes, owner and mode.
  static std::map<std::string, FileState> Contents(const std::string& folder) {
    std::map<std::string, FileState> files;
    std::error_code failed;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, failed);
         it != std::filesystem::recursive_directory_iterator(); it.increment(failed)) {
      struct stat info {};
      if (lstat(it->path().c_str(), &info) != 0) continue;
      FileState state{S_ISREG(info.st_mode) ? ReadFile(it->path().string()) : "", info.st_uid, info.st_gid,
                      info.st_mode};
      files[it->path().string().substr(folder.size())] = state;
    }
    return files;
  }

  // Swaps the folder for a link to its like in `elsewhere`.
  bool Swap() const {
    const std::string folder = swap_top_ ? top_ : top_ + "/boards";
    const std::string other = swap_top_ ? elsewhere_ : elsewhere_ + "/boards";
    return rename(folder.c_str(), away_.c_str()) == 0 && symlink(other.c_str(), folder.c_str()) == 0;
  }

  // The output folder the run opened, wherever it is now.
  std::string Opened() const { return swap_top_ ? away_ + "/boards" : away_; }

  // Runs the commit of three outputs (one replaced by a rename, one
  // written in place, one new) in a child, stops it at `stop`, swaps the
  // folder there and lets it go on. "" when all went as it should, "not
  // met" when the run never came to that step, else what went wrong.
  std::string Round(const Stop& stop, uid_t share_owner, bool swap_top, bool vfat) {
    MakeFolders(share_owner, swap_top);
    if (testing::Test::HasFatalFailure()) return "the folders could not be made";
    const std::map<std::string, FileState> other_before = Contents(elsewhere_);
    const std::string boards = top_ + "/boards/";
    bool swapped = false;
    const StoppedRun run = RunStoppedAt(
        stop.step, stop.nth,
        {{boards + "board.PAD", "new pads"}, {boards + "board.LST", "new list"}, {boards + "board.POS", "new pos"}},
        [&] { swapped = Swap(); }, vfat);
    if (!run.ended) return "the run did not end well";
    if (!run.met) return "not met";
    if (!swapped) return "the folder could not be swapped";
    std::string words;
    for (const std::string& line : run.lines) words += line + "\n";
    std::string wrong;
    if (Contents(elsewhere_) != other_before) wrong += "the other folder changed; ";
    // Nothing failed: the run wrote its files, and its word says so.
    const std::string opened = Opened() + "/";
    if (!run.written) wrong += "the commit says it failed; ";
    if (ReadFile(opened + "board.PAD") != "new pads" || ReadFile(opened + "board.LST") != "new list" ||
        ReadFile(opened + "board.LST.bak") != "new list" || ReadFile(opened + "board.POS") != "new pos")
      wrong += "the opened folder lacks the new texts; ";
    for (const std::string& hidden : HiddenEntries(Opened())) wrong += "left in the opened folder: " + hidden + "; ";
    return wrong.empty() ? "" : wrong + "its words: " + words;
  }

  // A swap can land between any two system calls of the commit, so the
  // run is stopped at each occurrence of each step kind until a round
  // completes without meeting it.
  void EveryStep(uid_t share_owner) {
    std::map<int, int> met;  // rounds stopped, by kind
    for (const bool vfat : {false, true})
      for (const bool swap_top : {false, true})
        for (int kind = 0; kind < static_cast<int>(OutputStep::Count); ++kind) {
          const auto step = static_cast<OutputStep>(kind);
          for (int nth = 1;; ++nth) {
            const std::string wrong = Round({step, nth}, share_owner, swap_top, vfat);
            if (wrong == "not met") break;
            ++met[kind];
            EXPECT_EQ(wrong, "") << StepName(step) << " " << nth << (vfat ? " as on vfat" : "")
                                 << (swap_top ? ", the folder above swapped" : ", the output folder swapped");
            if (!wrong.empty() || nth > 20) break;
          }
        }
    // Every commit of these files meets these steps: the rounds stopped there.
    for (const OutputStep step : {OutputStep::Commit, OutputStep::Place, OutputStep::Truncate, OutputStep::Sync,
                                  OutputStep::Ended, OutputStep::FolderSync, OutputStep::KeptGone})
      EXPECT_GE(met[static_cast<int>(step)], 4) << StepName(step);
  }

  std::string top_, elsewhere_, away_;
  bool swap_top_ = false;
};

// A commit step that fails once the folder was swapped (the first file
// took its text, or two did): the put-back that follows reaches the folder
// the commit opened, never the one the path leads to now. Every file there
// holds its earlier text again, nothing is left hidden, the other folder
// is as it was, and no line says a file could not be put back.
TEST_F(SwappedFolderTest, APutBackAfterAFailedStepStaysInTheFolderItOpened) {
  const struct Case {
    const char* what;
    Stop stop;
  } cases[] = {{"swapped once the first file took its text", {OutputStep::Commit, 2}},
               {"swapped once two files took their texts", {OutputStep::Commit, 3}}};
  for (const Case& c : cases) {
    for (const bool swap_top : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (swap_top ? ", the folder above swapped" : ", the output folder swapped"));
      MakeFolders(geteuid(), swap_top);
      if (HasFatalFailure()) return;
      const std::map<std::string, FileState> other_before = Contents(elsewhere_);
      const std::string boards = top_ + "/boards/";
      bool swapped = false;
      // The new file's rename, the last step, fails.
      const StoppedRun run = RunStoppedAt(
          c.stop.step, c.stop.nth,
          {{boards + "board.PAD", "new pads"}, {boards + "board.LST", "new list"}, {boards + "board.POS", "new pos"}},
          [&] { swapped = Swap(); }, false, 0, 0, false, [] { FailOutputStep(OutputStep::Place, 2, EIO); });
      ASSERT_TRUE(run.ended && run.met && swapped);
      std::string words;
      for (const std::string& line : run.lines) words += line + "\n";
      EXPECT_FALSE(run.written);
      EXPECT_EQ(Contents(elsewhere_), other_before) << words;
      const std::string opened = Opened() + "/";
      EXPECT_EQ(ReadFile(opened + "board.PAD"), "earlier pads of " + top_) << words;
      EXPECT_EQ(ReadFile(opened + "board.LST"), "earlier list of " + top_) << words;
      EXPECT_EQ(ReadFile(opened + "board.LST.bak"), "earlier list of " + top_) << words;
      EXPECT_FALSE(std::filesystem::exists(opened + "board.POS"));
      EXPECT_EQ(HiddenEntries(Opened()), std::vector<std::string>{}) << words;
      EXPECT_EQ(words.find("could not"), std::string::npos) << words;
    }
  }
}

// A killed commit's set in two folders, put back by the next run into the
// first while the other (or the folder above it) is swapped for a link to
// a like folder, the run stopped at each step of its own in turn. The
// other folder is reached through the one descriptor it was opened as,
// or, swapped before it was reached, not at all, and its lines are true:
// put back whole where it lies now, and said so, or left as the kill left
// it, with a line that it could not be reached. No line blames the disk or
// a file not put back, and the folder the link leads to is never touched.
TEST_F(SwappedFolderTest, ASetsOtherFolderIsPutBackWhereItWasOpened) {
  // The run's own folder, which no swap moves.
  const auto First = [this] { return (Scratch() / "round" / "first").string(); };
  const std::string state = (Scratch() / "state").string();
  const auto set = [&](const std::string& which) {
    return std::vector<std::pair<std::string, std::string>>{{First() + "/b.PRG", which + " b.PRG"},
                                                            {top_ + "/boards/b.PIK", which + " b.PIK"},
                                                            {top_ + "/boards/b.POS", which + " b.POS"}};
  };
  const auto holds = [](const std::string& folder, const std::string& which) {
    return ReadFile(folder + "/b.PIK") == which + " b.PIK" && ReadFile(folder + "/b.POS") == which + " b.POS";
  };
  int rounds = 0;
  for (const bool swap_top : {false, true}) {
    for (int kind = 0; kind < static_cast<int>(OutputStep::Count); ++kind) {
      const auto step = static_cast<OutputStep>(kind);
      for (int nth = 1; nth <= 20; ++nth) {
        SCOPED_TRACE(std::string(StepName(step)) + " " + std::to_string(nth) +
                     (swap_top ? ", the folder above swapped" : ", the other folder swapped"));
        MakeFolders(geteuid(), swap_top);
        if (HasFatalFailure()) return;
        const std::string first = First();
        std::filesystem::create_directories(first);
        std::filesystem::remove_all(state);
        std::filesystem::create_directories(state);
        for (const char* name : {"b.PIK", "b.POS"}) WriteFile(elsewhere_ + "/boards/" + name, "elsewhere");
        ASSERT_EQ(RunInChild(0, state, [&] { return WriteOutputs(set("earlier")); }).status, 0);
        ASSERT_TRUE(RunInChild(0, state, [&] {
                      FailOutputStep(OutputStep::FolderSync, 13, -SIGKILL);  // both folders renamed
                      return WriteOutputs(set("killed"));
                    }).killed);
        const std::string other = std::filesystem::canonical(top_ + "/boards").string();
        ASSERT_TRUE(holds(other, "killed"));
        const std::map<std::string, FileState> elsewhere_before = Contents(elsewhere_);
        bool swapped = false;
        const StoppedRun run = RunStoppedAt(
            step, nth, {{first + "/other.CSV", "other"}}, [&] { swapped = Swap(); }, false, 0, 0, true,
            [&] { setenv("XDG_STATE_HOME", state.c_str(), 1); });
        ASSERT_TRUE(run.ended);
        if (!run.met) break;
        ++rounds;
        ASSERT_TRUE(swapped);
        std::string words;
        for (const std::string& line : run.lines) words += line + "\n";
        EXPECT_TRUE(run.written) << words;
        EXPECT_EQ(Contents(elsewhere_), elsewhere_before) << words;
        EXPECT_EQ(words.find("could not"), std::string::npos) << words;
        EXPECT_EQ(ReadFile(first + "/b.PRG"), "earlier b.PRG") << words;
        EXPECT_EQ(HiddenEntries(first), std::vector<std::string>{}) << words;
        const std::string opened = Opened();
        const auto said = [&](const std::string& start) {
          return std::any_of(run.lines.begin(), run.lines.end(),
                             [&](const std::string& line) { return line.starts_with(start); });
        };
        const bool put_back = holds(opened, "earlier") && HiddenEntries(opened).empty() &&
                              said(kUndoneLine + other + ": ");
        const bool left = holds(opened, "killed") && !HiddenEntries(opened).empty() &&
                          said("the folder " + other + ", which the interrupted run in " + first +
                               " wrote into as well, cannot be reached (");
        EXPECT_TRUE(put_back || left) << "the other folder holds " << ReadFile(opened + "/b.PIK") << ", "
                                      << ReadFile(opened + "/b.POS") << "; " << words;
      }
    }
  }
  EXPECT_GE(rounds, 20);
}

// A user's run in a share whose folder another member renames away and
// replaces by a link to another folder of this user's own.
TEST_F(SwappedFolderTest, AUsersRunStaysInTheFolderItOpened) { EveryStep(geteuid()); }

// Root's run in a colleague's folder, which the colleague swaps for a link
// to a folder only root may enter.
TEST_F(SwappedFolderTest, RootsRunInAColleaguesFolderStaysThere) {
  SKIP_UNLESS_ROOT("the output folder and its files belong to another user");
  EveryStep(kColleague);
}

}  // namespace
