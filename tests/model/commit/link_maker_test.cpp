// The judgement of what another user's link's maker may do where it leads
// is the kernel's own: over a table of modes, owners, groups, ACLs, sticky
// folders and folders on the way, it says what a child process that takes
// the maker's ids and groups finds when it tries the same write. It says
// the same where /proc is not mounted, whoever judges: root, or a plain
// user who may search a folder on the way but not read it.
#include "model/commit/link_maker.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts.h"
#include "as_user.h"
#include "model/commit/faults.h"
#include "model/commit/output_folder.h"
#include "needs_root.h"
#include "test_support.h"

namespace {

// The judgement of `act` at `path` (the file, or for kCreate the folder),
// made as a run makes it: on the folder its walk opened. A walk that
// fails is the kernel's own refusal of this process, which is the maker.
MakerVerdict Judge(uid_t maker, MakerAct act, const std::string& path) {
  ResolvedOutput walked;
  int error = 0;
  if (!ResolveOutput(act == MakerAct::kCreate ? path + "/." : path, walked, error))
    return {false, "the walk failed: " + std::string(std::strerror(error))};
  return JudgeLinkMaker(maker, act, walked.folder->fd, walked.real, act == MakerAct::kCreate ? "" : walked.name);
}

// The judgement's words: "may", or its refusal.
std::string Said(const MakerVerdict& verdict) { return verdict.may ? "may" : verdict.refusal; }

// What this process judges with /proc and as where it is not mounted: the
// words where both say the same, else both.
std::string JudgedWithAndWithoutProc(uid_t maker, MakerAct act, const std::string& path) {
  const std::string with = Said(Judge(maker, act, path));
  ActWithoutProc(true);
  const std::string without = Said(Judge(maker, act, path));
  ActWithoutProc(false);
  return with == without ? with : "with /proc: " + with + "; without: " + without;
}

// A file or folder of a row: its owner and group (by name), mode and ACL
// ("" for none).
struct Node {
  const char* owner;
  const char* group;
  mode_t mode;
  const char* acl = "";
};

// One row: `maker` does `act` at folder/file (kWrite, kReplace) or in
// folder (kCreate), where folder lies in way, way in a plain root-owned
// folder. A null file.owner: no file there.
struct Row {
  const char* what;
  const char* maker;
  MakerAct act;
  Node way;
  Node folder;
  Node file;
};

constexpr Node kOpenWay{"root", "root", 0755};
constexpr Node kNoFile{nullptr, nullptr, 0};

// A case of the tables whose folders and file are of one user: their
// modes, the file's 0 for none.
struct OwnWay {
  const char* what;
  MakerAct act;
  mode_t way, folder, file;
};

class LinkMakerTest : public BoardTest {
 protected:
  // Lays base/way/folder/file (no file where its mode is 0) and a text at
  // base/mine to rename over it, with `c`'s modes, each given to `owner`
  // unless it is -1: the path acted on, the folder for kCreate.
  static std::string LayOwnWay(const std::filesystem::path& base, const OwnWay& c, uid_t owner) {
    const std::filesystem::path way = base / "way", folder = way / "folder", file = folder / "file";
    std::filesystem::create_directories(folder);
    if (c.file) WriteFile(file.string(), "earlier text");
    WriteFile((base / "mine").string(), "the maker's text");
    const std::pair<std::filesystem::path, mode_t> modes[] = {
        {base / "mine", 0600}, {file, c.file}, {folder, c.folder}, {way, c.way}, {base, 0755}};
    for (const auto& [path, mode] : modes) {
      if (path == file && !c.file) continue;
      if (owner != static_cast<uid_t>(-1)) {
        EXPECT_EQ(chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0) << path;
      }
      EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
    }
    return c.act == MakerAct::kCreate ? folder.string() : file.string();
  }
  // Makes LayOwnWay's folders searchable again, so the scratch folder can
  // be removed.
  static void OpenUpOwnWay(const std::filesystem::path& base) {
    chmod((base / "way").c_str(), 0755);
    chmod((base / "way" / "folder").c_str(), 0755);
  }
  // Makes `path` as `node` says; false (with a failure) where it cannot.
  static bool Shape(const std::string& path, const Node& node) {
    const uid_t owner = FindAccount(node.owner) ? FindAccount(node.owner)->uid : static_cast<uid_t>(-1);
    const gid_t group = GroupId(node.group);
    if (owner == static_cast<uid_t>(-1) || group == static_cast<gid_t>(-1)) {
      ADD_FAILURE() << "no user " << node.owner << " or group " << node.group;
      return false;
    }
    EXPECT_EQ(chown(path.c_str(), owner, group), 0) << path;
    EXPECT_EQ(chmod(path.c_str(), node.mode), 0) << path;
    if (*node.acl) {
      const std::string why = SetAcl(path, node.acl);
      if (!why.empty()) {
        ADD_FAILURE() << why;
        return false;
      }
    }
    return true;
  }

  // Lays out row `at` under the scratch folder: way/folder/file, and a
  // file of the maker's own to rename over the file. The path acted on.
  std::string LayOut(const Row& row, size_t at, std::string& source) {
    const std::filesystem::path base = Scratch() / ("row" + std::to_string(at));
    const std::filesystem::path way = base / "way", folder = way / "folder", own = base / "own";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(own);
    const std::string file = (folder / "file").string();
    if (row.file.owner) WriteFile(file, "earlier text");
    source = (own / "mine").string();
    WriteFile(source, "the maker's text");
    const Node maker_own{row.maker, "root", 0700};
    const bool shaped = Shape(own.string(), maker_own) && Shape(source, maker_own) &&
                        (!row.file.owner || Shape(file, row.file)) && Shape(folder.string(), row.folder) &&
                        Shape(way.string(), row.way);
    if (!shaped) return {};
    return row.act == MakerAct::kCreate ? folder.string() : file;
  }

  // What the kernel says when a process of `maker` tries `act` at `path`:
  // "may", "may not", or what else went wrong.
  static std::string KernelSays(const Account& maker, MakerAct act, const std::string& path,
                                const std::string& source) {
    return InChild([&]() -> std::string {
      if (!BecomeAccount(maker)) return "could not become " + maker.name;
      return Trying(act, path, source);
    });
  }

  // What the kernel says when this process tries `act` at `path`.
  static std::string Trying(MakerAct act, const std::string& path, const std::string& source) {
    bool done = false;
    if (act == MakerAct::kWrite) {
      const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
      done = fd >= 0;
      if (done) close(fd);
    } else if (act == MakerAct::kCreate) {
      const std::string made = path + "/made-by-the-maker";
      const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      done = fd >= 0;
      if (done) {
        close(fd);
        unlink(made.c_str());
      }
    } else {
      done = rename(source.c_str(), path.c_str()) == 0;
    }
    if (done) return "may";
    if (errno == EACCES || errno == EPERM) return "may not";
    return std::string("failed: ") + std::strerror(errno);
  }

  // Checks the judgement against the kernel on every row, and that it
  // says the same without /proc, by root and by a plain user who is not
  // the maker (nobody, or daemon where nobody is the maker): root reads
  // every folder, the plain user not those it may only search. That user's
  // own rights may refuse its walk or its climb, and its words then differ
  // from root's, never between the two ways.
  void ExpectKernelsAnswers(const std::vector<Row>& rows) {
    if (const std::string why = WhyNoAcls(Scratch().string()); !why.empty()) GTEST_SKIP() << why;
    for (const Row& row : rows)
      if (!FindAccount(row.maker)) GTEST_SKIP() << "no user " << row.maker << " here";
    const std::optional<Account> nobody = FindAccount("nobody"), daemon = FindAccount("daemon");
    if (!nobody || !daemon) GTEST_SKIP() << "no user nobody or daemon here";
    for (size_t at = 0; at < rows.size(); ++at) {
      const Row& row = rows[at];
      SCOPED_TRACE(row.what);
      const std::optional<Account> maker = FindAccount(row.maker);
      ASSERT_TRUE(maker) << "no user " << row.maker;
      std::string source;
      const std::string path = LayOut(row, at, source);
      if (path.empty()) continue;
      const MakerVerdict verdict = Judge(maker->uid, row.act, path);
      EXPECT_EQ(verdict.may ? "may" : "may not", KernelSays(*maker, row.act, path, source)) << verdict.refusal;
      EXPECT_EQ(verdict.may, verdict.refusal.empty()) << verdict.refusal;
      EXPECT_EQ(JudgedWithAndWithoutProc(maker->uid, row.act, path), Said(verdict));
      const Account& judge = maker->uid == nobody->uid ? *daemon : *nobody;
      const std::string differs = InChild([&] {
        if (!BecomeAccount(judge)) return "could not become " + judge.name;
        const std::string said = JudgedWithAndWithoutProc(maker->uid, row.act, path);
        return said.starts_with("with /proc: ") ? said : std::string();
      });
      EXPECT_EQ(differs, "") << "judged by " << judge.name;
    }
  }
};

constexpr MakerAct kWrite = MakerAct::kWrite, kCreate = MakerAct::kCreate, kReplace = MakerAct::kReplace;
constexpr Node kFolder{"root", "root", 0755};

// The system's own accounts: daemon (group daemon), bin (group bin) and
// nobody (group nogroup), none in another's group.
TEST_F(LinkMakerTest, TheJudgementIsTheKernelsOverOwnersGroupsAclsAndStickyFolders) {
  SKIP_UNLESS_ROOT("acts as other users and gives files to them");
  const std::vector<Row> rows = {
      // Owner, group and others' bits of the file.
      {"the maker's own file", "daemon", kWrite, kOpenWay, kFolder, {"daemon", "root", 0644}},
      {"the maker's own file it may only read, though its group may write", "daemon", kWrite, kOpenWay, kFolder,
       {"daemon", "daemon", 0464}},
      {"a file of the maker's group", "bin", kWrite, kOpenWay, kFolder, {"root", "bin", 0660}},
      {"a file of a group the maker is not in", "daemon", kWrite, kOpenWay, kFolder, {"root", "bin", 0660}},
      {"a file its group may not write, the others may", "daemon", kWrite, kOpenWay, kFolder,
       {"root", "daemon", 0606}},
      {"a file the others may write, of another group", "daemon", kWrite, kOpenWay, kFolder, {"root", "bin", 0646}},
      {"a 0666 file in a root-only folder", "daemon", kWrite, kOpenWay, {"root", "root", 0700}, {"root", "root", 0666}},
      {"a 0666 file below a root-only folder", "daemon", kWrite, {"root", "root", 0700}, kFolder,
       {"root", "root", 0666}},
      {"a 0666 file below a folder the others may only search", "daemon", kWrite, {"root", "root", 0711}, kFolder,
       {"root", "root", 0666}},
      {"a 0666 file below a folder the others may read but not search", "daemon", kWrite, {"root", "root", 0766},
       kFolder, {"root", "root", 0666}},
      {"a 0666 file in a folder only its group may search, the maker's", "bin", kWrite, kOpenWay,
       {"root", "bin", 0710}, {"root", "root", 0666}},
      {"a 0666 file in a folder only its group may search, not the maker's", "daemon", kWrite, kOpenWay,
       {"root", "bin", 0710}, {"root", "root", 0666}},
      // The file's ACL.
      {"an ACL entry of the maker's", "daemon", kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, "u::rw,u:daemon:rw,g::r,m::rw,o::r"}},
      {"an ACL entry of the maker's, masked to r", "daemon", kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, "u::rw,u:daemon:rw,g::r,m::r,o::rw"}},
      {"an ACL entry of the maker's that may only read, the others may write", "daemon", kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, "u::rw,u:daemon:r,g::r,m::rw,o::rw"}},
      {"an ACL whose mask is ---: the mode's others' bits", "daemon", kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, "u::rw,u:daemon:r,g::rw,m::---,o::rw"}},
      {"an ACL whose mask is ---, in the file's group", "daemon", kWrite, kOpenWay, kFolder,
       {"root", "daemon", 0644, "u::rw,u:daemon:rw,g::rw,m::---,o::rw"}},
      {"an ACL group entry of the maker's that may only read, the others may write", "bin", kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, "u::rw,g::r,g:bin:r,m::rw,o::rw"}},
      {"an ACL group entry of the maker's", "bin", kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, "u::rw,g::r,g:bin:rw,m::rw,o::r"}},
      {"an ACL group entry of the maker's, masked to r", "bin", kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, "u::rw,g::r,g:bin:rw,m::r,o::rw"}},
      {"the file's group in the ACL, which may only read, the maker's", "bin", kWrite, kOpenWay, kFolder,
       {"root", "bin", 0644, "u::rw,g::r,g:daemon:rw,m::rw,o::rw"}},
      {"an ACL group entry of another group's, the others may write", "nobody", kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, "u::rw,g::r,g:bin:rw,m::rw,o::rw"}},
      // Files made in a folder.
      {"a folder of the maker's group", "bin", kCreate, kOpenWay, {"root", "bin", 0775}, kNoFile},
      {"a folder of a group the maker is not in", "daemon", kCreate, kOpenWay, {"root", "bin", 0775}, kNoFile},
      {"the maker's own folder", "daemon", kCreate, kOpenWay, {"daemon", "root", 0755}, kNoFile},
      {"a folder its group may not write, the others may", "daemon", kCreate, kOpenWay, {"root", "daemon", 0757},
       kNoFile},
      {"a folder the others may write and search, not read", "daemon", kCreate, kOpenWay, {"root", "root", 0733},
       kNoFile},
      {"a folder the others may write, not search", "daemon", kCreate, kOpenWay, {"root", "root", 0776}, kNoFile},
      {"a sticky folder every user may write", "daemon", kCreate, kOpenWay, {"root", "root", 01777}, kNoFile},
      {"a folder below one the maker may not search", "daemon", kCreate, {"root", "root", 0700},
       {"root", "root", 0777}, kNoFile},
      {"a folder's ACL group entry of the maker's", "bin", kCreate, kOpenWay,
       {"root", "root", 0755, "u::rwx,g::rx,g:bin:rwx,m::rwx,o::rx"}, kNoFile},
      {"a folder's ACL group entry of the maker's, masked to rx", "bin", kCreate, kOpenWay,
       {"root", "root", 0755, "u::rwx,g::rx,g:bin:rwx,m::rx,o::rwx"}, kNoFile},
      {"a folder's ACL whose mask is ---", "daemon", kCreate, kOpenWay,
       {"root", "root", 0755, "u::rwx,u:daemon:r,g::rwx,m::---,o::rwx"}, kNoFile},
      // Files replaced by a rename.
      {"another's file in a sticky folder", "daemon", kReplace, kOpenWay, {"root", "root", 01777},
       {"root", "root", 0666}},
      {"the maker's own file in a sticky folder", "daemon", kReplace, kOpenWay, {"root", "root", 01777},
       {"daemon", "root", 0644}},
      {"another's file in the maker's own sticky folder", "daemon", kReplace, kOpenWay, {"daemon", "root", 01777},
       {"root", "root", 0600}},
      {"another's file in a sticky folder of the maker's group", "bin", kReplace, kOpenWay, {"root", "bin", 01770},
       {"root", "root", 0666}},
      {"another's 0600 file in a folder every user may write", "daemon", kReplace, kOpenWay, {"root", "root", 0777},
       {"root", "root", 0600}},
      {"the maker's own file in a folder it may not write", "daemon", kReplace, kOpenWay, kFolder,
       {"daemon", "root", 0666}},
  };
  ExpectKernelsAnswers(rows);
}

// A maker whose supplementary group (not its primary one) is the file's,
// the folder's or an ACL's.
TEST_F(LinkMakerTest, TheMakersSupplementaryGroupsCountAsTheKernelCountsThem) {
  SKIP_UNLESS_ROOT("adds a user and a group to the system and acts as that user");
  const std::string tag = std::to_string(getpid());
  const std::string member = "qvlm" + tag, team = "qvlt" + tag;
  const ThrowawayUser made(member, team);
  if (!made.WhyNot().empty()) GTEST_SKIP() << made.WhyNot();
  const std::string team_acl = "u::rw,g::r,g:" + team + ":rw,m::rw,o::r",
                    team_reads_acl = "u::rw,g::r,g:" + team + ":r,m::rw,o::rw";
  const Node team_folder{"root", team.c_str(), 0775};
  const std::vector<Row> rows = {
      {"a file of the maker's team", member.c_str(), kWrite, kOpenWay, kFolder, {"root", team.c_str(), 0660}},
      {"a file of the maker's team, which may only read", member.c_str(), kWrite, kOpenWay, kFolder,
       {"root", team.c_str(), 0646}},
      {"a folder of the maker's team", member.c_str(), kCreate, kOpenWay, team_folder, kNoFile},
      {"below a folder only the maker's team may search", member.c_str(), kWrite, {"root", team.c_str(), 0710},
       kFolder, {"root", "root", 0666}},
      {"an ACL entry of the maker's team", member.c_str(), kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, team_acl.c_str()}},
      {"an ACL entry of the maker's team, which may only read", member.c_str(), kWrite, kOpenWay, kFolder,
       {"root", "root", 0644, team_reads_acl.c_str()}},
      {"another's file in a sticky folder of the maker's team", member.c_str(), kReplace, kOpenWay,
       {"root", team.c_str(), 01770}, {"root", team.c_str(), 0666}},
  };
  ExpectKernelsAnswers(rows);
}

// A maker's own files and folders: its owner bits decide, on the file and
// on every folder of the way. This runs for any user: a plain user is the
// maker itself, whose own walk the kernel refuses where the maker may not
// search; root gives the files to nobody and asks as nobody.
TEST_F(LinkMakerTest, AMakersOwnFilesAreJudgedByItsOwnerBitsAsTheKernelJudgesThem) {
  const bool root = geteuid() == 0;
  const std::optional<Account> nobody = FindAccount("nobody");
  if (root && !nobody) GTEST_SKIP() << "no user nobody here";
  const uid_t maker = root ? nobody->uid : geteuid();
  const OwnWay cases[] = {
      {"a file it may write", kWrite, 0755, 0755, 0644},
      {"a file it may only read", kWrite, 0755, 0755, 0444},
      {"a file in a folder it may not search", kWrite, 0755, 0600, 0666},
      {"a file below a folder it may search but not read", kWrite, 0300, 0755, 0666},
      {"a folder it may write", kCreate, 0755, 0755, 0},
      {"a folder it may only read and search", kCreate, 0755, 0555, 0},
      {"a file of its own in a folder it may write", kReplace, 0755, 0755, 0444},
      {"a file of its own in a folder it may not write", kReplace, 0755, 0555, 0644},
      {"a file of its own in its own sticky folder", kReplace, 0755, 01777, 0644},
  };
  for (size_t at = 0; at < std::size(cases); ++at) {
    const OwnWay& c = cases[at];
    SCOPED_TRACE(c.what);
    const std::filesystem::path base = Scratch() / ("own" + std::to_string(at));
    const std::string path = LayOwnWay(base, c, root ? maker : static_cast<uid_t>(-1)),
                      source = (base / "mine").string();
    const MakerVerdict verdict = Judge(maker, c.act, path);
    EXPECT_EQ(verdict.may ? "may" : "may not",
              root ? KernelSays(*nobody, c.act, path, source) : Trying(c.act, path, source))
        << verdict.refusal;
    OpenUpOwnWay(base);
  }
}

// Folders and a file their own user may not read, on the way or acted
// on: their ACLs are read without that right, so the judgement says the
// same with /proc and without it, and another user, the maker, may. This
// runs for any user: a plain user judges on folders of its own; root hands
// them to nobody and judges as nobody.
TEST_F(LinkMakerTest, WhatTheJudgeMayNotReadIsJudgedAlikeWithoutProc) {
  const bool root = geteuid() == 0;
  const uid_t judge = root ? kNobody : geteuid();
  const uid_t maker = judge == kNobody ? 1 : kNobody;
  const OwnWay cases[] = {
      {"a 0666 file below a folder it may only search", kWrite, 0311, 0755, 0666},
      {"a folder it may only write and search", kCreate, 0755, 0333, 0},
      {"a file it may only write", kWrite, 0755, 0755, 0266},
  };
  for (size_t at = 0; at < std::size(cases); ++at) {
    const OwnWay& c = cases[at];
    SCOPED_TRACE(c.what);
    const std::filesystem::path base = Scratch() / ("unread" + std::to_string(at));
    const std::string path = LayOwnWay(base, c, judge);
    EXPECT_EQ(InChild([&] {
                if (root && !DropToUser(kNobody, kNobodyGroup)) return std::string("could not become nobody");
                return JudgedWithAndWithoutProc(maker, c.act, path);
              }),
              "may");
    OpenUpOwnWay(base);
  }
}

// The judgement looks at the folders the run's walk opened, going up from
// the one written in: a folder on the way renamed away after the walk, or
// renamed away with another folder put under its name, is refused with a
// line naming it, where a second following of the path by name finds no
// folder there and would let the link through.
TEST_F(LinkMakerTest, AFolderOnTheWayMovedAfterTheWalkIsRefused) {
  const std::optional<Account> nobody = FindAccount("nobody");
  if (geteuid() == 0 && !nobody) GTEST_SKIP() << "no user nobody here";
  const uid_t maker = geteuid() == 0 ? nobody->uid : geteuid();
  const struct Case {
    const char* what;
    bool replaced;
    const char* why;
  } cases[] = {
      {"renamed away", false, "No such file or directory"},
      {"renamed away, another folder under its name", true, "it was moved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "share");
    const std::filesystem::path way = Scratch() / "share" / "way", folder = way / "folder";
    std::filesystem::create_directories(folder);
    WriteFile((folder / "file").string(), "earlier text");
    for (const std::filesystem::path& path : {Scratch() / "share", way, folder, folder / "file"})
      ASSERT_EQ(chmod(path.c_str(), path == folder / "file" ? 0666 : 0777), 0);
    ResolvedOutput walked;
    int error = 0;
    ASSERT_TRUE(ResolveOutput((folder / "file").string(), walked, error)) << error;
    EXPECT_TRUE(JudgeLinkMaker(maker, MakerAct::kWrite, walked.folder->fd, walked.real, walked.name).may);
    std::filesystem::rename(way, Scratch() / "share" / "away");
    if (c.replaced) std::filesystem::create_directories(folder);
    const MakerVerdict verdict = JudgeLinkMaker(maker, MakerAct::kWrite, walked.folder->fd, walked.real, walked.name);
    EXPECT_FALSE(verdict.may);
    const std::string moved = std::filesystem::canonical(Scratch()).string() + "/share/way";
    EXPECT_EQ(verdict.refusal, "and " + moved + " on its way cannot be looked at (" + c.why + ")");
  }
}

// Without /proc, a run that may read a folder reads its ACL through the
// folder it holds, never by its path: while the folder's name is swapped
// in a loop with another folder's, whose ACL lets the maker search, the
// maker is never let through. Read by path, a swap and its undoing
// between the read and the check of the folder's identity go unseen. This
// runs for any user: the folders are the running user's own, which it may
// read; the maker is another uid.
TEST_F(LinkMakerTest, AFolderSwappedInALoopNeverLendsItsAclToOneTheRunMayRead) {
  if (const std::string why = WhyNoAcls(Scratch().string()); !why.empty()) GTEST_SKIP() << why;
  const uid_t maker = geteuid() == kNobody ? 1 : kNobody;
  const std::filesystem::path held = Scratch() / "held", other = Scratch() / "other";
  std::filesystem::create_directories(held);
  std::filesystem::create_directories(other);
  WriteFile((held / "file").string(), "earlier text");
  ASSERT_EQ(chmod((held / "file").c_str(), 0666), 0);
  ASSERT_EQ(chmod(held.c_str(), 0710), 0);
  ASSERT_EQ(SetAcl(other.string(), "u::rwx,u:" + std::to_string(maker) + ":x,g::x,m::x,o::---"), "");
  const auto swap = [&held, &other] {
    return renameat2(AT_FDCWD, held.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
  };
  if (swap() != 0) GTEST_SKIP() << "names cannot be swapped here: " << std::strerror(errno);
  ASSERT_EQ(swap(), 0);
  ResolvedOutput walked;
  int error = 0;
  ASSERT_TRUE(ResolveOutput((held / "file").string(), walked, error)) << error;
  const pid_t swapper = fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0)
    for (;;) swap();
  std::map<std::string, int> said;
  ActWithoutProc(true);
  for (int round = 0; round < 2000; ++round)
    ++said[Said(JudgeLinkMaker(maker, MakerAct::kWrite, walked.folder->fd, walked.real, walked.name))];
  ActWithoutProc(false);
  kill(swapper, SIGKILL);
  waitpid(swapper, nullptr, 0);
  for (const auto& [words, count] : said) std::cout << count << " x " << words << "\n";
  EXPECT_EQ(said["may"], 0) << "rounds in which the maker was let through";
}

// Without /proc, the ACL of a folder this run may not read (its own 0331)
// is read by its path, then checked to be the folder the run holds. The run
// stopped at that read while another folder, whose ACL lets the maker make
// files there, is swapped in under the path: the maker is refused, the
// folder said moved, never judged by the other's ACL.
TEST_F(LinkMakerTest, AnAclReadByPathIsTheHeldFoldersOrRefused) {
  if (const std::string why = WhyNoAcls(Scratch().string()); !why.empty()) GTEST_SKIP() << why;
  const bool root = geteuid() == 0;
  const uid_t judge = root ? kNobody : geteuid();
  const uid_t maker = judge == kNobody ? 1 : kNobody;
  const std::filesystem::path held = Scratch() / "held", other = Scratch() / "other";
  std::filesystem::create_directories(held);
  std::filesystem::create_directories(other);
  for (const std::filesystem::path& folder : {held, other}) {
    ASSERT_EQ(chown(folder.c_str(), judge, static_cast<gid_t>(-1)), 0);
  }
  ASSERT_EQ(SetAcl(other.string(), "u::rwx,u:" + std::to_string(maker) + ":rwx,g::---,m::rwx,o::x"), "");
  ASSERT_EQ(chmod(held.c_str(), 0331), 0);
  int said[2] = {-1, -1};
  ASSERT_EQ(pipe(said), 0);
  const pid_t run = fork();
  ASSERT_GE(run, 0);
  if (run == 0) {
    close(said[0]);
    if (root && !DropToUser(kNobody, kNobodyGroup)) _exit(2);
    ResolvedOutput walked;
    int error = 0;
    if (!ResolveOutput(held.string() + "/.", walked, error)) _exit(3);
    ActWithoutProc(true);
    // The first read by path is the climb's, the second the judgement's.
    FailOutputStep(OutputStep::AclByPath, 2, -SIGSTOP);
    const std::string words = Said(JudgeLinkMaker(maker, MakerAct::kCreate, walked.folder->fd, walked.real));
    _exit(write(said[1], words.data(), words.size()) == static_cast<ssize_t>(words.size()) ? 0 : 4);
  }
  close(said[1]);
  int status = 0;
  ASSERT_EQ(waitpid(run, &status, WUNTRACED), run);
  const bool stopped = WIFSTOPPED(status);
  EXPECT_TRUE(stopped) << "the run did not stop at the read by path: status " << status;
  if (stopped) {
    EXPECT_EQ(renameat2(AT_FDCWD, held.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0) << std::strerror(errno);
    kill(run, SIGCONT);
    ASSERT_EQ(waitpid(run, &status, 0), run);
  }
  std::string words(4096, '\0');
  const ssize_t got = read(said[0], words.data(), words.size());
  close(said[0]);
  words.resize(got > 0 ? static_cast<size_t>(got) : 0);
  EXPECT_EQ(status, 0);
  const std::string real = std::filesystem::canonical(Scratch()).string() + "/held";
  EXPECT_EQ(words, "and " + real + " on its way cannot be looked at (it was moved)");
  for (const std::filesystem::path& folder : {held, other}) chmod(folder.c_str(), 0755);
}

// A maker the user database does not know: its owner bits still decide
// for its own file, and so do the mode's bits where the kernel would not
// ask for its groups (the group's and the others' alike); wherever the
// kernel would ask, it is refused, and the refusal says why.
TEST_F(LinkMakerTest, AMakerTheSystemDoesNotKnowIsRefusedWhereItsGroupsWouldCount) {
  SKIP_UNLESS_ROOT("gives files to a user the system does not know");
  constexpr uid_t kStranger = 4242;
  if (getpwuid(kStranger)) GTEST_SKIP() << "uid 4242 has a passwd entry here";
  const struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* acl;
    const char* refusal;  // "" where it may
  } cases[] = {
      {"its own file", kStranger, 0, 0644, "", ""},
      {"its own file it may only read", kStranger, 0, 0464, "", "who may not write "},
      {"a file every user may write", 0, 0, 0666, "", ""},
      {"a file only its group may write", 0, 0, 0664, "", "whose groups this system does not know"},
      {"a file with an ACL", 0, 0, 0644, "u::rw,g::r,g:bin:r,m::rw,o::rw", "whose groups this system does not know"},
  };
  if (const std::string why = WhyNoAcls(Scratch().string()); !why.empty()) GTEST_SKIP() << why;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = (Scratch() / "file").string();
    std::filesystem::remove(file);
    WriteFile(file, "earlier text");
    ASSERT_EQ(chown(file.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    if (*c.acl) {
      ASSERT_EQ(SetAcl(file, c.acl), "");
    }
    const MakerVerdict verdict = Judge(kStranger, MakerAct::kWrite, file);
    const std::string refusal = c.refusal;
    EXPECT_EQ(verdict.refusal, refusal == "who may not write " ? refusal + file : refusal);
    EXPECT_EQ(verdict.may, refusal.empty());
  }
  // A folder on the way that only its group may search.
  const std::string hidden = (Scratch() / "hidden").string();
  std::filesystem::create_directories(hidden);
  ASSERT_EQ(chmod(hidden.c_str(), 0750), 0);
  EXPECT_EQ(Judge(kStranger, MakerAct::kCreate, hidden).refusal, "whose groups this system does not know");
}

}  // namespace
