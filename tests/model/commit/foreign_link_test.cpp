// A symbolic link another user made in a shared folder never steers a run
// into a file the kernel would not let that user write: such an output is
// refused before anything is written, with a line naming the link and its
// maker. A link that leads where its maker may write (a lead's link to the
// machine's share) is followed, whoever runs. The makers are accounts of
// the system's user database (their groups count); the running user needs
// none.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts.h"
#include "as_user.h"
#include "machines/writer_frame.h"
#include "model/commit/commit.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "needs_root.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

// The lead is bin (uid 2, group bin), the colleague daemon (uid 1, group
// daemon): accounts every Debian system has.
constexpr uid_t kLead = 2, kUser = 41002, kColleague = 1;
constexpr gid_t kTeam = 41000, kLeadsGroup = 2;
constexpr uid_t kStranger = 4242;  // no passwd entry

class ForeignLinkTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    const std::optional<Account> lead = FindAccount("bin"), colleague = FindAccount("daemon");
    if (geteuid() == 0 && !(lead && lead->uid == kLead && colleague && colleague->uid == kColleague))
      GTEST_SKIP() << "the accounts bin (uid 2) and daemon (uid 1) are not here";
  }
  // A folder under the scratch folder with this owner, group and mode.
  std::string Folder(const std::string& name, uid_t owner, gid_t group, mode_t bits) {
    const std::filesystem::path folder = Scratch() / name;
    std::filesystem::create_directories(folder);
    EXPECT_EQ(chown(folder.c_str(), owner, group), 0);
    EXPECT_EQ(chmod(folder.c_str(), bits), 0);
    return folder.string();
  }
  // A file with this text, owner, group and mode.
  static void File(const std::string& path, const std::string& text, uid_t owner, gid_t group, mode_t bits) {
    WriteFile(path, text);
    EXPECT_EQ(chown(path.c_str(), owner, group), 0);
    EXPECT_EQ(chmod(path.c_str(), bits), 0);
  }
  // A symbolic link `path` to `to`, made by `owner`.
  static void Link(const std::string& path, const std::string& to, uid_t owner) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink(to, path);
    EXPECT_EQ(lchown(path.c_str(), owner, kTeam), 0);
  }
};

// What one run through `link` (with a plain output beside it) says and
// does: the start check's reason, whether the open and the commit went
// through.
struct Outcome {
  std::string reason;  // empty: the start check let it through
  bool written = false;
};

Outcome RunThrough(const std::string& link, const std::string& beside) {
  Outcome outcome;
  CanWriteFile(link, outcome.reason);
  outcome.written = WriteOutputs({{beside, "new program"}, {link, "new list"}});
  return outcome;
}

// Runs RunThrough as `user` (with only `group`) in a child, and gives back
// what it found as one text: "written" or the reason.
std::string RunThroughAs(uid_t user, const std::string& link, const std::string& beside, gid_t group = kTeam) {
  return InChild([&] {
    if (user != 0 && !DropToUser(user, group)) return std::string("could not become the user");
    const Outcome outcome = RunThrough(link, beside);
    if (outcome.reason.empty() != outcome.written) return "checked \"" + outcome.reason + "\", written " +
                                                          std::to_string(outcome.written);
    return outcome.written ? std::string("written") : outcome.reason;
  });
}

// A colleague replaces an output's name with a link to this user's own
// file (its .bashrc), or to a file not there yet in this user's home, or
// the folder the output names with a link to this user's home; the shared
// folder is sticky (where the system would not follow such a link) or the
// team's group folder. So too a link to a file every user may write in
// this user's 0700 folder, which the colleague cannot reach, and a link in
// place of the output's folder to a sticky folder where the output is
// this user's own file, which the colleague may not replace. The output
// is refused before anything is written, the line names the link and its
// maker, and this user's files and the run's other output are as they
// were.
TEST_F(ForeignLinkTest, AColleaguesLinkToThisUsersFileIsRefused) {
  SKIP_UNLESS_ROOT("a colleague's link is another user's");
  const std::string home = Folder("home", kUser, kUser, 0755);
  File(home + "/.bashrc", "this user's shell setup", kUser, kUser, 0644);
  const std::string own = Folder("own", kUser, kUser, 0700);
  File(own + "/open.PIK", "this user's open list", kUser, kUser, 0666);
  const std::string sticky = Folder("sticky", 0, 0, 01777);
  File(sticky + "/board.PIK", "this user's list", kUser, kTeam, 0644);
  const struct Case {
    const char* what;
    mode_t folder_bits;
    const char* link;    // in the shared folder
    std::string to;
    const char* output;  // in the shared folder
    std::string refusal;
  } cases[] = {
      {"a sticky folder, to an existing file", 01777, "board.PIK", home + "/.bashrc", "board.PIK",
       "write " + home + "/.bashrc"},
      {"a group folder, to an existing file", 02770, "board.PIK", home + "/.bashrc", "board.PIK",
       "write " + home + "/.bashrc"},
      {"a sticky folder, to a new file", 01777, "board.PIK", home + "/.profile", "board.PIK", "make files in " + home},
      {"a group folder, to a new file", 02770, "board.PIK", home + "/.profile", "board.PIK", "make files in " + home},
      {"a sticky folder, a folder to this user's home", 01777, "out", home, "out/.bashrc", "make files in " + home},
      {"a group folder, a folder to this user's home", 02770, "out", home, "out/.profile", "make files in " + home},
      {"a group folder, to a 0666 file in this user's 0700 folder", 02770, "board.PIK", own + "/open.PIK",
       "board.PIK", "search " + own},
      {"a group folder, a folder to a sticky folder over this user's file", 02770, "out", sticky, "out/board.PIK",
       "replace " + sticky + "/board.PIK in the sticky folder " + sticky},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "shared");
    const std::string shared = Folder("shared", 0, kTeam, c.folder_bits);
    const std::string link = shared + "/" + c.link, beside = shared + "/board.PRG";
    File(beside, "earlier program", kUser, kTeam, 0644);
    Link(link, c.to, kColleague);
    const std::string said = RunThroughAs(kUser, shared + "/" + c.output, beside);
    EXPECT_EQ(said, "the link " + link + " was made by daemon (uid 1), who may not " + c.refusal);
    EXPECT_EQ(ReadFile(home + "/.bashrc"), "this user's shell setup");
    EXPECT_EQ(ReadFile(own + "/open.PIK"), "this user's open list");
    EXPECT_EQ(ReadFile(sticky + "/board.PIK"), "this user's list");
    EXPECT_FALSE(std::filesystem::exists(home + "/.profile"));
    EXPECT_EQ(ReadFile(beside), "earlier program");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
  }
}

// The line for a refused link says what the check that refused it found:
// the link changed after the check (here into a link of this user's own,
// which a check would follow) does not change the words, which still name
// the link, its maker and what it may not do.
TEST_F(ForeignLinkTest, ARefusalsLineIsWhatTheRefusingCheckFound) {
  SKIP_UNLESS_ROOT("a colleague's link is another user's");
  const std::string home = Folder("home", kUser, kUser, 0755), bashrc = home + "/.bashrc";
  File(bashrc, "this user's shell setup", kUser, kUser, 0644);
  const std::string shared = Folder("shared", 0, kTeam, 02770), link = shared + "/board.PIK";
  Link(link, bashrc, kColleague);
  const std::string said = InChild([&] {
    if (!DropToUser(kUser, kTeam)) return std::string("could not become the user");
    int error = 0;
    if (CanOpenOutput(link, error) || error != kForeignLinkError) return "not refused for the link: " + std::to_string(error);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(bashrc, link);
    return OpenFailureReason(link, error);
  });
  EXPECT_EQ(said, "the link " + link + " was made by daemon (uid 1), who may not write " + bashrc);
}

// A refused link's line is in the judgement's words alone: the CSV bills'
// writer's hint ("is it open in Excel?") is no part of it, neither at the
// start check nor where the writer opens the file.
TEST_F(ForeignLinkTest, ACsvOutputsLinkRefusalIsSaidInTheJudgementsWords) {
  SKIP_UNLESS_ROOT("root's run through another user's link");
  const std::string system = Folder("system", 0, 0, 0755), setting = system + "/setting";
  File(setting, "root's setting", 0, 0, 0600);
  const std::string jobs = Folder("jobs", kLead, kLead, 0755), csv = jobs + "/board.CSV";
  Link(csv, setting, kLead);
  const std::string refusal = "the link " + csv + " was made by bin (uid 2), who may not write " + setting;
  int error = 0;
  EXPECT_FALSE(CanOpenOutput(csv, error));
  EXPECT_EQ(OpenFailureLine(csv, error, " is it open in Excel?"),
            "cannot open file " + csv + " (" + refusal + "); nothing was written");
  {
    OutputRun run;
    OutputFile out;
    EXPECT_FALSE(OpenWriterFile(out, csv, OutputFile::Text, "cannot open file: ", " is it open in Excel?"));
  }
  EXPECT_EQ(LogLines(), std::vector<std::string>{"cannot open file: " + csv + " (" + refusal + "); nothing was written"});
  EXPECT_EQ(ReadFile(setting), "root's setting");
}

// Root's run through a link that the folder's owner made to a file only
// root may write, to a file every user may write in a folder only root may
// search, or in place of a folder to a folder only root may write, is
// refused as well: root may write there, the link's maker may not.
TEST_F(ForeignLinkTest, RootsRunThroughAFolderOwnersLinkToARootOnlyFileIsRefused) {
  SKIP_UNLESS_ROOT("root's run through another user's link");
  const std::string vault = Folder("vault", 0, 0, 0700), secret = vault + "/secret", open = vault + "/open";
  File(secret, "root's own", 0, 0, 0600);
  File(open, "root's open", 0, 0, 0666);
  const std::string system = Folder("system", 0, 0, 0755), setting = system + "/setting";
  File(setting, "root's setting", 0, 0, 0600);
  const struct Case {
    const char* what;
    const char* link;    // in the owner's folder
    std::string to;
    const char* output;  // in the owner's folder
    std::string refusal;
  } cases[] = {
      {"a link to a root-only file", "board.PIK", setting, "board.PIK", "write " + setting},
      {"a link to a 0666 file in a root-only folder", "board.PIK", open, "board.PIK", "search " + vault},
      {"a link to a root-only file in a root-only folder", "board.PIK", secret, "board.PIK", "search " + vault},
      {"a link to its folder", "out", vault, "out/secret", "search " + vault},
      {"a link to a folder only root may write", "out", system, "out/setting", "make files in " + system},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "jobs");
    const std::string jobs = Folder("jobs", kLead, kLead, 0755);
    const std::string link = jobs + "/" + c.link, beside = jobs + "/board.PRG";
    File(beside, "earlier program", kLead, kLead, 0644);
    Link(link, c.to, kLead);
    EXPECT_EQ(RunThroughAs(0, jobs + "/" + c.output, beside),
              "the link " + link + " was made by bin (uid 2), who may not " + c.refusal);
    EXPECT_EQ(ReadFile(secret), "root's own");
    EXPECT_EQ(ReadFile(open), "root's open");
    EXPECT_EQ(ReadFile(setting), "root's setting");
    EXPECT_EQ(ReadFile(beside), "earlier program");
  }
}

// Folders `names` made one in another below `top`, each by its
// descriptor, so that the path they end in may be longer than a path can
// be; the last gets `mode` and a file "open.PIK" every user may write.
void MakeDeepFolders(const std::string& top, const std::vector<std::string>& names, mode_t mode) {
  int dir = open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0) << top;
  for (const std::string& name : names) {
    mkdirat(dir, name.c_str(), 0755);
    const int next = openat(dir, name.c_str(), O_DIRECTORY | O_CLOEXEC);
    close(dir);
    ASSERT_GE(next, 0) << name;
    dir = next;
  }
  const int file = openat(dir, "open.PIK", O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(file, 0);
  ASSERT_EQ(write(file, "root's open list", 16), 16);
  EXPECT_EQ(fchmod(file, 0666), 0);
  close(file);
  EXPECT_EQ(fchmod(dir, mode), 0);
  close(dir);
}

// The folder the run writes in is judged as the run's walk holds it, not
// by its path again: the folder owner's link leads (through a link of
// root's own) to a 0666 file in a root-only folder whose path is longer
// than a path may be, so no name leads there, only the walk. Root's run
// through it is refused, naming the link, its maker and the folder.
TEST_F(ForeignLinkTest, AFolderTooDeepToNameIsJudgedAsTheRunHoldsIt) {
  SKIP_UNLESS_ROOT("root's run through another user's link");
  const std::string deep = Folder("deep", 0, 0, 0755);
  std::vector<std::string> outer, inner;
  std::string inner_text;
  for (int i = 0; i < 10; ++i) outer.push_back(std::string(240, 'n') + std::to_string(i));
  for (int i = 0; i < 8; ++i) {
    inner.push_back(std::string(240, 'm') + std::to_string(i));
    inner_text += (i ? "/" : "") + inner.back();
  }
  std::string outer_path = deep;
  for (const std::string& name : outer) outer_path += "/" + name;
  MakeDeepFolders(deep, outer, 0755);
  std::vector<std::string> all = inner;
  all.push_back("vault");
  MakeDeepFolders(outer_path, all, 0700);
  std::filesystem::create_symlink(inner_text, outer_path + "/hop");  // root's own
  const std::string vault = std::filesystem::canonical(outer_path).string() + "/" + inner_text + "/vault";
  ASSERT_GT(vault.size(), static_cast<size_t>(PATH_MAX));
  const std::string jobs = Folder("jobs", kLead, kLead, 0755), link = jobs + "/board.PIK";
  const std::string beside = jobs + "/board.PRG";
  File(beside, "earlier program", kLead, kLead, 0644);
  Link(link, "../deep" + outer_path.substr(deep.size()) + "/hop/vault/open.PIK", kLead);
  EXPECT_EQ(RunThroughAs(0, link, beside), "the link " + link + " was made by bin (uid 2), who may not search " + vault);
  EXPECT_EQ(ReadFile(beside), "earlier program");
  // Cut short enough to be named, and removed.
  const std::string cut = (Scratch() / "cut").string();
  ASSERT_EQ(rename((outer_path + "/" + inner[0] + "/" + inner[1] + "/" + inner[2]).c_str(), cut.c_str()), 0);
  EXPECT_EQ(ReadFile(cut + "/" + inner[3] + "/" + inner[4] + "/" + inner[5] + "/" + inner[6] + "/" + inner[7] +
                     "/vault/open.PIK"),
            "root's open list");
}

// The rounds of the rename race: QUORVANTEL_LINK_RACE_ROUNDS for root's
// runs (half as many for a user's), else 20.
int RaceRounds() {
  const char* set = std::getenv("QUORVANTEL_LINK_RACE_ROUNDS");
  const int rounds = set ? std::atoi(set) : 0;
  return rounds > 0 ? rounds : 20;
}

// Every file and folder under `top` but those under `except`, with what
// it holds, owner and mode.
std::map<std::string, FileState> Outside(const std::string& top, const std::string& except) {
  std::map<std::string, FileState> found;
  for (auto it = std::filesystem::recursive_directory_iterator(top); it != std::filesystem::recursive_directory_iterator();
       ++it) {
    if (it->path() == except) {
      it.disable_recursion_pending();
      continue;
    }
    struct stat info {};
    if (lstat(it->path().c_str(), &info) != 0) continue;
    found[it->path().string()] = {S_ISREG(info.st_mode) ? ReadFile(it->path().string()) : "", info.st_uid,
                                  info.st_gid, info.st_mode};
  }
  return found;
}

// A colleague's link in the output folder whose text runs through a
// folder of the colleague's own and back up ("ATT/x/../../../F/board.PIK"),
// to a file the colleague may not write, while the colleague renames ATT/x
// away and back as fast as it can: the walk then meets x in place or not,
// and ".." leads where x is at that moment. Each run is refused, or finds
// no file where the walk led; nothing outside the output folder changes.
// Root's run in the colleague's folder toward a root-only file, and a
// user's run in a team share toward a file of its own in another folder.
TEST_F(ForeignLinkTest, AFolderRenamedInALoopOnALinksWayNeverLeadsTheRunOut) {
  SKIP_UNLESS_ROOT("a colleague's link is another user's");
  const struct Case {
    const char* what;
    uid_t user;
    uid_t share_owner;
    mode_t share_bits;
    uid_t file_owner;
    mode_t folder_bits, file_bits;
    int rounds;
  } cases[] = {
      {"root's run in the colleague's folder", 0, kColleague, 0755, 0, 0700, 0600, RaceRounds()},
      {"a user's run in a team share", kUser, 0, 02777, kUser, 0755, 0644, RaceRounds() / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "race");
    const std::string race = Folder("race", 0, 0, 0755);
    const std::string share = Folder("race/share", c.share_owner, kTeam, c.share_bits);
    const std::string att = Folder("race/share/ATT", kColleague, kTeam, 0755);
    const std::string x = Folder("race/share/ATT/x", kColleague, kTeam, 0755), away = share + "/away";
    const std::string folder = Folder("race/theirs", c.file_owner, c.file_owner, c.folder_bits);
    File(folder + "/board.PIK", "the earlier list", c.file_owner, c.file_owner, c.file_bits);
    const std::string link = share + "/board.PIK", beside = share + "/board.PRG";
    File(beside, "earlier program", c.user, kTeam, 0644);
    Link(link, "ATT/x/../../../theirs/board.PIK", kColleague);
    const std::string refusal = "the link " + link + " was made by daemon (uid 1), who may not " +
                                (c.user ? "write " + folder + "/board.PIK" : "search " + folder);
    const std::map<std::string, FileState> before = Outside(race, share);
    std::map<std::string, int> said;
    for (int round = 0; round < c.rounds; ++round) {
      const pid_t colleague = fork();
      ASSERT_GE(colleague, 0);
      if (colleague == 0) {
        for (;;) {
          rename(x.c_str(), away.c_str());
          rename(away.c_str(), x.c_str());
        }
      }
      const std::string outcome = RunThroughAs(c.user, link, beside);
      kill(colleague, SIGKILL);
      waitpid(colleague, nullptr, 0);
      rename(away.c_str(), x.c_str());
      ++said[outcome == refusal ? "refused" : outcome];
      EXPECT_NE(outcome, "written") << "round " << round;
      EXPECT_EQ(Outside(race, share), before) << "round " << round << ": " << outcome;
      EXPECT_EQ(ReadFile(beside), "earlier program") << "round " << round;
    }
    // Without the renames, the link is refused.
    EXPECT_EQ(RunThroughAs(c.user, link, beside), refusal);
    for (const auto& [outcome, count] : said) std::cout << c.what << ": " << count << " x " << outcome << "\n";
  }
}

// A lead's link in the team's folder to the machine's share is followed for
// a member of the team and for root, wherever the lead may write: a share
// file of the lead's own, one every user may write, a new file in a share
// folder of the lead's; the share gets the new text and the link stays.
// So is a chain of two links where the second is this user's own, and the
// lead's link in place of a folder to the lead's share folder, where the
// file is the running user's own.
TEST_F(ForeignLinkTest, ALeadsLinkToAShareTheLeadMayWriteIsFollowed) {
  SKIP_UNLESS_ROOT("a lead's link is another user's");
  const std::string share = Folder("share", kLead, kTeam, 0777);
  constexpr uid_t kRunsUser = static_cast<uid_t>(-1);
  const struct Case {
    const char* what;
    uid_t file_owner;  // 0 with no bits: no file yet
    mode_t file_bits;
    bool through_own_link;
    bool folder_link;
  } cases[] = {
      {"the lead's own share file", kLead, 0666, false, false},
      {"a share file every user may write", 0, 0666, false, false},
      {"a new file in the lead's share folder", 0, 0, false, false},
      {"through a link of this user's own", kLead, 0666, true, false},
      {"the share folder through the lead's link", kRunsUser, 0644, false, true},
  };
  for (const uid_t user : {kUser, uid_t{0}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (user ? ", a member's run" : ", root's run"));
      std::filesystem::remove_all(Scratch() / "team");
      const std::string team = Folder("team", kLead, kTeam, 02777);
      const std::string machine = share + "/machine.PIK";
      std::filesystem::remove(machine);
      if (c.file_bits) File(machine, "earlier list", c.file_owner == kRunsUser ? user : c.file_owner, kTeam, c.file_bits);
      const std::string link = team + (c.folder_link ? "/current" : "/board.PIK"), beside = team + "/board.PRG";
      std::string leads_to = c.folder_link ? share : machine;
      if (c.through_own_link) {
        leads_to = team + "/own-link";
        Link(leads_to, machine, user);
      }
      Link(link, leads_to, kLead);
      EXPECT_EQ(RunThroughAs(user, c.folder_link ? link + "/machine.PIK" : link, beside), "written");
      EXPECT_EQ(ReadFile(machine), "new list");
      EXPECT_EQ(ReadFile(beside), "new program");
      EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
  }
}

// A share folder and file that the lead's group (bin) may write, and no
// one else but root: the lead's link there is followed, for a member's run
// of that group and for root's; a colleague's (daemon, not in it) is
// refused; so is the link of a uid the system does not know, with a line
// that says its groups are unknown. That uid's link to a file of its own
// in a folder of its own is followed: its owner bits decide.
TEST_F(ForeignLinkTest, ALinkIsFollowedWhereItsMakersGroupMayWrite) {
  SKIP_UNLESS_ROOT("links other users made");
  if (getpwuid(kStranger)) GTEST_SKIP() << "uid 4242 has a passwd entry here";
  const std::string share = Folder("share", 0, kLeadsGroup, 02775);
  const std::string strangers = Folder("strangers", kStranger, kLeadsGroup, 02775);
  const struct Case {
    const char* what;
    uid_t maker;
    std::string folder;
    uid_t file_owner;
    std::string refusal;  // after "was made by "; "" where followed
  } cases[] = {
      {"the lead's, whose group may write", kLead, share, 0, ""},
      {"a colleague's, outside that group", kColleague, share, 0,
       "daemon (uid 1), who may not write " + share + "/machine.PIK"},
      {"of a uid the system does not know", kStranger, share, 0, "uid 4242, whose groups this system does not know"},
      {"of a uid the system does not know, to its own file", kStranger, strangers, kStranger, ""},
  };
  for (const uid_t user : {kUser, uid_t{0}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (user ? ", a member's run" : ", root's run"));
      std::filesystem::remove_all(Scratch() / "team");
      const std::string team = Folder("team", 0, kTeam, 02777);
      const std::string machine = c.folder + "/machine.PIK";
      File(machine, "earlier list", c.file_owner, kLeadsGroup, 0664);
      const std::string link = team + "/board.PIK", beside = team + "/board.PRG";
      Link(link, machine, c.maker);
      const std::string said = RunThroughAs(user, link, beside, kLeadsGroup);
      if (c.refusal.empty()) {
        EXPECT_EQ(said, "written");
        EXPECT_EQ(ReadFile(machine), "new list");
      } else {
        EXPECT_EQ(said, "the link " + link + " was made by " + c.refusal);
        EXPECT_EQ(ReadFile(machine), "earlier list");
      }
    }
  }
}

// An ACL as the kernel keeps it in system.posix_acl_access: version 2,
// then (tag, permissions, id) entries in the order of their tags.
std::string AclBytes(const std::vector<std::pair<uint16_t, std::pair<uint16_t, uint32_t>>>& entries) {
  std::string bytes(4, '\0');
  bytes[0] = 2;
  for (const auto& [tag, rest] : entries) {
    const uint16_t perm = rest.first;
    const uint32_t id = rest.second;
    bytes.append(reinterpret_cast<const char*>(&tag), 2);
    bytes.append(reinterpret_cast<const char*>(&perm), 2);
    bytes.append(reinterpret_cast<const char*>(&id), 4);
  }
  return bytes;
}

// Where the share file's ACL names the lead, it decides: rw for the lead is
// followed; rw for the lead masked to r, or rw for another user only, is
// not, though the file's group and other bits alone would not tell.
TEST_F(ForeignLinkTest, AShareFilesAclDecidesWhetherTheLeadMayWriteIt) {
  SKIP_UNLESS_ROOT("a lead's link is another user's");
  constexpr uint16_t kUserObj = 0x01, kNamedUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
  constexpr uint32_t kNoId = 0xFFFFFFFF;
  const std::string share = Folder("share", 0, kTeam, 0755);
  const struct Case {
    const char* what;
    uid_t named;
    uint16_t mask;
    bool followed;
  } cases[] = {
      {"rw for the lead", kLead, 6, true},
      {"rw for the lead, masked to r", kLead, 4, false},
      {"rw for another user", kColleague, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "team");
    const std::string team = Folder("team", kLead, kTeam, 02777);
    const std::string machine = share + "/machine.PIK";
    File(machine, "earlier list", 0, 0, 0644);
    const std::string acl = AclBytes({{kUserObj, {6, kNoId}},
                                      {kNamedUser, {6, c.named}},
                                      {kGroupObj, {4, kNoId}},
                                      {kMask, {c.mask, kNoId}},
                                      {kOther, {4, kNoId}}});
    if (setxattr(machine.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
      GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    const std::string link = team + "/board.PIK", beside = team + "/board.PRG";
    Link(link, machine, kLead);
    // Root runs: it may write the share file whatever its ACL says.
    const std::string said = RunThroughAs(0, link, beside);
    if (c.followed) {
      EXPECT_EQ(said, "written");
      EXPECT_EQ(ReadFile(machine), "new list");
    } else {
      EXPECT_EQ(said, "the link " + link + " was made by bin (uid 2), who may not write " + machine);
      EXPECT_EQ(ReadFile(machine), "earlier list");
    }
  }
}

}  // namespace
