// A symbolic link another user made in a shared folder never steers a run
// into a file that user could not write: such an output is refused before
// anything is written, with a line naming the link and its owner. A link
// that leads where its owner may write (a lead's link to the machine's
// share) is followed, whoever runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "as_user.h"
#include "model/commit/commit.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "needs_root.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

constexpr uid_t kLead = 41001, kUser = 41002, kColleague = 41003;
constexpr gid_t kTeam = 41000;

class ForeignLinkTest : public BoardTest {
 protected:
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

// Runs RunThrough as `user` (group kTeam) in a child, and gives back what
// it found as one text: "written" or the reason.
std::string RunThroughAs(uid_t user, const std::string& link, const std::string& beside) {
  return InChild([&] {
    if (user != 0 && !DropToUser(user, kTeam)) return std::string("could not become the user");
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
// team's group folder. The output is refused before anything is written,
// the line names the link and its owner, and this user's file and the
// run's other output are as they were.
TEST_F(ForeignLinkTest, AColleaguesLinkToThisUsersFileIsRefused) {
  SKIP_UNLESS_ROOT("a colleague's link is another user's");
  const std::string home = Folder("home", kUser, kUser, 0755);
  File(home + "/.bashrc", "this user's shell setup", kUser, kUser, 0644);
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "shared");
    const std::string shared = Folder("shared", 0, kTeam, c.folder_bits);
    const std::string link = shared + "/" + c.link, beside = shared + "/board.PRG";
    File(beside, "earlier program", kUser, kTeam, 0644);
    Link(link, c.to, kColleague);
    const std::string said = RunThroughAs(kUser, shared + "/" + c.output, beside);
    EXPECT_EQ(said, "the link " + link + " was made by uid 41003, who may not " + c.refusal);
    EXPECT_EQ(ReadFile(home + "/.bashrc"), "this user's shell setup");
    EXPECT_FALSE(std::filesystem::exists(home + "/.profile"));
    EXPECT_EQ(ReadFile(beside), "earlier program");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
  }
}

// Root's run through a link that the folder's owner made to a file only
// root may write, or in place of a folder to a folder only root may write,
// is refused as well: root may write there, the link's owner may not.
TEST_F(ForeignLinkTest, RootsRunThroughAFolderOwnersLinkToARootOnlyFileIsRefused) {
  SKIP_UNLESS_ROOT("root's run through another user's link");
  const std::string vault = Folder("vault", 0, 0, 0700), secret = vault + "/secret";
  File(secret, "root's own", 0, 0, 0600);
  const struct Case {
    const char* what;
    const char* link;    // in the owner's folder
    std::string to;
    const char* output;  // in the owner's folder
    std::string refusal;
  } cases[] = {
      {"a link to the file", "board.PIK", secret, "board.PIK", "write " + secret},
      {"a link to its folder", "out", vault, "out/secret", "make files in " + vault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Scratch() / "jobs");
    const std::string jobs = Folder("jobs", kLead, kLead, 0755);
    const std::string link = jobs + "/" + c.link, beside = jobs + "/board.PRG";
    File(beside, "earlier program", kLead, kLead, 0644);
    Link(link, c.to, kLead);
    EXPECT_EQ(RunThroughAs(0, jobs + "/" + c.output, beside),
              "the link " + link + " was made by uid 41001, who may not " + c.refusal);
    EXPECT_EQ(ReadFile(secret), "root's own");
    EXPECT_EQ(ReadFile(beside), "earlier program");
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
      EXPECT_EQ(said, "the link " + link + " was made by uid 41001, who may not write " + machine);
      EXPECT_EQ(ReadFile(machine), "earlier list");
    }
  }
}

}  // namespace
