// A commit killed midway, then its files written again by someone else
// before this user's next run: a colleague's complete run of the same
// board, another program, a person. Whatever they wrote stays, even the
// very text the killed commit wrote and at the times it wrote it; the
// next run says the files were written again after the kill, never that
// it put them back, and leaves nothing hidden.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/commit/file_text.h"
#include "model/commit/record.h"
#include "model/commit/state_folder.h"
#include "model/name_list.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "as_user.h"
#include "needs_root.h"
#include "output_runs.h"
#include "run_program.h"
#include "stepped_wait_clock.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kRunner = 41021, kColleague = 41022, kFolderOwner = 41023;  // each in a group of the same number
const std::vector<std::string> kNames = {"b.PRG", "b.BOM", "b.PIK"};

// How a set can be laid and killed.
struct Kill {
  const char* what;
  OutputStep step;
  int nth;
};

// The kill points of a commit of the three files: renamed, before any
// rename and between them; written in place, before a write, between a
// write and its cut, and between a write and its line in the record.
const Kill kRenamedKills[] = {{"before any rename", OutputStep::Place, 1},
                              {"after one rename", OutputStep::Place, 2},
                              {"after two renames", OutputStep::Place, 3}};
const Kill kInPlaceKills[] = {{"before the second write", OutputStep::Commit, 2},
                              {"between the second write and its cut", OutputStep::Truncate, 2},
                              {"between the second write and its line", OutputStep::Sync, 2},
                              {"between the third write and its line", OutputStep::Sync, 3}};

// The kill points of a set in two folders once its end is marked.
const Kill kEndKills[] = {{"once the set's end is marked", OutputStep::FolderSync, 14},
                          {"once the first folder's record ended", OutputStep::Ended, 1},
                          {"once both folders' records ended", OutputStep::Ended, 2}};

// The kill points of the one way or the other.
std::vector<Kill> KillsOf(bool in_place) {
  return in_place ? std::vector<Kill>(std::begin(kInPlaceKills), std::end(kInPlaceKills))
                  : std::vector<Kill>(std::begin(kRenamedKills), std::end(kRenamedKills));
}

std::string Text(const std::string& which, const std::string& name) { return which + " " + name + " of board b\n"; }

// What is wrong with the lines of the run after the kill: at most one,
// saying only that files were written again, or, of the file whose write
// was under way at the kill, that no run can tell who wrote it last.
std::string LineProblems(const std::vector<std::string>& lines, const std::string& folder) {
  std::string problems;
  if (lines.size() > 1) problems += "more than one line; ";
  for (const std::string& line : lines) {
    if (!OnlyLeftAsItIs(line, folder)) problems += "the line [" + line + "]; ";
    if (UnsureNames(line).size() > 1) problems += "more than one file under way [" + line + "]; ";
  }
  return problems;
}

// `files` but the earlier texts that `lines` say are kept beside files
// left as they are, each checked to hold the earlier text of its file.
std::map<std::string, FileState> WithoutNamedEarlierTexts(std::map<std::string, FileState> files,
                                                          const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    for (const auto& [name, path] : EarlierCopies(line)) {
      const std::string kept = std::filesystem::path(path).filename().string();
      const auto there = files.find(kept);
      if (there == files.end()) continue;
      EXPECT_EQ(there->second.text, Text("earlier", name)) << path;
      files.erase(there);
    }
  return files;
}

// The entries of a state folder but the earlier texts kept there under
// their visible names, as `lines` name them.
std::vector<std::string> WithoutNamedEarlierTexts(std::vector<std::string> entries,
                                                  const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    for (const auto& [name, path] : EarlierCopies(line))
      std::erase(entries, std::filesystem::path(path).filename().string());
  return entries;
}

// What is wrong with the earlier texts of the files `lines` say were left
// as they are: each but those in `overwritten` (whose earlier file the
// later writer itself wrote into) holds another text than its earlier one,
// whose only copy is then the file the line names.
std::string EarlierTextProblems(const std::vector<std::string>& lines, const std::vector<std::string>& overwritten) {
  std::map<std::string, std::string> named;
  for (const std::string& line : lines)
    for (const auto& [name, path] : EarlierCopies(line)) named[name] = path;
  std::string problems;
  for (const std::string& name : kNames) {
    if (std::find(overwritten.begin(), overwritten.end(), name) != overwritten.end()) continue;
    const auto there = named.find(name);
    if (there == named.end()) problems += name + "'s earlier text is named nowhere; ";
    else if (ReadFile(there->second) != Text("earlier", name))
      problems += there->second + " holds [" + ReadFile(there->second) + "], not " + name + "'s earlier text; ";
  }
  return problems;
}

// A line's words, split at each space: a line that ends in one gives an
// empty last word, so that joining them again gives the line back.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  for (size_t from = 0, to = 0; to != std::string::npos; from = to + 1) {
    to = line.find(' ', from);
    words.push_back(line.substr(from, to - from));
  }
  return words;
}

// Writes the record at `path` again as the program's earlier version wrote
// it: head "record 3", and each stamp's third number the change time of the
// file its line is about (of the record, for a file not there) where this
// version writes the size; an empty stamp (a new file's) stays empty.
void RewriteAsEarlierVersionsRecord(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  const auto change_time = [&](const std::string& name) {
    struct stat info {};
    if (stat((folder + "/" + name).c_str(), &info) != 0) stat(path.c_str(), &info);
    return std::to_string(static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec);
  };
  std::istringstream in(ReadFile(path));
  std::string line;
  ASSERT_TRUE(std::getline(in, line) && line == "quorvantel commit record 4") << line;
  std::string text = "quorvantel commit record 3\n";
  std::vector<std::string> names;  // by entry
  while (std::getline(in, line)) {
    std::vector<std::string> words = Words(line);
    // Where each stamp starts: in a file's entry, its two follow the kind,
    // four names ("length:name") and five numbers; in a line saying a file
    // was written or put back, the kind and the entry's index.
    std::vector<size_t> stamps;
    std::string about;
    if (words[0] == "R" || words[0] == "P" || words[0] == "S") {
      names.push_back(about = words[1].substr(words[1].find(':') + 1));
      stamps = {10, 13};
    } else if (words[0] == "W" || words[0] == "U") {
      about = names.at(std::stoul(words[1]));
      stamps = {2};
    }
    for (const size_t at : stamps)
      if (words[at] != "0") words[at + 2] = change_time(about);
    for (size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + words[i];
    text += "\n";
  }
  WriteFile(path, text);
}

// How a folder of a set, or the state folder, is kept from being looked in.
enum class Blind { kOwnFolder, kGroupFolder, kRecordInState, kStateFolderShut, kMarkShut };

class LaterRunTest : public BoardTest {
 protected:
  std::string Folder() { return (Scratch() / "out").string(); }
  std::string StateHome(uid_t user) { return (Scratch() / ("state-" + std::to_string(user))).string(); }
  std::string PathOf(const std::string& name) { return Folder() + "/" + name; }
  std::vector<std::pair<std::string, std::string>> Set(const std::string& which) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : kNames) files.push_back({PathOf(name), Text(which, name)});
    return files;
  }
  // The earlier set in a folder of its own, this user's files; `in_place`,
  // each with an attribute of its own, so that a commit writes it in place.
  void LayEarlierSet(bool in_place) {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    MakeStateHome(0);
    for (const auto& [path, text] : Set("earlier")) {
      WriteFile(path, text);
      if (in_place) {
        ASSERT_EQ(setxattr(path.c_str(), "user.machine", "line 2", 6, 0), 0);
      }
    }
  }
  void MakeStateHome(uid_t user) {
    fs::remove_all(StateHome(user));
    fs::create_directories(StateHome(user));
    if (user != 0) {
      ASSERT_EQ(chown(StateHome(user).c_str(), user, user), 0);
    }
    ASSERT_EQ(chmod(StateHome(user).c_str(), 0700), 0);
  }
  // Runs the killed commit of the set "killed" as `user`.
  void KillCommit(uid_t user, const Kill& kill) {
    const RunEnd killed = RunInChild(user, StateHome(user), [&] {
      umask(0);
      FailOutputStep(kill.step, kill.nth, -SIGKILL);
      return WriteOutputs(Set("killed"));
    });
    ASSERT_TRUE(killed.killed) << "the commit was not killed";
  }
  // The modification times the kill left.
  std::map<std::string, timespec> TimesNow() {
    std::map<std::string, timespec> times;
    for (const std::string& name : kNames) {
      struct stat info {};
      if (stat(PathOf(name).c_str(), &info) == 0) times[name] = info.st_mtim;
    }
    return times;
  }
  void SetTimes(const std::map<std::string, timespec>& times) {
    for (const auto& [name, time] : times) {
      const timespec both[2] = {time, time};
      ASSERT_EQ(utimensat(AT_FDCWD, PathOf(name).c_str(), both, 0), 0) << name;
    }
  }
  // A run of `user` into `folder` that puts back what its killed commit
  // left and then fails, writing nothing of its own.
  RunEnd SettlingRun(uid_t user, const std::string& folder = {}) {
    return RunInChild(user, StateHome(user), [&] {
      std::vector<std::pair<std::string, std::string>> failing = Set("failing");
      if (!folder.empty())
        for (auto& [path, text] : failing) path = folder + path.substr(Folder().size());
      WriteOutputs(failing, EndRunWithoutOutputs);
      return true;
    });
  }
  // One set of b.PRG here and b.PIK in `share`, as `which` run wrote it.
  std::vector<std::pair<std::string, std::string>> SetInTwo(const std::string& share, const std::string& which) {
    return {{PathOf("b.PRG"), Text(which, "b.PRG")}, {share + "/b.PIK", Text(which, "b.PIK")}};
  }
  // That set written whole as "earlier", then as "killed" by a commit
  // killed once both folders' files were renamed.
  void KillSetInTwo(const std::string& share) {
    fs::create_directories(Folder());
    fs::create_directories(share);
    MakeStateHome(0);
    ASSERT_EQ(RunInChild(0, StateHome(0), [&] { return WriteOutputs(SetInTwo(share, "earlier")); }).status, 0);
    ASSERT_TRUE(RunInChild(0, StateHome(0), [&] {
                  FailOutputStep(OutputStep::FolderSync, 13, -SIGKILL);  // both folders renamed
                  return WriteOutputs(SetInTwo(share, "killed"));
                }).killed);
    ASSERT_EQ(ReadFile(share + "/b.PIK"), Text("killed", "b.PIK"));
  }
  // SetInTwo's earlier set laid by hand, `runner`'s own (0: this user's),
  // the share's file with an attribute of its own, so written in place.
  void LaySetInTwoWithTheSharesFileInPlace(uid_t runner, const std::string& share) {
    fs::create_directories(Folder());
    fs::create_directories(share);
    MakeStateHome(runner);
    for (const auto& [path, text] : SetInTwo(share, "earlier")) WriteFile(path, text);
    ASSERT_EQ(setxattr((share + "/b.PIK").c_str(), "user.machine", "line 2", 6, 0), 0);
    if (runner != 0)
      for (const std::string& path : {Folder(), share, PathOf("b.PRG"), share + "/b.PIK"}) {
        ASSERT_EQ(chown(path.c_str(), runner, runner), 0);
      }
  }
  // SetInTwo's set as `user` writes it, killed once the share's file,
  // written in place, is written and not yet said in its record.
  void KillSetInTwoWithTheSharesFileUnsaid(uid_t user, const std::string& share) {
    ASSERT_TRUE(RunInChild(user, StateHome(user), [&] {
                  FailOutputStep(OutputStep::Sync, 2, -SIGKILL);
                  return WriteOutputs(SetInTwo(share, "killed"));
                }).killed);
    ASSERT_EQ(ReadFile(PathOf("b.PRG")), Text("killed", "b.PRG"));
    ASSERT_EQ(ReadFile(share + "/b.PIK"), Text("killed", "b.PIK"));
  }
  // The next run into `folder`, a folder of SetInTwo's set left as the kill
  // left it, puts it back: the earlier set is whole across both folders,
  // and nothing is left hidden in either or in the state folder.
  void NextRunPutsBackTheSet(const std::string& share, const std::string& folder) {
    RunInChild(0, StateHome(0), [&] {
      WriteOutputs({{folder + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      return true;
    });
    EXPECT_EQ(ReadFile(PathOf("b.PRG")), Text("earlier", "b.PRG"));
    EXPECT_EQ(ReadFile(share + "/b.PIK"), Text("earlier", "b.PIK"));
    for (const std::string& in : {Folder(), share}) EXPECT_EQ(HiddenEntries(in), std::vector<std::string>{}) << in;
    EXPECT_EQ(HiddenEntries(StateHome(0) + "/quorvantel", true), std::vector<std::string>{});
  }
  // A run of `user` into `folder` that settles it and writes nothing; its
  // status says whether no line of it said that something was put back.
  RunEnd SettleSayingNoPutBack(uid_t user, const std::string& folder) {
    return RunInChild(user, StateHome(user), [&] {
      WriteOutputs({{folder + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      const std::vector<std::string> lines = Form1->Memo1->Lines.Items();
      return std::none_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("put back") != std::string::npos; });
    });
  }
  void ExpectSetStaysAsMarked(const std::vector<std::pair<Blind, const char*>>& ways, bool live = false);
  std::map<std::string, FileState> EarlierSet(uid_t owner, gid_t group) {
    std::map<std::string, FileState> set;
    for (const auto& [path, text] : Set("earlier")) set[fs::path(path).filename().string()] = {text, owner, group, 0100666};
    return set;
  }
};

// Another program of this user's (or a person) writes the killed run's very
// text over each file, by rename or in place, also with the times the kill
// left them (by rename: a rewrite in place of the same size with the
// modification time set back is what no stamp tells): the next run leaves
// it, and says so.
TEST_F(LaterRunTest, TheSameTextWrittenAgainAfterAKillIsLeftAsItIs) {
  for (const bool in_place : {false, true}) {
    for (const Kill& kill : KillsOf(in_place)) {
      for (const bool by_rename : {false, true}) {
        for (const bool same_times : {false, true}) {
          if (same_times && !by_rename) continue;
          SCOPED_TRACE(std::string(in_place ? "written in place, killed " : "renamed, killed ") + kill.what +
                       (by_rename ? ", written again by rename" : ", written again in place") +
                       (same_times ? ", at the times the kill left" : ""));
          ASSERT_NO_FATAL_FAILURE(LayEarlierSet(in_place));
          KillCommit(0, kill);
          const std::map<std::string, timespec> times = TimesNow();
          // A renamed commit's file it had not replaced yet is the earlier
          // file itself: written into in place, it keeps no earlier text.
          std::vector<std::string> overwritten;
          for (const std::string& name : kNames)
            if (!in_place && !by_rename && ReadFile(PathOf(name)) == Text("earlier", name)) overwritten.push_back(name);
          for (const auto& [path, text] : Set("killed")) {
            if (by_rename) {
              WriteFile(path + ".saving", text);
              ASSERT_EQ(rename((path + ".saving").c_str(), path.c_str()), 0);
            } else {
              const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
              ASSERT_GE(fd, 0);
              ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
              close(fd);
            }
          }
          if (same_times) SetTimes(times);
          const std::map<std::string, FileState> written = VisibleFiles(Folder());
          const RunEnd next = SettlingRun(0);
          EXPECT_EQ(next.status, 0);
          EXPECT_EQ(FolderDifference(written, WithoutNamedEarlierTexts(VisibleFiles(Folder()), next.undone)), "");
          EXPECT_EQ(LineProblems(next.undone, Folder()), "");
          EXPECT_EQ(EarlierTextProblems(next.undone, overwritten), "");
          EXPECT_EQ(HiddenEntries(Folder()), std::vector<std::string>{});
        }
      }
    }
  }
}

// A commit killed under the program's earlier version, whose record
// ("record 3") holds each stamp's change time where this version's holds
// the size: the next run knows the files by inode and modification time
// alone and puts the earlier set back whole, renamed or written in place,
// never taking a file the commit left for one written again.
TEST_F(LaterRunTest, AKilledCommitsRecordOfTheEarlierVersionIsPutBackWhole) {
  for (const bool in_place : {false, true}) {
    for (const Kill& kill : KillsOf(in_place)) {
      SCOPED_TRACE(std::string(in_place ? "written in place, killed " : "renamed, killed ") + kill.what);
      ASSERT_NO_FATAL_FAILURE(LayEarlierSet(in_place));
      KillCommit(0, kill);
      std::vector<std::string> changed;
      for (const std::string& name : kNames)
        if (ReadFile(PathOf(name)) != Text("earlier", name)) changed.push_back(name);
      ASSERT_NO_FATAL_FAILURE(RewriteAsEarlierVersionsRecord(PathOf(RecordName(BesidePlace(Folder())))));
      const RunEnd next = SettlingRun(0);
      EXPECT_EQ(next.status, 0);
      EXPECT_EQ(next.undone, changed.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{std::string(kUndoneLine) + Folder() +
                                                                        ": put back " + JoinNames(changed)});
      for (const std::string& name : kNames) EXPECT_EQ(ReadFile(PathOf(name)), Text("earlier", name)) << name;
      EXPECT_EQ(HiddenEntries(Folder()), std::vector<std::string>{});
    }
  }
}

// The kept link of an earlier file that the commit never replaced is that
// file itself: a write into it after the kill changes the link too, and
// still nothing is put back and nothing is called damaged; the line names
// the files as written again, as it names any file another writer left.
TEST_F(LaterRunTest, AKeptLinkThatIsStillTheFileHoldsNothingToPutBack) {
  fs::create_directories(Folder());
  MakeStateHome(0);
  for (const auto& [path, text] : Set("earlier")) WriteFile(path, text);
  KillCommit(0, kRenamedKills[0]);
  for (const auto& [path, text] : Set("written by hand")) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  const std::map<std::string, FileState> written = VisibleFiles(Folder());
  const RunEnd next = SettlingRun(0);
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(FolderDifference(written, VisibleFiles(Folder())), "");
  EXPECT_EQ(next.undone, std::vector<std::string>{std::string(kUndoneLine) + Folder() +
                                                   ": written again after it: b.PRG, b.BOM, b.PIK"});
  EXPECT_EQ(HiddenEntries(Folder()), std::vector<std::string>{});
}

// A colleague's complete run of the same board after this user's commit
// was killed, in a folder both may write (this user's files renamed over,
// kept beside them) and in one neither may add to (every file written in
// place, the texts kept in each user's state folder); also a board of
// another length with the colleague's files given the times the kill left.
// This user's next run leaves the colleague's set whole, with owners and
// modes.
TEST_F(LaterRunTest, AColleaguesCompleteRunAfterAKillIsNeverUndone) {
  SKIP_UNLESS_ROOT("acts as two users");
  for (const bool state_folder : {false, true}) {
    for (const Kill& kill : state_folder ? std::vector<Kill>(std::begin(kInPlaceKills), std::end(kInPlaceKills))
                                         : std::vector<Kill>(std::begin(kRenamedKills), std::end(kRenamedKills))) {
      for (const bool same_times : {false, true}) {
        SCOPED_TRACE(std::string(state_folder ? "the state folder, killed " : "the links, killed ") + kill.what +
                     (same_times ? ", the colleague's board of another length at the times the kill left" : ""));
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        for (const uid_t user : {kRunner, kColleague}) MakeStateHome(user);
        for (const auto& [path, text] : Set("earlier")) {
          WriteFile(path, text);
          const uid_t owner = state_folder ? kFolderOwner : kRunner;
          ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
          ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        }
        ASSERT_EQ(chmod(Folder().c_str(), state_folder ? 0555 : 01777), 0);
        KillCommit(kRunner, kill);
        const std::map<std::string, timespec> times = TimesNow();
        const std::string board = same_times ? "killed, then edited" : "killed";
        const RunEnd colleague =
            RunInChild(kColleague, StateHome(kColleague), [&] { return WriteOutputs(Set(board)); });
        ASSERT_EQ(colleague.status, 0) << "the colleague's run failed";
        if (same_times) SetTimes(times);
        const std::map<std::string, FileState> written = VisibleFiles(Folder());
        for (const std::string& name : kNames) EXPECT_EQ(written.at(name).text, Text(board, name));
        const RunEnd next = SettlingRun(kRunner);
        EXPECT_EQ(next.status, 0);
        EXPECT_EQ(FolderDifference(written, WithoutNamedEarlierTexts(VisibleFiles(Folder()), next.undone)), "");
        EXPECT_EQ(LineProblems(next.undone, Folder()), "");
        EXPECT_EQ(HiddenEntries(Folder()), std::vector<std::string>{});
        EXPECT_EQ(WithoutNamedEarlierTexts(HiddenEntries(StateHome(kRunner) + "/quorvantel", true), next.undone),
                  std::vector<std::string>{});
      }
    }
  }
}

// Where the record lies beside the outputs it goes with the folder: a
// folder moved, and each copy made with cp -a, is put back by the next run
// into it.
TEST_F(LaterRunTest, AMovedOrCopiedFolderIsPutBackWhereItsRecordGoes) {
  const std::string elsewhere = (Scratch() / "elsewhere").string();
  for (const bool copied : {false, true}) {
    SCOPED_TRACE(copied ? "copied with cp -a" : "moved");
    fs::remove_all(Folder());
    fs::remove_all(elsewhere);
    fs::create_directories(Folder());
    MakeStateHome(0);
    for (const auto& [path, text] : Set("earlier")) WriteFile(path, text);
    ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
    const std::map<std::string, FileState> earlier = VisibleFiles(Folder());
    KillCommit(0, kRenamedKills[2]);
    if (copied) {
      ASSERT_EQ(RunProgram({"cp", "-a", Folder(), elsewhere}), "");
    } else {
      ASSERT_EQ(rename(Folder().c_str(), elsewhere.c_str()), 0);
    }
    std::vector<std::string> folders = {elsewhere};
    if (copied) folders.push_back(Folder());
    for (const std::string& folder : folders) {
      const RunEnd next = SettlingRun(0, folder);
      EXPECT_EQ(next.status, 0);
      EXPECT_EQ(FolderDifference(earlier, VisibleFiles(folder)), "") << folder;
      EXPECT_EQ(next.undone, std::vector<std::string>{std::string(kUndoneLine) + folder + ": put back b.PRG, b.BOM"});
      EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{}) << folder;
    }
  }
}

// Where the record lies in the state folder it belongs to the folder's
// path: a folder moved or copied elsewhere keeps what the kill left, the
// folder still at the path is put back, and a folder made at the path
// since, with files written since (the killed run's texts or others), is
// left alone. The folder is the runner's own, as are its files, and the
// runner may not add files to it, so the record lies in the state folder:
// run as this user, or, by root (whom no mode keeps out), as another user
// given the folder and its files.
TEST_F(LaterRunTest, AStateFolderRecordBelongsToItsFoldersPath) {
  const bool root = geteuid() == 0;
  const uid_t runner = root ? kRunner : 0;  // 0: this user as it is
  const uid_t owner = root ? kRunner : geteuid();
  const gid_t group = root ? kRunner : getegid();
  const std::string elsewhere = (Scratch() / "elsewhere").string();
  // Each folder left open again, so that the next case and the scratch
  // folder's removal may take its files away.
  const auto open_up = [&] {
    for (const std::string& folder : {Folder(), elsewhere})
      if (fs::exists(folder)) chmod(folder.c_str(), 0755);
  };
  const struct OpenUp {
    std::function<void()> act;
    ~OpenUp() { act(); }
  } opened_at_end{open_up};
  // The folder at its path, of the runner's own, holding the set `which`
  // of its own, and closed to new files.
  const auto lay = [&](const std::string& which) {
    fs::create_directories(Folder());
    for (const auto& [path, text] : Set(which)) {
      WriteFile(path, text);
      ASSERT_EQ(chown(path.c_str(), owner, group), 0);
      ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    }
    ASSERT_EQ(chown(Folder().c_str(), owner, group), 0);
    ASSERT_EQ(chmod(Folder().c_str(), 0555), 0);
  };
  enum class After { Moved, Copied, MadeWithTheKilledTexts, MadeWithOtherTexts };
  for (const After after : {After::Moved, After::Copied, After::MadeWithTheKilledTexts, After::MadeWithOtherTexts}) {
    SCOPED_TRACE(after == After::Moved ? "moved" : after == After::Copied ? "copied" : "made at its path");
    open_up();
    fs::remove_all(Folder());
    fs::remove_all(elsewhere);
    MakeStateHome(runner);
    lay("earlier");
    if (HasFatalFailure()) return;
    KillCommit(runner, kInPlaceKills[1]);
    const std::map<std::string, FileState> killed = VisibleFiles(Folder());
    // The kill left the record in the state folder, none beside the files.
    ASSERT_EQ(HiddenEntries(Folder()), std::vector<std::string>{});
    if (after == After::Copied) {
      ASSERT_EQ(RunProgram({"cp", "-a", Folder(), elsewhere}), "");
    } else {
      ASSERT_EQ(rename(Folder().c_str(), elsewhere.c_str()), 0);
    }
    if (after == After::Moved || after == After::Copied) {
      const RunEnd there = SettlingRun(runner, elsewhere);
      EXPECT_EQ(there.status, 0);
      EXPECT_EQ(FolderDifference(killed, VisibleFiles(elsewhere)), "");
      EXPECT_EQ(there.undone, std::vector<std::string>{});
    }
    if (after == After::Moved) continue;
    std::map<std::string, FileState> expected = EarlierSet(owner, group);
    std::string line = std::string(kUndoneLine) + Folder() + ": put back b.PRG, b.BOM";
    if (after != After::Copied) {
      // Made since, with files written since.
      lay(after == After::MadeWithTheKilledTexts ? "killed" : "new folder's");
      if (HasFatalFailure()) return;
      expected = VisibleFiles(Folder());
      // Not the record's folder: nothing there is put back or said undone.
      line.clear();
    }
    const RunEnd next = SettlingRun(runner);
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(FolderDifference(expected, VisibleFiles(Folder())), "");
    EXPECT_EQ(next.undone, line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line});
  }
}

// One set in two folders (a program field naming a machine's share),
// killed at each step from its first rename to its last end mark: the
// next run into either folder leaves one board's whole set across both,
// the earlier one or, once the set's end was marked, the new one. Once a
// run has been into each, nothing is left hidden in either or in the state
// folder.
TEST_F(LaterRunTest, ASetInTwoFoldersEndsAsOne) {
  const std::string share = (Scratch() / "share").string();
  const std::vector<std::pair<std::string, std::string>> names = {
      {Folder(), "b.PRG"}, {Folder(), "b.BOM"}, {share, "b.PIK"}};
  const auto set = [&](const std::string& which) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [folder, name] : names) files.push_back({folder + "/" + name, Text(which, name)});
    return files;
  };
  const auto holds = [&](const std::string& which) {
    for (const auto& [path, text] : set(which))
      if (ReadFile(path) != text) return false;
    return true;
  };
  const struct Case {
    const char* what;
    OutputStep step;
    int nth;
    bool ended;  // the set's end was marked before the kill
  } cases[] = {
      {"before its first rename", OutputStep::Place, 1, false},
      {"between the folders' renames", OutputStep::Place, 3, false},
      // Each folder sync is two steps; the records', the set's, the kept
      // files' and the renames' syncs come first.
      {"after both folders' renames", OutputStep::FolderSync, 13, false},
      {"while the set's end mark is synced", OutputStep::FolderSync, 14, true},
      {"between the two folders' end marks", OutputStep::Ended, 1, true},
      {"after the last end mark", OutputStep::Ended, 2, true},
  };
  for (const Case& c : cases) {
    for (const bool into_share : {false, true}) {
      SCOPED_TRACE(std::string("killed ") + c.what + (into_share ? ", the next run into the share" : ""));
      fs::remove_all(Folder());
      fs::remove_all(share);
      fs::create_directories(Folder());
      fs::create_directories(share);
      MakeStateHome(0);
      ASSERT_EQ(RunInChild(0, StateHome(0), [&] { return WriteOutputs(set("earlier")); }).status, 0);
      const RunEnd killed = RunInChild(0, StateHome(0), [&] {
        FailOutputStep(c.step, c.nth, -SIGKILL);
        return WriteOutputs(set("killed"));
      });
      ASSERT_TRUE(killed.killed);
      const std::string first = into_share ? share : Folder(), second = into_share ? Folder() : share;
      const auto settle = [&](const std::string& folder) {
        return RunInChild(0, StateHome(0), [&] {
          WriteOutputs({{folder + "/other.CSV", "other"}}, EndRunWithoutOutputs);
          return true;
        });
      };
      settle(first);
      EXPECT_TRUE(holds(c.ended ? "killed" : "earlier")) << ReadFile(Folder() + "/b.PRG") << ReadFile(share + "/b.PIK");
      settle(second);
      EXPECT_TRUE(holds(c.ended ? "killed" : "earlier"));
      for (const std::string& folder : {Folder(), share})
        EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{}) << folder;
      EXPECT_EQ(HiddenEntries(StateHome(0) + "/quorvantel", true), std::vector<std::string>{});
    }
  }
}

// One set in two folders whose set's end was marked, one folder's own end
// mark failing after it (a failing disk): the commit is written, as the
// set's mark says. The record left there is ended by that mark on the next
// run into its folder, never put back, and the mark stays while either
// folder holds a live record: a run into the folder that ended first, its
// ended record's kept files still there at a kill, goes before the other
// and must not leave that other one's part to be put back.
TEST_F(LaterRunTest, ARecordWhoseEndFailsAfterItsSetEndedIsEndedByTheSet) {
  const std::string share = (Scratch() / "share").string();
  const auto holds = [&](const std::string& which) {
    return ReadFile(PathOf("b.PRG")) == Text(which, "b.PRG") && ReadFile(share + "/b.PIK") == Text(which, "b.PIK");
  };
  const auto hidden_in_folders = [&] { return HiddenEntries(Folder()).size() + HiddenEntries(share).size(); };
  const struct Case {
    const char* what;
    int failed_sync;  // the FolderSync step that fails; each folder sync is two steps, the set's end mark's 14 and 15
    bool killed_after_other_end;  // killed once the other folder's record was marked ended
  } cases[] = {
      {"the first folder's end mark fails", 16, false},
      {"the second folder's end mark fails", 18, false},
      {"the first folder's end mark fails, killed once the second's was made", 16, true},
      {"the second folder's end mark fails, killed once the first's was made", 18, true},
  };
  for (const Case& c : cases) {
    for (const bool into_share : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (into_share ? ", the next run into the share first" : ""));
      fs::remove_all(Folder());
      fs::remove_all(share);
      fs::create_directories(Folder());
      fs::create_directories(share);
      MakeStateHome(0);
      ASSERT_EQ(RunInChild(0, StateHome(0), [&] { return WriteOutputs(SetInTwo(share, "earlier")); }).status, 0);
      const RunEnd run = RunInChild(0, StateHome(0), [&] {
        FailOutputStep(OutputStep::FolderSync, c.failed_sync, EIO);
        if (c.killed_after_other_end) FailOutputStep(OutputStep::Ended, 1, -SIGKILL);
        return WriteOutputs(SetInTwo(share, "new"));
      });
      if (c.killed_after_other_end) {
        ASSERT_TRUE(run.killed);
      } else {
        EXPECT_FALSE(run.killed);
        EXPECT_EQ(run.status, 0) << "the commit whose set's end was marked is not said written";
      }
      EXPECT_TRUE(holds("new"));
      ASSERT_GT(hidden_in_folders(), 0u) << "no folder's record was left: the case does not fail where it says";
      const std::string first = into_share ? share : Folder(), second = into_share ? Folder() : share;
      for (const std::string& folder : {first, second}) {
        RunInChild(0, StateHome(0), [&] {
          WriteOutputs({{folder + "/other.CSV", "other"}}, EndRunWithoutOutputs);
          return true;
        });
        EXPECT_TRUE(holds("new")) << "after a run into " << folder << ": " << ReadFile(PathOf("b.PRG"))
                                  << ReadFile(share + "/b.PIK");
      }
      EXPECT_EQ(hidden_in_folders(), 0u);
      EXPECT_EQ(HiddenEntries(StateHome(0) + "/quorvantel", true), std::vector<std::string>{});
    }
  }
}

// A folder of the set that cannot be reached when the next run puts the
// set back (moved away, or a share not mounted, its empty mount point at
// its path): nothing changes there and the line names it; once it is there
// again, the next run into it puts it back too. A share the runner may not
// add files to keeps its record in the state folder, by its path, and its
// empty mount point is no more taken for it than a moved folder is: by
// root, another user is given the share, its file and the other folder.
// Nor is a copy of the share at its path whose record is of another set,
// all else alike: it is left as it is.
TEST_F(LaterRunTest, ASetsFolderThatCannotBeReachedIsPutBackLater) {
  const std::string share = (Scratch() / "share").string(), away = (Scratch() / "unmounted").string();
  const bool root = geteuid() == 0;
  const uid_t runner = root ? kRunner : 0, owner = root ? kRunner : geteuid();
  const gid_t group = root ? kRunner : getegid();
  enum class AtItsPath { kNothing, kEmptyFolder, kAnotherSetsCopy };
  const struct Case {
    const char* what;
    AtItsPath at;
    bool in_state;  // the share's record in the state folder
  } cases[] = {{"moved away", AtItsPath::kNothing, false},
               {"an empty folder at its path", AtItsPath::kEmptyFolder, false},
               {"an empty folder at its path, the share's record in the state folder", AtItsPath::kEmptyFolder, true},
               {"a copy at its path whose record is of another set", AtItsPath::kAnotherSetsCopy, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& folder : {share, away})
      if (fs::exists(folder)) chmod(folder.c_str(), 0755);
    for (const std::string& folder : {Folder(), share, away}) fs::remove_all(folder);
    const uid_t user = c.in_state ? runner : 0;
    if (!c.in_state) {
      KillSetInTwo(share);
    } else {
      fs::create_directories(Folder());
      fs::create_directories(share);
      MakeStateHome(user);
      WriteFile(share + "/b.PIK", "");
      for (const std::string& path : {Folder(), share, share + "/b.PIK"}) {
        ASSERT_EQ(chown(path.c_str(), owner, group), 0);
      }
      ASSERT_EQ(chmod((share + "/b.PIK").c_str(), 0666), 0);
      ASSERT_EQ(chmod(share.c_str(), 0555), 0);
      ASSERT_EQ(RunInChild(user, StateHome(user), [&] { return WriteOutputs(SetInTwo(share, "earlier")); }).status, 0);
      KillSetInTwoWithTheSharesFileUnsaid(user, share);
      if (HasFatalFailure()) return;
      ASSERT_EQ(HiddenEntries(share), std::vector<std::string>{});
    }
    if (HasFatalFailure()) return;
    ASSERT_EQ(rename(share.c_str(), away.c_str()), 0);
    if (c.at == AtItsPath::kEmptyFolder) fs::create_directory(share);
    const std::string copied_record = share + "/" + RecordName(BesidePlace(share));
    if (c.at == AtItsPath::kAnotherSetsCopy) {
      ASSERT_EQ(system(("cp -a '" + away + "' '" + share + "'").c_str()), 0);
      CommitRecord other;
      ASSERT_TRUE(ParseRecord(ReadFile(copied_record), other)) << copied_record;
      ++other.set;
      WriteFile(copied_record, RecordText(other));
      ASSERT_EQ(chmod(copied_record.c_str(), 0600), 0);
    }
    // The child says by its status whether a line named the share.
    const RunEnd next = RunInChild(user, StateHome(user), [&] {
      WriteOutputs({{Folder() + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      for (const std::string& line : Form1->Memo1->Lines.Items())
        if (line.find("the folder " + share + ", which the interrupted run in " + Folder() +
                      " wrote into as well, cannot be reached (") == 0 &&
            line.find("): nothing was changed there") != std::string::npos)
          return true;
      return false;
    });
    EXPECT_EQ(next.status, 0) << "no line names the folder that cannot be reached";
    EXPECT_EQ(ReadFile(PathOf("b.PRG")), Text("earlier", "b.PRG"));
    EXPECT_EQ(ReadFile(away + "/b.PIK"), Text("killed", "b.PIK"));
    if (c.at == AtItsPath::kAnotherSetsCopy) {
      EXPECT_EQ(ReadFile(share + "/b.PIK"), Text("killed", "b.PIK"));
      EXPECT_TRUE(fs::exists(copied_record)) << "the other set's record went";
    }
    fs::remove_all(share);
    ASSERT_EQ(rename(away.c_str(), share.c_str()), 0);
    RunInChild(user, StateHome(user), [&] {
      WriteOutputs({{share + "/b.PIK", "other"}}, EndRunWithoutOutputs);
      return true;
    });
    EXPECT_EQ(ReadFile(share + "/b.PIK"), Text("earlier", "b.PIK"));
    for (const std::string& folder : {Folder(), share})
      EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{}) << folder;
    EXPECT_EQ(HiddenEntries(StateHome(user) + "/quorvantel", true), std::vector<std::string>{});
  }
  chmod(share.c_str(), 0755);
}

// A set in two folders killed before its end, then a run into the first
// while a look fails: the other folder restored at its path as a new
// folder (its files moved in) that cannot be searched (0644), the other
// folder itself made 0644, or the state folder refused (its holder 0000,
// or made group-writable). The line names what could not be looked at and
// why, in the refusal's own words for the state folder, and says nothing
// a failed look cannot know ("another folder is at its path now", "no
// kept earlier text"). Once the look is possible again, a run puts the set
// back whole.
TEST_F(LaterRunTest, ALookThatFailsIsNamedWithWhyNeverToldAsAFact) {
  const std::string share = (Scratch() / "share").string(), moved = (Scratch() / "moved").string();
  const bool root = geteuid() == 0;
  const uid_t runner = root ? kRunner : 0, owner = root ? kRunner : geteuid();
  const gid_t group = root ? kRunner : getegid();
  const std::string states = StateHome(runner) + "/quorvantel";
  const std::string record = "/.qvjournal-" + std::to_string(owner);
  const std::string mark = "the mark in the state folder of the commit into several folders that the interrupted run in " +
                           Folder() + " belongs to cannot be looked at (";
  const std::string left = "): nothing was changed in " + Folder() + ", and its record " + Folder() + record + " stays";
  enum class Fails { kRestoredFolder, kFolder, kStateHolder, kStateFolder };
  const struct Case {
    const char* what;
    Fails fails;
    std::string line;
  } cases[] = {
      {"the other folder restored at its path as a new folder, 0644", Fails::kRestoredFolder,
       "the folder " + share + ", which the interrupted run in " + Folder() +
           " wrote into as well, could not be looked in (Permission denied): nothing was changed there"},
      {"the other folder made 0644", Fails::kFolder,
       "the commit record " + share + record + " of an interrupted earlier run in " + share +
           " cannot be read: it stays; the kept earlier texts of its files could not be looked for in " + share +
           " (Permission denied)"},
      {"the state folder's holder made 0000", Fails::kStateHolder,
       mark + "the state folder " + states + " cannot be made or used: " + states +
           " cannot be reached by this user (Permission denied)" + left},
      {"the state folder made group-writable", Fails::kStateFolder,
       mark + "the state folder " + states + " may be written by users other than its owner " + OwnerName(owner) + left}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shut = c.fails == Fails::kStateHolder   ? StateHome(runner)
                             : c.fails == Fails::kStateFolder ? states
                                                              : share;
    for (const std::string& folder : {share, StateHome(runner), states}) chmod(folder.c_str(), 0700);
    for (const std::string& folder : {Folder(), share, moved}) fs::remove_all(folder);
    fs::create_directories(Folder());
    fs::create_directories(share);
    MakeStateHome(runner);
    for (const std::string& folder : {Folder(), share}) {
      ASSERT_EQ(chown(folder.c_str(), owner, group), 0);
    }
    ASSERT_EQ(RunInChild(runner, StateHome(runner), [&] { return WriteOutputs(SetInTwo(share, "earlier")); }).status, 0);
    ASSERT_TRUE(RunInChild(runner, StateHome(runner), [&] {
                  FailOutputStep(OutputStep::FolderSync, 13, -SIGKILL);  // both folders renamed
                  return WriteOutputs(SetInTwo(share, "killed"));
                }).killed);
    if (c.fails == Fails::kRestoredFolder) {
      ASSERT_EQ(rename(share.c_str(), moved.c_str()), 0);
      fs::create_directory(share);
      ASSERT_EQ(chown(share.c_str(), owner, group), 0);
      for (const fs::directory_entry& entry : fs::directory_iterator(moved))
        fs::rename(entry.path(), fs::path(share) / entry.path().filename());
    }
    ASSERT_EQ(chmod(shut.c_str(), c.fails == Fails::kStateHolder ? 0 : c.fails == Fails::kStateFolder ? 0770 : 0644), 0);
    // The child says by its status whether a line was the one expected.
    const RunEnd next = RunInChild(runner, StateHome(runner), [&] {
      WriteOutputs({{Folder() + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      const std::vector<std::string> lines = Form1->Memo1->Lines.Items();
      if (std::find(lines.begin(), lines.end(), c.line) != lines.end()) return true;
      std::fprintf(stderr, "no line is [%s]; the lines: %s\n", c.line.c_str(), JoinNames(lines).c_str());
      return false;
    });
    EXPECT_EQ(next.status, 0) << "no line names what could not be looked at and why";
    ASSERT_EQ(chmod(shut.c_str(), shut == share ? 0755 : 0700), 0);
    // The run into the folder whose record the failed look left.
    const bool state_shut = c.fails == Fails::kStateHolder || c.fails == Fails::kStateFolder;
    RunInChild(runner, StateHome(runner), [&] {
      WriteOutputs({{(state_shut ? Folder() : share) + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      return true;
    });
    for (const auto& [path, text] : SetInTwo(share, "earlier")) EXPECT_EQ(ReadFile(path), text) << path;
    for (const std::string& folder : {Folder(), share})
      EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{}) << folder;
    EXPECT_EQ(HiddenEntries(states, true), std::vector<std::string>{});
  }
  chmod(share.c_str(), 0755);
}

// A set's end mark as the program's earlier versions wrote it, its folders
// by path alone ("quorvantel commit set 1"), still ends the set it marks:
// the records of a commit killed once it was made are ended, never put
// back, and the mark goes once both folders are settled.
TEST_F(LaterRunTest, AnEndedSetMarkOfTheEarlierVersionStillEndsItsSet) {
  const std::string share = (Scratch() / "share").string(), marks = StateHome(0) + "/quorvantel";
  fs::create_directories(Folder());
  fs::create_directories(share);
  MakeStateHome(0);
  ASSERT_EQ(RunInChild(0, StateHome(0), [&] { return WriteOutputs(SetInTwo(share, "earlier")); }).status, 0);
  ASSERT_TRUE(RunInChild(0, StateHome(0), [&] {
                FailOutputStep(OutputStep::FolderSync, 14, -SIGKILL);  // the set's end mark made
                return WriteOutputs(SetInTwo(share, "new"));
              }).killed);
  const std::vector<std::string> state = HiddenEntries(marks, true);
  ASSERT_TRUE(state.size() == 1 && state[0].ends_with(".ended")) << JoinNames(state);
  // Each folder's line without the device and inode before its path.
  const std::string mark = marks + "/" + state[0];
  std::istringstream lines(ReadFile(mark));
  std::string line, earlier = "quorvantel commit set 1\n";
  ASSERT_TRUE(std::getline(lines, line) && line == "quorvantel commit set 2") << line;
  while (std::getline(lines, line)) earlier += line.substr(line.find(' ', line.find(' ') + 1) + 1) + "\n";
  WriteFile(mark, earlier);
  ASSERT_EQ(chmod(mark.c_str(), 0600), 0);
  for (const std::string& folder : {Folder(), share}) {
    const RunEnd settled = RunInChild(0, StateHome(0), [&] {
      WriteOutputs({{folder + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      return true;
    });
    EXPECT_EQ(settled.undone, std::vector<std::string>{});
  }
  EXPECT_EQ(ReadFile(PathOf("b.PRG")), Text("new", "b.PRG"));
  EXPECT_EQ(ReadFile(share + "/b.PIK"), Text("new", "b.PIK"));
  EXPECT_EQ(HiddenEntries(marks, true), std::vector<std::string>{});
}

// A file of a set written in place whose write was under way at the kill
// (its line not yet in the record) is the killed run's only while every
// other file of the set is as the kill left it. With the set's other folder
// away when the next run puts the set back, or there but not searchable
// (its owner's 0644: opened, its record not looked at), that cannot be
// told: a later run may have written the set there and this file since.
// The file is left as it is, its earlier text kept under a visible name,
// and the line says so; the other folder is put back by the next run into
// it.
TEST_F(LaterRunTest, AFileUnderWayIsLeftWhileAFolderOfItsSetCannotBeSeen) {
  const std::string share = (Scratch() / "share").string(), away = (Scratch() / "away").string();
  const bool root = geteuid() == 0;
  const uid_t runner = root ? kRunner : 0;
  for (const bool renamed : {true, false}) {
    SCOPED_TRACE(renamed ? "the other folder renamed away" : "the other folder 0644: opened, not searched");
    for (const std::string& folder : {Folder(), share, away}) {
      chmod(folder.c_str(), 0755);
      fs::remove_all(folder);
    }
    ASSERT_NO_FATAL_FAILURE(LaySetInTwoWithTheSharesFileInPlace(runner, share));
    KillSetInTwoWithTheSharesFileUnsaid(runner, share);
    if (HasFatalFailure()) return;
    if (renamed) {
      ASSERT_EQ(rename(Folder().c_str(), away.c_str()), 0);
    } else {
      ASSERT_EQ(chmod(Folder().c_str(), 0644), 0);
    }
    const RunEnd next = RunInChild(runner, StateHome(runner), [&] {
      WriteOutputs({{share + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      return true;
    });
    chmod(Folder().c_str(), 0755);
    ASSERT_EQ(next.undone.size(), 1u) << JoinNames(next.undone);
    EXPECT_EQ(UnsureNames(next.undone[0]), std::vector<std::string>{"b.PIK"}) << next.undone[0];
    EXPECT_EQ(ReadFile(share + "/b.PIK"), Text("killed", "b.PIK"));
    for (const auto& [name, path] : EarlierCopies(next.undone[0])) EXPECT_EQ(ReadFile(path), Text("earlier", name));
    EXPECT_EQ(EarlierCopies(next.undone[0]).size(), 1u) << next.undone[0];
  }
}

// The other folder of such a set that its owner may search but not read
// (0311): each look the verdict on the file under way takes is by name, and
// finds what is there. As the kill left it, the file under way is the
// killed run's, and the run into the share puts back the set in both
// folders; with the other folder's file written again since, no run can
// tell who wrote the file under way last: it is left, its earlier text kept
// under a visible name, and the other file is named as written again.
TEST_F(LaterRunTest, ASetsFolderThatCanBeSearchedButNotReadIsSeenByItsNames) {
  const std::string share = (Scratch() / "share").string();
  const uid_t runner = geteuid() == 0 ? kRunner : 0;
  for (const bool written_since : {false, true}) {
    SCOPED_TRACE(written_since ? "its file written again since the kill" : "as the kill left it");
    chmod(Folder().c_str(), 0755);
    for (const std::string& folder : {Folder(), share}) fs::remove_all(folder);
    ASSERT_NO_FATAL_FAILURE(LaySetInTwoWithTheSharesFileInPlace(runner, share));
    KillSetInTwoWithTheSharesFileUnsaid(runner, share);
    if (HasFatalFailure()) return;
    if (written_since) {
      const std::string saving = PathOf("b.PRG.saving");
      WriteFile(saving, Text("written since", "b.PRG"));
      if (runner != 0) {
        ASSERT_EQ(chown(saving.c_str(), runner, runner), 0);
      }
      ASSERT_EQ(rename(saving.c_str(), PathOf("b.PRG").c_str()), 0);
    }
    ASSERT_EQ(chmod(Folder().c_str(), 0311), 0);
    const RunEnd next = RunInChild(runner, StateHome(runner), [&] {
      WriteOutputs({{share + "/other.CSV", "other"}}, EndRunWithoutOutputs);
      return true;
    });
    ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
    ASSERT_EQ(next.undone.size(), 2u) << JoinNames(next.undone);
    if (!written_since) {
      EXPECT_EQ(next.undone, (std::vector<std::string>{std::string(kUndoneLine) + share + ": put back b.PIK",
                                                        std::string(kUndoneLine) + Folder() + ": put back b.PRG"}));
      EXPECT_EQ(ReadFile(PathOf("b.PRG")), Text("earlier", "b.PRG"));
      EXPECT_EQ(ReadFile(share + "/b.PIK"), Text("earlier", "b.PIK"));
    } else {
      EXPECT_EQ(UnsureNames(next.undone[0]), std::vector<std::string>{"b.PIK"}) << next.undone[0];
      EXPECT_EQ(LineProblems({next.undone[1]}, Folder()), "");
      EXPECT_EQ(ReadFile(share + "/b.PIK"), Text("killed", "b.PIK"));
      EXPECT_EQ(ReadFile(PathOf("b.PRG")), Text("written since", "b.PRG"));
      EXPECT_EQ(EarlierTextProblems(next.undone, {"b.BOM"}), "");
    }
    for (const std::string& folder : {Folder(), share})
      EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{}) << folder;
    EXPECT_EQ(HiddenEntries(StateHome(runner) + "/quorvantel", true), std::vector<std::string>{});
  }
  chmod(Folder().c_str(), 0755);
}

// A folder's place in the one order of locks: its device, then inode.
std::pair<dev_t, ino_t> OrderOf(const std::string& folder) {
  struct stat info {};
  stat(folder.c_str(), &info);
  return {info.st_dev, info.st_ino};
}

// Whether a lock of this process's holds the file `fd` is open on (a lock
// keeps out another descriptor, even of the process that holds it).
bool Locked(int fd) {
  const int again = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
  if (again < 0) return false;
  const bool held = flock(again, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(again);
  return held;
}

// What is out of the one order of locks when the run begins to wait for
// `waited`: a file of the set in `first` locked (`files`, opened before
// the run, for a file put back by a rename is locked under its name no
// more; files come after every folder), or `first` locked while it comes
// after `waited`. This process is the run.
std::string OrderProblems(const std::string& first, const std::vector<int>& files, const std::string& waited) {
  std::string problems;
  for (const int file : files)
    if (Locked(file)) problems += "waited for " + waited + " while a file of the set in " + first + " was locked; ";
  const int folder = ::open(first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (OrderOf(first) > OrderOf(waited) && Locked(folder))
    problems += "waited for " + waited + " while " + first + ", after it in the order, was locked; ";
  if (folder >= 0) ::close(folder);
  return problems;
}

// The set in two folders put back while another run holds both, and lets
// the first go after a while: the run's waits for the two folders together
// last one bound, not a bound each; the set's other folder is waited for
// only in the one order of locks (never while a file of the first is
// locked, nor while a folder after it is): from the folder before it in
// that order, with what is left of the bound; from the one after it, not
// at all. Left, it says so, and the next run into it puts it back.
TEST_F(LaterRunTest, ASetsHeldFoldersCostOneWaitTakenInTheOneOrder) {
  using std::chrono::milliseconds;
  // The first holder lets go inside the bound, so the rest of it is the
  // other folder's; a bound of the other folder's own would make the run's
  // waits 1.4 s.
  constexpr milliseconds kNotice{20}, kBound{1000}, kFirstWait{400};
  const std::string share = (Scratch() / "share").string();
  for (const bool into_later : {false, true}) {
    SCOPED_TRACE(into_later ? "the run goes into the folder later in the order"
                            : "the run goes into the folder earlier in the order");
    fs::remove_all(Folder());
    fs::remove_all(share);
    KillSetInTwo(share);
    if (HasFatalFailure()) return;
    const bool share_later = OrderOf(share) > OrderOf(Folder());
    const std::string first = into_later == share_later ? share : Folder();
    const std::string second = first == share ? Folder() : share;
    const std::string said = InChild([&] {
      alarm(30);
      setenv("XDG_STATE_HOME", StateHome(0).c_str(), 1);
      Form1->Memo1->Lines.Clear();
      SetFolderWaitTimes(kNotice, kBound);
      // The second first: a holder made later keeps the ends of the pipes
      // that let the earlier ones go, and the first goes first.
      const LockHolder hold_second(second);
      std::optional<LockHolder> hold_first(std::in_place, first);
      if (!hold_first->Holding() || !hold_second.Holding()) return std::string("the folders are not held");
      std::vector<int> files;
      for (const char* name : {"/b.PRG", "/b.PIK"})
        if (const int fd = ::open((first + name).c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) files.push_back(fd);
      std::string problems;
      const SteppedWaitClock clock;
      bool waited_for_second = false;
      SetFolderWaitObserver([&](const FolderWait& wait) {
        if (wait.step == FolderWaitStep::Begins && wait.folder == second) {
          problems += OrderProblems(first, files, second);
          waited_for_second = true;
        }
        if (wait.step == FolderWaitStep::Lasts && wait.folder == first && clock.Waited() >= kFirstWait)
          hold_first.reset();
        return true;
      });
      if (!WriteOutputs({{first + "/other.CSV", "other"}})) problems += "the run wrote nothing; ";
      SetFolderWaitObserver({});
      SetFolderWaitTimes({}, {});
      for (const int file : files) ::close(file);
      if (clock.Waited() > kBound) problems += "the run waited " + std::to_string(clock.Waited().count()) + " ms; ";
      // In the order, the rest of the bound is the other folder's.
      if (!into_later && !waited_for_second) problems += second + " was not waited for; ";
      const std::vector<std::string> lines = Form1->Memo1->Lines.Items();
      const std::string left = "the folder " + second + ", which the interrupted run in " + first +
                               " wrote into as well, ";
      if (std::none_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(left) && line.find("nothing was changed there") != std::string::npos;
          }))
        problems += "no line says " + second + " was left: " + JoinNames(lines);
      return problems;
    });
    EXPECT_EQ(said, "");
    EXPECT_EQ(ReadFile(first == Folder() ? PathOf("b.PRG") : share + "/b.PIK"),
              Text("earlier", first == Folder() ? "b.PRG" : "b.PIK"));
    // The other folder, left as it was, is put back by the next run into it.
    ASSERT_EQ(ReadFile(second == Folder() ? PathOf("b.PRG") : share + "/b.PIK"),
              Text("killed", second == Folder() ? "b.PRG" : "b.PIK"));
    NextRunPutsBackTheSet(share, second);
  }
}

// A Stop pressed while the run waits for a killed set's other folder, which
// another run holds, stops the run as a Stop of its first folder's wait
// does, whether the set is met when an output is opened or at the commit:
// the first folder's put-back stays and is said, the other folder is left
// as it is with a line saying its wait was stopped, and nothing is written.
// The next run into the other folder puts it back.
TEST_F(LaterRunTest, AStopWhileASetsOtherFolderIsWaitedForStopsTheRun) {
  using std::chrono::milliseconds;
  const std::string share = (Scratch() / "share").string();
  for (const bool at_commit : {false, true}) {
    SCOPED_TRACE(at_commit ? "the set met at the commit" : "the set met when the output is opened");
    fs::remove_all(Folder());
    fs::remove_all(share);
    fs::create_directories(Folder());
    fs::create_directories(share);
    if (!at_commit) KillSetInTwo(share);
    if (HasFatalFailure()) return;
    // The other folder is waited for only from the folder before it in the
    // one order of locks.
    const bool share_later = OrderOf(share) > OrderOf(Folder());
    const std::string first = share_later ? Folder() : share, second = share_later ? share : Folder();
    const auto file_in = [&](const std::string& folder) {
      return folder == Folder() ? PathOf("b.PRG") : share + "/b.PIK";
    };
    const std::string output = first + "/other.CSV";
    const std::string said = InChild([&] {
      alarm(30);
      setenv("XDG_STATE_HOME", StateHome(0).c_str(), 1);
      SetFolderWaitTimes(milliseconds(20), milliseconds(20000));
      std::optional<LockHolder> hold_second;
      if (!at_commit) hold_second.emplace(second);
      const SteppedWaitClock clock;
      bool stopped = false;
      SetFolderWaitObserver([&](const FolderWait& wait) {
        if (wait.step != FolderWaitStep::Lasts || wait.folder != second) return true;
        stopped = true;
        return false;
      });
      std::string problems;
      // At the commit, the killed set comes from a process forked before
      // the run, which has no run of its own open then.
      int go[2] = {-1, -1};
      pid_t killer = -1;
      if (at_commit && pipe(go) == 0 && (killer = fork()) == 0) {
        char byte = 0;
        if (read(go[0], &byte, 1) != 1) _exit(1);
        KillSetInTwo(share);
        _exit(HasFatalFailure() ? 1 : 0);
      }
      std::vector<std::string> lines;
      {
        OutputRun run;
        OutputFile out;
        if (out.Open(output, OutputFile::Binary)) {
          out.Write("other");
          out.Close();
          if (at_commit) {
            int status = -1;
            if (write(go[1], "x", 1) != 1 || waitpid(killer, &status, 0) != killer || status != 0)
              problems += "the set was not killed; ";
            hold_second.emplace(second);
          }
          const OutputCommit commit = run.Commit();
          if (commit.Written()) problems += "the commit was written; ";
          lines = commit.lines;
        } else if (at_commit) {
          problems += "the output could not be opened; ";
        } else if (OpenFailureReason(output, out.OpenError()) != FolderLockReason(kFolderWaitStoppedError, second)) {
          problems += "the output's failure says [" + OpenFailureReason(output, out.OpenError()) + "]; ";
        }
      }
      for (std::string& line : TakeCommitNotes()) lines.push_back(std::move(line));
      SetFolderWaitObserver({});
      SetFolderWaitTimes({}, {});
      if (!hold_second || !hold_second->Holding()) problems += "the other folder was not held; ";
      if (!stopped) problems += "the other folder's wait was not stopped; ";
      const std::string left = "the folder " + second + ", which the interrupted run in " + first +
                               " wrote into as well, cannot be reached (" +
                               FolderLockReason(kFolderWaitStoppedError, second) + "): nothing was changed there";
      if (std::find(lines.begin(), lines.end(), left) == lines.end())
        problems += "no line says the other folder's wait was stopped; ";
      if (UndoneLines(lines).size() != 1 || !UndoneLines(lines)[0].starts_with(kUndoneLine + first + ": "))
        problems += "no line says the first folder was put back; ";
      return problems.empty() ? problems : problems + "its lines: " + JoinNames(lines);
    });
    EXPECT_EQ(said, "");
    EXPECT_FALSE(fs::exists(output)) << "the stopped run wrote its output";
    EXPECT_EQ(ReadFile(file_in(first)), Text("earlier", fs::path(file_in(first)).filename().string()));
    EXPECT_EQ(HiddenEntries(first), std::vector<std::string>{});
    ASSERT_EQ(ReadFile(file_in(second)), Text("killed", fs::path(file_in(second)).filename().string()));
    NextRunPutsBackTheSet(share, second);
  }
}

// One set in two folders killed at each of its end steps (the set's end
// marked, the first folder's record ended, the second's), then a run into
// one folder while the other is away: renamed aside, an empty folder at its
// path (a share not mounted over its mount point), or a link there to an
// empty folder. The set's mark stays while that folder cannot be seen, so
// the run that settles it once it is back ends its record: both folders
// keep the new set, no line says anything was put back, and once both are
// settled the mark is gone, unless the folder away held none of the set.
TEST_F(LaterRunTest, AnEndedSetStaysEndedWhileAFolderOfItIsAway) {
  const std::string share = (Scratch() / "share").string(), aside = (Scratch() / "aside").string(),
                    empty = (Scratch() / "empty").string();
  enum class Away { kRenamed, kEmptyFolderThere, kLinkThere };
  const std::pair<Away, const char*> ways[] = {{Away::kRenamed, "renamed aside"},
                                               {Away::kEmptyFolderThere, "an empty folder at its path"},
                                               {Away::kLinkThere, "a link at its path"}};
  const auto settle = [&](const std::string& folder) { return SettleSayingNoPutBack(0, folder); };
  for (const Kill& kill : kEndKills) {
    for (const auto& [away, how] : ways) {
      for (const bool into_share : {false, true}) {
        SCOPED_TRACE(std::string("killed ") + kill.what + ", the other folder " + how +
                     (into_share ? ", the first run into the share" : ""));
        for (const std::string& folder : {Folder(), share, aside, empty}) fs::remove_all(folder);
        fs::create_directories(Folder());
        fs::create_directories(share);
        fs::create_directories(empty);
        MakeStateHome(0);
        ASSERT_EQ(RunInChild(0, StateHome(0), [&] { return WriteOutputs(SetInTwo(share, "earlier")); }).status, 0);
        ASSERT_TRUE(RunInChild(0, StateHome(0), [&] {
                      FailOutputStep(kill.step, kill.nth, -SIGKILL);
                      return WriteOutputs(SetInTwo(share, "new"));
                    }).killed);
        const std::string first = into_share ? share : Folder(), other = into_share ? Folder() : share;
        ASSERT_EQ(rename(other.c_str(), aside.c_str()), 0);
        if (away == Away::kEmptyFolderThere) fs::create_directory(other);
        if (away == Away::kLinkThere) fs::create_directory_symlink(empty, other);
        EXPECT_EQ(settle(first).status, 0) << "a line of the run into " << first << " says put back";
        fs::remove(other);
        ASSERT_EQ(rename(aside.c_str(), other.c_str()), 0);
        EXPECT_EQ(settle(other).status, 0) << "a line of the run into " << other << " says put back";
        EXPECT_EQ(ReadFile(PathOf("b.PRG")), Text("new", "b.PRG"));
        EXPECT_EQ(ReadFile(share + "/b.PIK"), Text("new", "b.PIK"));
        for (const std::string& folder : {Folder(), share})
          EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{}) << folder;
        // Killed after the first folder's record was gone, the other, away,
        // had nothing left to settle once back: its part of the set cannot
        // be told from a record still there, and the mark stays.
        const std::vector<std::string> state = HiddenEntries(StateHome(0) + "/quorvantel", true);
        if (kill.step == OutputStep::Ended && kill.nth == 2 && into_share) {
          EXPECT_TRUE(state.size() == 1 && state[0].ends_with(".ended")) << JoinNames(state);
        } else {
          EXPECT_EQ(state, std::vector<std::string>{});
        }
      }
    }
  }
}

// One set in two folders killed at each of its end steps, then a run into
// the first while nothing can tell that the other holds no record of the
// set: the other folder opened but not searched (the runner's own made
// 0644, or another member's 2775 group folder made 2765), its record kept
// in the state folder (a folder the runner may add no file to), the state
// folder that cannot be opened (its holder 0000), or the set's mark that
// cannot be read (0000). A look that fails is no "nothing there": the set's
// mark stays (a record whose mark cannot be looked at stays too), and the
// runs that settle the folders once they can be looked in again end their
// records. Both keep the new set, and no line says anything was put back.
// With `live`, the set killed before its end was marked, its mark shut: a
// mark not looked at may say the set ended, so the run into the first
// folder changes nothing there and says nothing was undone; once the mark
// can be read, the runs into both put the earlier set back whole, and its
// mark goes.
void LaterRunTest::ExpectSetStaysAsMarked(const std::vector<std::pair<Blind, const char*>>& ways, bool live) {
  const std::string share = (Scratch() / "share").string();
  const bool root = geteuid() == 0;
  const uid_t runner = root ? kRunner : 0, owner = root ? kRunner : geteuid();
  const gid_t group = root ? kRunner : getegid();
  const std::string marks = StateHome(runner) + "/quorvantel";
  const auto settle = [&](const std::string& folder) { return SettleSayingNoPutBack(runner, folder); };
  const Kill kLive[] = {{"once both folders' files were renamed", OutputStep::FolderSync, 13}};
  for (const Kill& kill : live ? std::vector<Kill>(std::begin(kLive), std::end(kLive))
                               : std::vector<Kill>(std::begin(kEndKills), std::end(kEndKills))) {
    for (const auto& [blind, how] : ways) {
      // The record in the state folder changes the count of folder syncs.
      if (blind == Blind::kRecordInState && kill.step != OutputStep::Ended) continue;
      SCOPED_TRACE(std::string("killed ") + kill.what + ", " + how);
      chmod(share.c_str(), 0755);
      chmod(StateHome(runner).c_str(), 0700);
      for (const std::string& folder : {Folder(), share}) fs::remove_all(folder);
      fs::create_directories(Folder());
      fs::create_directories(share);
      MakeStateHome(runner);
      if (blind == Blind::kRecordInState) WriteFile(share + "/b.PIK", "");
      for (const std::string& path : {Folder(), share}) {
        ASSERT_EQ(chown(path.c_str(), blind == Blind::kGroupFolder && path == share ? kFolderOwner : owner, group), 0);
      }
      if (blind == Blind::kRecordInState) {
        ASSERT_EQ(chown((share + "/b.PIK").c_str(), owner, group), 0);
        ASSERT_EQ(chmod((share + "/b.PIK").c_str(), 0666), 0);
        ASSERT_EQ(chmod(share.c_str(), 0555), 0);
      }
      if (blind == Blind::kGroupFolder) {
        ASSERT_EQ(chmod(share.c_str(), 02775), 0);
      }
      ASSERT_EQ(RunInChild(runner, StateHome(runner), [&] { return WriteOutputs(SetInTwo(share, "earlier")); }).status, 0);
      ASSERT_TRUE(RunInChild(runner, StateHome(runner), [&] {
                    FailOutputStep(kill.step, kill.nth, -SIGKILL);
                    return WriteOutputs(SetInTwo(share, "new"));
                  }).killed);
      const std::vector<std::string> found = HiddenEntries(marks, true);
      const auto mark = std::find_if(found.begin(), found.end(), [&](const std::string& name) {
        return name.starts_with("set-") && name.ends_with(".ended") != live;
      });
      ASSERT_NE(mark, found.end()) << "the set's mark is not " << (live ? "live" : "ended") << ": " << JoinNames(found);
      const std::string blinded = blind == Blind::kStateFolderShut ? StateHome(runner)
                                  : blind == Blind::kMarkShut      ? marks + "/" + *mark
                                                                   : share;
      const mode_t open_mode = blind == Blind::kStateFolderShut ? 0700
                               : blind == Blind::kGroupFolder   ? 02775
                               : blind == Blind::kMarkShut      ? 0600
                               : blind == Blind::kOwnFolder     ? 0755
                                                                : 0555;
      if (blind != Blind::kRecordInState) {
        ASSERT_EQ(chmod(blinded.c_str(), blind == Blind::kOwnFolder ? 0644 : blind == Blind::kGroupFolder ? 02765 : 0), 0);
      }
      // The killed run's lock file aside, which the next run takes away.
      const auto kept_now = [&] {
        std::vector<std::string> kept = HiddenEntries(Folder());
        std::erase(kept, ".qvlock");
        return kept;
      };
      const std::map<std::string, FileState> killed = VisibleFiles(Folder());
      const std::vector<std::string> kept = kept_now();
      EXPECT_EQ(settle(Folder()).status, 0) << "a line of the run into " << Folder() << " says put back";
      if (live) {
        EXPECT_EQ(FolderDifference(killed, VisibleFiles(Folder())), "");
        EXPECT_EQ(kept_now(), kept) << "the record or its kept texts went while the mark was shut";
      }
      ASSERT_EQ(chmod(blinded.c_str(), open_mode), 0);
      // The first folder again: a record the run into it had to leave, the
      // mark not looked at, is ended now, or put back with its live set.
      for (const std::string& folder : {share, Folder()}) {
        const RunEnd settled = live ? SettlingRun(runner, folder) : settle(folder);
        if (!live) EXPECT_EQ(settled.status, 0) << "a line of the run into " << folder << " says put back";
      }
      const std::string board = live ? "earlier" : "new";
      EXPECT_EQ(ReadFile(PathOf("b.PRG")), Text(board, "b.PRG"));
      EXPECT_EQ(ReadFile(share + "/b.PIK"), Text(board, "b.PIK"));
      for (const std::string& folder : {Folder(), share})
        EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{}) << folder;
      if (live) EXPECT_EQ(HiddenEntries(marks, true), std::vector<std::string>{});
    }
  }
  chmod(share.c_str(), 0755);
  chmod(StateHome(runner).c_str(), 0700);
}

TEST_F(LaterRunTest, AnEndedSetStaysEndedWhileAFolderOfItCannotBeLookedIn) {
  ExpectSetStaysAsMarked({{Blind::kOwnFolder, "the runner's own folder made 0644"},
                          {Blind::kRecordInState, "its record in the state folder"},
                          {Blind::kStateFolderShut, "the state folder's holder made 0000"},
                          {Blind::kMarkShut, "the set's mark made 0000"}});
}

TEST_F(LaterRunTest, AnEndedSetStaysEndedWhileAnotherMembersFolderOfItCannotBeSearched) {
  SKIP_UNLESS_ROOT("gives a folder of the set to another user");
  ExpectSetStaysAsMarked({{Blind::kGroupFolder, "another member's 2775 folder made 2765"}});
}

TEST_F(LaterRunTest, ALiveSetStaysLiveWhileItsMarkCannotBeLookedAt) {
  ExpectSetStaysAsMarked({{Blind::kStateFolderShut, "the state folder's holder made 0000"},
                          {Blind::kMarkShut, "the set's mark made 0000"}},
                         true);
}

}  // namespace
