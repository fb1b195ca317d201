// Runs killed from outside (kill -9) at random moments inside their
// commit, in each way the commit keeps earlier texts, and runs killed while
// they put such a commit back: after the next run into the folder it holds
// one board's whole set, owners and modes as they were, nothing hidden
// beside it or in the state folder, and one line names what was put back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "needs_root.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

constexpr uid_t kOwner = 41001, kMember = 41002;  // each in a group of the same number
constexpr int kNew = -1;                          // an output new to the folder
constexpr int kSlowStep = 2000;                   // microseconds each commit step waits

struct Output {
  const char* name;
  int owner;  // kNew, or who owns the earlier file (0: whoever runs the tests)
  mode_t mode;
  bool second_link;  // a second name outside the folder, as a machine's share has
  size_t sizes[3];   // of the earlier, the killed and the next run's text
};

// A way the commit keeps what it replaces, set up as a user meets it.
struct Way {
  const char* what;
  bool vfat;  // named temporaries, earlier files copied aside
  uid_t user;  // who runs; 0: whoever runs the tests
  mode_t folder_bits;
  std::vector<Output> outputs;
  bool takes_no_file;  // the other names the next run writes are there already
};

// Earlier texts longer and shorter than the killed run's, so that a write
// in place cut short or not yet cut leaves either text's head on the
// other's tail.
const std::vector<Way>& Ways() {
  // The runner's own files, renamed over.
  const std::vector<Output> own = {{"board.PRG", 0, 0640, false, {40, 90, 55}},
                                   {"board.BOM", 0, 0644, false, {120, 30, 55}},
                                   {"board.PIK", 0, 0600, false, {64, 64, 55}},
                                   {"board.CSV", kNew, 0, false, {0, 70, 55}}};
  static const std::vector<Way> ways = {
      {"unnamed temporaries", false, 0, 0755, own, false},
      {"no links", true, 0, 0755, own, false},
      // A colleague's file and one with a second link, written in place,
      // beside the runner's own, renamed, in a sticky shared folder.
      {"in place",
       false,
       kMember,
       01777,
       {{"board.PRG", kOwner, 0666, false, {40, 90, 55}},
        {"board.BOM", kMember, 0664, true, {120, 30, 55}},
        {"board.PIK", kMember, 0644, false, {64, 64, 55}},
        {"board.CSV", kNew, 0, false, {0, 70, 55}}},
       false},
      // A folder the runner may write files in but add none to: every file
      // is written in place, its texts kept in the state folder.
      {"the state folder",
       false,
       kMember,
       0555,
       {{"board.PRG", kOwner, 0666, false, {40, 90, 55}},
        {"board.BOM", kMember, 0664, true, {120, 30, 55}},
        {"board.PIK", kOwner, 0666, false, {64, 64, 55}}},
       true},
  };
  return ways;
}

// The same ways, in folders a colleague may write as well: the runner
// not root, every file either may write, the new one made so (the runs'
// umask is 0). The colleague's run writes the runner's files in place, as
// it must.
const std::vector<Way>& SharedWays() {
  static const std::vector<Way> ways = [] {
    std::vector<Way> shared = Ways();
    for (Way& way : shared) {
      way.user = kMember;
      if (way.folder_bits == 0755) way.folder_bits = 0777;
      for (Output& output : way.outputs) {
        if (output.owner == 0) output.owner = kMember;
        if (output.owner != kNew) output.mode = 0666;
      }
    }
    return shared;
  }();
  return ways;
}

constexpr uid_t kColleague = 41003;

enum Text { kEarlier, kKilled, kNext };

// The board a colleague's run writes after the kill.
enum class ColleaguesBoard { Killed, Mixed, Another };
const char* const kBoardWords[] = {"then the killed board", "then a board keeping part of the killed one's edits",
                                   "then another board"};


std::string TextOf(Text which, const Output& output, int round) {
  static const char* const kinds[] = {"earlier", "killed run's", "next run's"};
  const std::string line = std::string(kinds[which]) + " " + output.name + " of round " + std::to_string(round) + ";";
  std::string text;
  while (text.size() < output.sizes[which]) text += line;
  text.resize(output.sizes[which] - 1);
  return text + "\n";
}

constexpr char kOther[] = "other.CSV";

// What the line of the next run must say.
enum class LineRule { None, One, AtMostOne };

// What is wrong with the next run's undone lines, given the files of the
// set that differed from the earlier set before it ran ("" when nothing).
std::string LineProblem(const std::vector<std::string>& lines, const std::string& folder, const Way& way,
                        const std::set<std::string>& changed, LineRule rule) {
  if (lines.size() > 1) return "more than one line: " + lines[0] + " | " + lines[1] + "; ";
  if (lines.empty()) return rule == LineRule::One ? "no line, though the kill left " + *changed.begin() + "; " : "";
  if (rule == LineRule::None) return "a line, though nothing was left to put back: " + lines[0] + "; ";
  const std::string head = std::string(kUndoneLine) + folder + ": ";
  if (lines[0].rfind(head, 0) != 0) return "a line naming another folder: " + lines[0] + "; ";
  std::set<std::string> named;
  const std::string rest = lines[0].substr(head.size()) + "; ";
  for (size_t from = 0, to; (to = rest.find("; ", from)) != std::string::npos; from = to + 2) {
    const std::string part = rest.substr(from, to - from);
    const bool put_back = part.rfind("put back ", 0) == 0, removed = part.rfind("removed ", 0) == 0;
    if (!put_back && !removed) return "a line saying more than what was put back: " + lines[0] + "; ";
    const std::string names = part.substr(put_back ? 9 : 8) + ", ";
    for (size_t at = 0, end; (end = names.find(", ", at)) != std::string::npos; at = end + 2) {
      const std::string name = names.substr(at, end - at);
      bool is_new = false;
      for (const Output& output : way.outputs) is_new = is_new || (name == output.name && output.owner == kNew);
      if (is_new != removed) return "a line with " + name + " under the wrong word: " + lines[0] + "; ";
      named.insert(name);
    }
  }
  if (named != changed) return "a line naming other files than those the kill left: " + lines[0] + "; ";
  return "";
}

int KillTarget();

class KillAnywhereTest : public BoardTest {
 protected:
  std::string Folder() { return (Scratch() / "out").string(); }
  std::string Share() { return (Scratch() / "share").string(); }
  std::string StateHome(const Way& way) { return StateHomeOf(way.user); }
  std::string StateHomeOf(uid_t user) { return (Scratch() / "states" / std::to_string(user)).string(); }
  std::string StateFolder(const Way& way) { return StateHome(way) + "/quorvantel"; }
  std::string PathOf(const Output& output) { return Folder() + "/" + output.name; }
  void KillInEachWay(bool colleagues);
  std::vector<std::pair<std::string, std::string>> ColleaguesSet(const Way& way, int round, ColleaguesBoard board,
                                                                 std::mt19937& rng);

  // Lays the earlier set of round `round` afresh; its state.
  std::map<std::string, FileState> Lay(const Way& way, int round) {
    std::filesystem::remove_all(Folder());
    std::filesystem::remove_all(Share());
    std::filesystem::remove_all(StateHome(way));
    std::filesystem::create_directories(Folder());
    std::filesystem::create_directories(Share());
    std::filesystem::create_directories(StateHome(way));
    if (way.user != 0) {
      EXPECT_EQ(chown(StateHome(way).c_str(), way.user, way.user), 0);
    }
    EXPECT_EQ(chmod(StateHome(way).c_str(), 0700), 0);
    for (const Output& output : way.outputs) {
      if (output.owner == kNew) continue;
      WriteFile(PathOf(output), TextOf(kEarlier, output, round));
      if (output.owner != 0) {
        EXPECT_EQ(chown(PathOf(output).c_str(), output.owner, output.owner), 0);
      }
      EXPECT_EQ(chmod(PathOf(output).c_str(), output.mode), 0);
      if (output.second_link) {
        EXPECT_EQ(link(PathOf(output).c_str(), (Share() + "/" + output.name).c_str()), 0);
      }
    }
    if (way.takes_no_file) {
      const std::string other = Folder() + "/" + kOther;
      WriteFile(other, "earlier other names");
      EXPECT_EQ(chown(other.c_str(), kOwner, kOwner), 0);
      EXPECT_EQ(chmod(other.c_str(), 0666), 0);
    }
    EXPECT_EQ(chmod(Folder().c_str(), way.folder_bits), 0);
    return VisibleFiles(Folder());
  }

  // A set's texts by name, as OddFilesProblems takes them; the earlier set
  // has no file new to the folder.
  std::map<std::string, std::string> Board(const Way& way, Text which, int round) {
    std::map<std::string, std::string> board;
    for (const Output& output : way.outputs)
      if (which != kEarlier || output.owner != kNew) board[output.name] = TextOf(which, output, round);
    return board;
  }

  std::vector<std::pair<std::string, std::string>> Set(const Way& way, Text which, int round) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const Output& output : way.outputs) files.push_back({PathOf(output), TextOf(which, output, round)});
    return files;
  }

  // The folder as it is once the set `which` took its names over `earlier`:
  // owners and modes kept, a new file the runner's with the mode it got.
  std::map<std::string, FileState> Holding(const Way& way, Text which, int round,
                                           const std::map<std::string, FileState>& earlier,
                                           const std::map<std::string, FileState>& found) {
    std::map<std::string, FileState> expected = earlier;
    for (const Output& output : way.outputs) {
      FileState& file = expected[output.name];
      file.text = TextOf(which, output, round);
      if (output.owner != kNew) continue;
      file.owner = way.user ? way.user : geteuid();
      file.group = way.user ? way.user : getegid();
      const auto there = found.find(output.name);
      file.mode = there == found.end() ? 0100644 : there->second.mode;
    }
    return expected;
  }

  // One round of a stress in the shared ways: false where a kill did not
  // land (the round is not counted), else with `trace` saying what was
  // done and `problems` what is wrong ("" when nothing).
  using SharedRound =
      std::function<bool(const Way& way, int round, int& window, std::string& trace, std::string& problems)>;

  // Plays rounds in each of the ways folders a colleague may write too,
  // a quarter of the kills in each; the rounds that counted.
  int PlaySharedRounds(int max_failures, const SharedRound& play) {
    const int target = KillTarget();
    int counted = 0, failures = 0;
    for (const Way& way : SharedWays()) {
      int window = CommitWindow(way, true);
      int way_kills = 0;
      for (int round = 1; way_kills < target / 4 && round <= 3 * target; ++round) {
        Lay(way, round);
        std::string trace, problems;
        if (!play(way, round, window, trace, problems)) continue;
        ++way_kills;
        if (problems.empty()) continue;
        ADD_FAILURE() << trace << ": " << problems;
        if (++failures == max_failures) return counted + way_kills;
      }
      EXPECT_EQ(way_kills, target / 4) << way.what << ": too few kills landed in the commit";
      counted += way_kills;
    }
    return counted;
  }

  // Gives `user` an empty state folder of its own.
  void FreshStateHome(uid_t user) {
    std::filesystem::remove_all(StateHomeOf(user));
    std::filesystem::create_directories(StateHomeOf(user));
    EXPECT_EQ(chown(StateHomeOf(user).c_str(), user, user), 0);
    EXPECT_EQ(chmod(StateHomeOf(user).c_str(), 0700), 0);
  }

  // Starts the colleague's run of `set`, which waits, slowed, in its commit
  // once the parent has been told.
  RunChild StartColleaguesCommit(const Way& way, const std::vector<std::pair<std::string, std::string>>& set) {
    RunChild child = StartRunChild(kColleague, StateHomeOf(kColleague), [&] {
      umask(0);
      ActAsVfat(way.vfat);
      return WriteOutputs(set, [] {
        SlowOutputSteps(kSlowStep);
        SayReady();
      });
    });
    EXPECT_TRUE(WaitReady(child)) << "the colleague's run stopped before its commit";
    return child;
  }

  // Changes the metadata of a random output of the folder, none of which
  // is a write: its mode set again, its owner set again, a second hard link
  // (a backup that links), a read's access time. What it did.
  std::string ChangeMetadata(const Way& way, std::mt19937& rng) {
    const Output& output = way.outputs[rng() % way.outputs.size()];
    const std::string path = PathOf(output);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::string("nothing, ") + output.name + " being absent";
    const timespec read_now[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    switch (rng() % 4) {
      case 0:
        EXPECT_EQ(chmod(path.c_str(), info.st_mode & 07777), 0);
        return std::string("chmod of ") + output.name;
      case 1:
        EXPECT_EQ(chown(path.c_str(), info.st_uid, info.st_gid), 0);
        return std::string("chown of ") + output.name;
      case 2:
        EXPECT_EQ(link(path.c_str(), (Share() + "/" + output.name + ".backup").c_str()), 0);
        return std::string("a backup's hard link to ") + output.name;
      default:
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), read_now, 0), 0);
        return std::string("a read of ") + output.name;
    }
  }

  // Starts a run that writes the killed set and waits, slowed, in its
  // commit once the parent has been told; `shared`: its new files are made
  // for a colleague to write too.
  RunChild StartKilledCommit(const Way& way, int round, bool shared = false) {
    RunChild child = StartRunChild(way.user, StateHome(way), [&] {
      if (shared) umask(0);
      ActAsVfat(way.vfat);
      return WriteOutputs(Set(way, kKilled, round), [] {
        SlowOutputSteps(kSlowStep);
        SayReady();
      });
    });
    EXPECT_TRUE(WaitReady(child)) << "the run stopped before its commit";
    return child;
  }

  // How long the slowed commit of `way` takes here, and a tenth more: a
  // kill at a random moment within it lands anywhere in the commit.
  int CommitWindow(const Way& way, bool shared) {
    Lay(way, 0);
    RunChild timed = StartKilledCommit(way, 0, shared);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FinishRunChild(timed).status, 0) << way.what;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() * 11 / 10);
  }

  // Starts a run that puts back what the killed commit left and then fails,
  // writing nothing of its own; slowed, and with `at_step`, killed at that
  // put-back step.
  RunChild StartStoppedRun(const Way& way, int at_step) {
    RunChild child = StartRunChild(way.user, StateHome(way), [&] {
      ActAsVfat(way.vfat);
      SlowOutputSteps(kSlowStep);
      if (at_step) FailOutputStep(OutputStep::PutBack, at_step, -SIGKILL);
      SayReady();
      std::vector<std::pair<std::string, std::string>> stopped = Set(way, kNext, 0);
      for (auto& [path, text] : stopped) text = "a run that fails";
      return WriteOutputs(stopped, EndRunWithoutOutputs);
    });
    EXPECT_TRUE(WaitReady(child));
    return child;
  }

  // What is wrong after the next run, which wrote the same names or other
  // names over `before`, what the kills left of the `earlier` set ("" when
  // nothing).
  std::string NextRunProblems(const Way& way, int round, const std::map<std::string, FileState>& earlier,
                              const std::map<std::string, FileState>& before, bool same_names, const RunEnd& next) {
    // What the next run had to put back.
    std::set<std::string> changed;
    bool all_killed_set = true;
    for (const Output& output : way.outputs) {
      const auto now = before.find(output.name);
      const bool there = now != before.end();
      if (there != (output.owner != kNew) || (there && now->second.text != earlier.at(output.name).text))
        changed.insert(output.name);
      all_killed_set = all_killed_set && there && now->second.text == TextOf(kKilled, output, round);
    }
    std::string problems;
    if (next.status != 0) problems += "the next run failed; ";
    std::map<std::string, FileState> found = VisibleFiles(Folder());
    // The other names: there before where the folder takes no file.
    const auto other = found.find(kOther);
    const char* other_text = !same_names ? "other names" : way.takes_no_file ? "earlier other names" : nullptr;
    if ((other != found.end()) != (other_text != nullptr)) {
      problems += std::string(kOther) + (other_text ? " is missing; " : " is there; ");
    } else if (other_text) {
      if (other->second.text != other_text) problems += std::string(kOther) + " holds " + other->second.text + "; ";
      if (way.takes_no_file && (other->second.owner != kOwner || (other->second.mode & 07777) != 0666))
        problems += std::string(kOther) + " lost its owner or mode; ";
      found.erase(other);
    }
    std::map<std::string, FileState> set_before = earlier;
    set_before.erase(kOther);
    LineRule rule = changed.empty() ? LineRule::None : LineRule::One;
    if (same_names) {
      problems += FolderDifference(Holding(way, kNext, round, set_before, found), found);
      if (all_killed_set) rule = LineRule::AtMostOne;  // a commit that ended, or one put back
    } else if (FolderDifference(Holding(way, kKilled, round, set_before, found), found).empty()) {
      rule = LineRule::None;  // the commit had ended
    } else {
      problems += FolderDifference(set_before, found);
    }
    problems += LineProblem(next.undone, Folder(), way, changed, rule);
    for (const Output& output : way.outputs)
      if (output.second_link && ReadFile(Share() + "/" + output.name) != ReadFile(PathOf(output)))
        problems += std::string("the second link of ") + output.name + " holds another text; ";
    for (const std::string& name : HiddenEntries(Folder())) problems += "left " + name + " in the folder; ";
    for (const std::string& name : HiddenEntries(StateFolder(way), true))
      problems += "left " + name + " in the state folder; ";
    return problems;
  }
};

// Kills `child` after `delay` microseconds; whether the kill found it still
// running.
bool KillAfter(RunChild& child, int delay) {
  usleep(static_cast<useconds_t>(delay));
  kill(child.pid, SIGKILL);
  return FinishRunChild(child).killed;
}

// Kills `child` after `delay` within a commit that takes about `window`. A
// kill that comes after the run ended narrows the window to what the run
// took then, so a machine busier while the window was measured still lands
// its kills inside commits.
bool KillInWindow(RunChild& child, int delay, int& window) {
  if (KillAfter(child, delay)) return true;
  window = std::max(delay * 9 / 10, 1);
  return false;
}

// The seed of the random kills: QUORVANTEL_KILL_SEED, which repeats the
// kills of a failed run, else a random one.
unsigned KillSeed() {
  const char* set = std::getenv("QUORVANTEL_KILL_SEED");
  return set ? static_cast<unsigned>(std::strtoul(set, nullptr, 10)) : std::random_device()();
}

// The number of kills the stress makes: QUORVANTEL_KILL_ROUNDS, else 60,
// which the suite runs in well under a minute under the sanitizers;
// bench/kill_stress.sh makes 200.
int KillTarget() {
  const char* set = std::getenv("QUORVANTEL_KILL_ROUNDS");
  const int rounds = set ? std::atoi(set) : 0;
  return rounds > 0 ? rounds : 60;
}

// A run of four files killed at a random moment of its commit, in each of
// the four ways the commit keeps what it replaces (a quarter of the kills
// each); after some of the kills the metadata of one of its files is
// changed (no write), and after some a run that puts the commit back is
// killed too, at a random moment or at one of its put-back steps. The next run
// writes other names or the same names: the folder then holds the earlier,
// the killed or the next run's whole set, byte for byte, with every owner
// and mode as it was and the second link of a file written in place on the
// same text; nothing hidden stays in the folder or the state folder; and
// exactly one line names what the next run put back, where the kill had
// left anything to put back. Here the ways a colleague's run meets with
// `colleagues`, else those of the runner's own files.
void KillAnywhereTest::KillInEachWay(bool colleagues) {
  const unsigned seed = KillSeed();
  SCOPED_TRACE("QUORVANTEL_KILL_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  const int target = KillTarget();
  int kills = 0, put_back_kills = 0, metadata_changes = 0, failures = 0;
  for (const Way& way : Ways()) {
    if ((way.user != 0) != colleagues) continue;
    int window = CommitWindow(way, false);
    const int put_back_window = kSlowStep * 3 * static_cast<int>(way.outputs.size());
    int way_kills = 0;
    for (int round = 1; way_kills < target / 4 && round <= target; ++round) {
      const std::map<std::string, FileState> earlier = Lay(way, round);
      RunChild killed = StartKilledCommit(way, round);
      const int delay = std::uniform_int_distribution<int>(0, window)(rng);
      std::string trace = std::string(way.what) + ", round " + std::to_string(round) + ", killed after " +
                          std::to_string(delay) + " us";
      way_kills += KillInWindow(killed, delay, window);
      if (rng() % 2) {
        trace += ", then " + ChangeMetadata(way, rng);
        ++metadata_changes;
      }
      if (rng() % 2) {
        const bool at_step = rng() % 2;
        RunChild stopped = StartStoppedRun(way, at_step ? static_cast<int>(rng() % 3) + 1 : 0);
        const int put_back_delay = std::uniform_int_distribution<int>(0, put_back_window)(rng);
        const bool landed = at_step ? FinishRunChild(stopped).killed : KillAfter(stopped, put_back_delay);
        put_back_kills += landed;
        if (landed)
          trace += at_step ? ", the put-back killed at a step" : ", the put-back killed after " +
                                                                    std::to_string(put_back_delay) + " us";
      }
      const std::map<std::string, FileState> before = VisibleFiles(Folder());
      const bool same_names = rng() % 2;
      trace += same_names ? ", then the same names" : ", then other names";
      const RunEnd next = RunInChild(way.user, StateHome(way), [&] {
        ActAsVfat(way.vfat);
        if (same_names) return WriteOutputs(Set(way, kNext, round));
        return WriteOutputs({{Folder() + "/" + kOther, "other names"}});
      });
      const std::string problems = NextRunProblems(way, round, earlier, before, same_names, next);
      if (!problems.empty()) {
        ADD_FAILURE() << trace << ": " << problems;
        if (++failures == 5) return;
      }
    }
    EXPECT_EQ(way_kills, target / 4) << way.what << ": too few kills landed in the commit";
    kills += way_kills;
  }
  std::cout << "[   info   ] " << kills << " kills in commits, " << metadata_changes << " followed by a change of a "
            << "file's metadata, " << put_back_kills << " in put-backs, seed " << seed << "\n";
}

// Unnamed temporaries, and no links (earlier files copied aside).
TEST_F(KillAnywhereTest, ARunKilledAtRandomInItsCommitLeavesOneWholeSet) { KillInEachWay(false); }

// A colleague's files written in place in a sticky folder, and a folder
// that takes no file, whose texts are kept in the state folder.
TEST_F(KillAnywhereTest, AColleaguesRunKilledAtRandomInItsCommitLeavesOneWholeSet) {
  SKIP_UNLESS_ROOT("acts as two users");
  KillInEachWay(true);
}

// The colleague's set: the killed run's board, another, or one that keeps
// a random part of the killed run's edits. Placement programs are
// fixed-width, so such a board is a byte mix of the earlier and the killed
// text: each byte of one of them, at the length of one of them.
std::vector<std::pair<std::string, std::string>> KillAnywhereTest::ColleaguesSet(const Way& way, int round,
                                                                                 ColleaguesBoard board,
                                                                                 std::mt19937& rng) {
  std::vector<std::pair<std::string, std::string>> set = Set(way, board == ColleaguesBoard::Another ? kNext : kKilled,
                                                             round);
  if (board != ColleaguesBoard::Mixed) return set;
  for (size_t i = 0; i < set.size(); ++i) {
    const Output& output = way.outputs[i];
    if (output.owner == kNew) continue;
    const std::string earlier = TextOf(kEarlier, output, round), killed = TextOf(kKilled, output, round);
    std::string mixed = rng() % 2 ? earlier : killed;
    for (size_t at = 0; at < mixed.size(); ++at)
      if (rng() % 2 && at < earlier.size() && at < killed.size()) mixed[at] = (rng() % 2 ? earlier : killed)[at];
    set[i].second = mixed;
  }
  return set;
}

// The files of a folder but the earlier texts given visible names.
std::map<std::string, FileState> WithoutEarlierTexts(std::map<std::string, FileState> files) {
  std::erase_if(files, [](const auto& file) { return file.first.find(".earlier") != std::string::npos; });
  return files;
}

// A run of four files killed at a random moment of its commit, in each of
// the four ways in folders a colleague may write too; then the colleague
// makes a complete run of the same board, of another, or of one that keeps
// a random part of the killed run's edits, and then the first user runs
// again. The colleague's set stays whole every time, owners and modes as
// they were, the first user's line (if any) says only that files were
// left as they are (written again after the kill, or by a run that cannot
// be told, their earlier texts given visible names), and nothing else of
// the first user's is left hidden in the folder or its state folder.
TEST_F(KillAnywhereTest, AColleaguesRunAfterARandomKillIsNeverUndone) {
  SKIP_UNLESS_ROOT("acts as two users");
  const unsigned seed = KillSeed();
  SCOPED_TRACE("QUORVANTEL_KILL_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  const int target = KillTarget();
  int kills = 0, failures = 0;
  for (const Way& way : SharedWays()) {
    int window = CommitWindow(way, true);
    int way_kills = 0;
    for (int round = 1; way_kills < target / 4 && round <= target; ++round) {
      Lay(way, round);
      FreshStateHome(kColleague);
      RunChild killed = StartKilledCommit(way, round, true);
      const int delay = std::uniform_int_distribution<int>(0, window)(rng);
      way_kills += KillInWindow(killed, delay, window);
      const ColleaguesBoard board = static_cast<ColleaguesBoard>(rng() % 3);
      const std::vector<std::pair<std::string, std::string>> colleagues_set = ColleaguesSet(way, round, board, rng);
      const std::string trace = std::string(way.what) + ", round " + std::to_string(round) + ", killed after " +
                                std::to_string(delay) + " us, " + kBoardWords[static_cast<int>(board)];
      const RunEnd colleague = RunInChild(kColleague, StateHomeOf(kColleague), [&] {
        ActAsVfat(way.vfat);
        return WriteOutputs(colleagues_set);
      });
      const std::map<std::string, FileState> written = VisibleFiles(Folder());
      std::string problems = colleague.status == 0 ? "" : "the colleague's run failed; ";
      for (const auto& [path, text] : colleagues_set) {
        const auto there = written.find(std::filesystem::path(path).filename().string());
        if (there == written.end() || there->second.text != text)
          problems += "the colleague's run left " + path + " without its text; ";
      }
      const RunEnd next = RunInChild(way.user, StateHome(way), [&] {
        ActAsVfat(way.vfat);
        WriteOutputs(Set(way, kNext, round), EndRunWithoutOutputs);
        return true;
      });
      if (next.status != 0) problems += "the first user's next run did not end as it should; ";
      problems += FolderDifference(written, WithoutEarlierTexts(VisibleFiles(Folder())));
      for (const std::string& line : next.undone)
        if (!OnlyLeftAsItIs(line, Folder())) problems += "the line [" + line + "]; ";
      for (const Output& output : way.outputs)
        if (output.second_link && ReadFile(Share() + "/" + output.name) != ReadFile(PathOf(output)))
          problems += std::string("the second link of ") + output.name + " holds another text; ";
      for (const std::string& name : HiddenEntries(Folder()))
        if (name.find(".qvjournal-" + std::to_string(way.user)) == 0 || name.find(".qvtmp-") == 0)
          problems += "left " + name + " in the folder; ";
      for (const std::string& name : HiddenEntries(StateFolder(way), true))
        if (!name.ends_with(".earlier")) problems += "left " + name + " in the state folder; ";
      if (!problems.empty()) {
        ADD_FAILURE() << trace << ": " << problems;
        if (++failures == 5) return;
      }
    }
    EXPECT_EQ(way_kills, target / 4) << way.what << ": too few kills landed in the commit";
    kills += way_kills;
  }
  std::cout << "[   info   ] " << kills << " kills, each followed by a colleague's run, seed " << seed << "\n";
}

// A colleague's run killed at a random moment of its commit and never run
// again there (its record stays live, beside the outputs or in its state
// folder); then the runner's complete run of another board, and a run of
// the runner's killed at a random moment of its commit, and its next run.
// Whatever the colleague's run left, the folder then holds one whole set:
// the complete run's, or the killed run's where its commit had ended.
TEST_F(KillAnywhereTest, ARunKilledBesideAColleaguesUnsettledRunIsPutBackWhole) {
  SKIP_UNLESS_ROOT("acts as two users");
  const unsigned seed = KillSeed();
  SCOPED_TRACE("QUORVANTEL_KILL_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  const int kills = PlaySharedRounds(5, [&](const Way& way, int round, int& window, std::string& trace,
                                           std::string& problems) {
    FreshStateHome(kColleague);
    RunChild colleague = StartColleaguesCommit(way, Set(way, kKilled, round + 1000));
    const int colleague_delay = std::uniform_int_distribution<int>(0, window)(rng);
    if (!KillAfter(colleague, colleague_delay)) return false;
    const RunEnd complete = RunInChild(way.user, StateHome(way), [&] {
      umask(0);
      ActAsVfat(way.vfat);
      return WriteOutputs(Set(way, kNext, round));
    });
    RunChild killed = StartKilledCommit(way, round, true);
    const int delay = std::uniform_int_distribution<int>(0, window)(rng);
    if (!KillInWindow(killed, delay, window)) return false;
    trace = std::string(way.what) + ", round " + std::to_string(round) + ", the colleague's run killed after " +
            std::to_string(colleague_delay) + " us, the runner's after " + std::to_string(delay) + " us";
    const RunEnd next = RunInChild(way.user, StateHome(way), [&] {
      ActAsVfat(way.vfat);
      WriteOutputs(Set(way, kNext, round + 2000), EndRunWithoutOutputs);
      return true;
    });
    if (complete.status != 0) problems += "the complete run failed; ";
    if (next.status != 0) problems += "the next run did not end as it should; ";
    const std::map<std::string, FileState> files = VisibleFiles(Folder());
    bool whole = false;
    for (const Text which : {kNext, kKilled}) {
      bool all = true;
      for (const Output& output : way.outputs) {
        const auto there = files.find(output.name);
        all = all && there != files.end() && there->second.text == TextOf(which, output, round);
      }
      whole = whole || all;
    }
    if (whole) return true;
    problems += "no whole set: ";
    for (const Output& output : way.outputs) {
      const auto there = files.find(output.name);
      problems += std::string(output.name) + " [" + (there == files.end() ? "gone" : there->second.text) + "] ";
    }
    for (const std::string& line : next.undone) problems += "[" + line + "] ";
    return true;
  });
  std::cout << "[   info   ] " << kills << " kills beside a colleague's unsettled run, seed " << seed << "\n";
}

// A file written in place whose earlier text is the shorter, its commit
// killed once the new text was written, and the run putting it back killed
// between writing the earlier text and cutting the file to it (or the file
// left so by hand): the file holds the earlier text's head on the new
// text's tail, and the next run puts it back whole, with one line.
TEST_F(KillAnywhereTest, APutBackKilledBeforeItsCutIsPutBackWhole) {
  const std::string earlier = "earlier BOM: 3 parts\n",
                    written = "new BOM: 62 parts, C1 C2 C3 ... U60 U61 U62, all of them placed\n";
  for (const bool by_hand : {false, true}) {
    SCOPED_TRACE(by_hand ? "torn so by hand" : "killed at the put-back's cut");
    const std::string folder = Folder(), file = folder + "/board.BOM";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteFile(file, earlier);
    ASSERT_EQ(setxattr(file.c_str(), "user.machine", "line 2", 6, 0), 0);  // written in place
    EXPECT_TRUE(RunInChild(0, "", [&] {
                  FailOutputStep(OutputStep::Truncate, 1, -SIGKILL);
                  return WriteOutputs({{file, written}});
                }).killed);
    EXPECT_EQ(ReadFile(file), written);
    const std::string torn = earlier + written.substr(earlier.size());
    if (by_hand) {
      WriteFile(file, torn);
    } else {
      const RunEnd put_back = RunInChild(0, "", [&] {
        FailOutputStep(OutputStep::PutBackTruncate, 1, -SIGKILL);
        return WriteOutputs({{folder + "/" + kOther, "a run killed in its put-back"}});
      });
      if (!put_back.killed) {
        ADD_FAILURE() << "the put-back was not killed before its cut";
        continue;
      }
    }
    EXPECT_EQ(ReadFile(file), torn);
    const RunEnd next = RunInChild(0, "", [&] { return WriteOutputs({{folder + "/" + kOther, "other names"}}); });
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(ReadFile(file), earlier);
    EXPECT_EQ(next.undone, std::vector<std::string>{std::string(kUndoneLine) + folder + ": put back board.BOM"});
    EXPECT_TRUE(HiddenEntries(folder).empty()) << HiddenEntries(folder).front();
  }
}


// Which of the round's boards a file holds: 'A' the earlier, 'B' the first
// user's killed run, 'C' the colleague's killed run, '-' none (a new file
// absent), '?' anything else (a torn write, a mix).
char BoardOf(const Output& output, int round, const std::map<std::string, FileState>& files) {
  const auto there = files.find(output.name);
  if (there == files.end()) return output.owner == kNew ? 'A' : '-';
  const std::string& text = there->second.text;
  if (output.owner != kNew && text == TextOf(kEarlier, output, round)) return 'A';
  if (text == TextOf(kKilled, output, round)) return 'B';
  if (text == TextOf(kNext, output, round)) return 'C';
  return '?';
}

// Two users' runs, each killed at a random moment of its commit one after
// the other (the first writing the killed board, the colleague another),
// in each way; then each user's next run, in a random order, settles what
// its own commit left and writes nothing else. Neither commit knows what
// the other left: the set is then one board's whole, or each file that
// holds another text than its earlier one (a cut file among them) is named
// by a line of one of those runs, its earlier text given a visible name.
TEST_F(KillAnywhereTest, TwoUsersKilledInTurnLeaveOneWholeSetOrNameTheOddFiles) {
  SKIP_UNLESS_ROOT("acts as two users");
  const unsigned seed = KillSeed();
  SCOPED_TRACE("QUORVANTEL_KILL_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  const int both = PlaySharedRounds(10, [&](const Way& way, int round, int& window, std::string& trace,
                                           std::string& problems) {
    for (const uid_t user : {way.user, kColleague}) FreshStateHome(user);
    RunChild first = StartKilledCommit(way, round, true);
    const int delay = std::uniform_int_distribution<int>(0, window)(rng);
    if (!KillInWindow(first, delay, window)) return false;
    RunChild second = StartColleaguesCommit(way, Set(way, kNext, round));
    const int second_delay = std::uniform_int_distribution<int>(0, window)(rng);
    if (!KillAfter(second, second_delay)) return false;
    const bool colleague_first = rng() % 2;
    trace = std::string(way.what) + ", round " + std::to_string(round) + ", killed after " + std::to_string(delay) +
            " and " + std::to_string(second_delay) + " us, then " +
            (colleague_first ? "the colleague" : "the first user") + " first";
    std::vector<std::string> lines;
    for (const bool colleague : {colleague_first, !colleague_first}) {
      const uid_t user = colleague ? kColleague : way.user;
      const RunEnd next = RunInChild(user, StateHomeOf(user), [&] {
        ActAsVfat(way.vfat);
        WriteOutputs(Set(way, kNext, round), EndRunWithoutOutputs);
        return true;
      });
      if (next.status != 0) problems += "a next run did not end as it should; ";
      for (const std::string& line : next.undone) lines.push_back(line);
    }
    const std::map<std::string, FileState> files = VisibleFiles(Folder());
    std::string boards;
    for (const Output& output : way.outputs) boards += BoardOf(output, round, files);
    trace += ", leaving " + boards;
    problems += OddFilesProblems(Folder(), {StateHomeOf(way.user), StateHomeOf(kColleague)},
                                 {Board(way, kEarlier, round), Board(way, kKilled, round), Board(way, kNext, round)},
                                 lines);
    return true;
  });
  std::cout << "[   info   ] " << both << " rounds of two kills in turn, seed " << seed << "\n";
}

}  // namespace
