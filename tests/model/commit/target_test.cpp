// What a file keeps through a run: the new text goes into the file itself
// where a rename would lose what the file has (another link, its own
// attributes, a group this user is not in), a new file takes what the
// folder gives, and a commit that fails puts every earlier file back as it
// was, its bits too.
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
#include "model/commit/faults.h"
#include "model/commit/commit.h"
#include "model/text_file.h"
#include "needs_root.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

// An ACL as the kernel keeps it in its system.posix_acl_* attribute:
// version 2, then (tag, permissions, id) entries in the order of their tags.
struct AclEntry {
  uint16_t tag;
  uint16_t perm;
  uint32_t id;
};
constexpr uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
constexpr uint32_t kNoId = 0xFFFFFFFF;

std::string AclBytes(const std::vector<AclEntry>& entries) {
  std::string bytes(4, '\0');
  bytes[0] = 2;
  for (const AclEntry& entry : entries) bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  return bytes;
}

// rwx for the owner and for `colleague`, r-x for the rest.
std::string AclGiving(uid_t colleague) {
  return AclBytes({{kUserObj, 7, kNoId}, {kUser, 7, colleague}, {kGroupObj, 5, kNoId}, {kMask, 7, kNoId},
                   {kOther, 5, kNoId}});
}

// The value of an extended attribute, or "" with errno set.
std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? std::string() : std::string(value, static_cast<size_t>(size));
}

// The permissions of an ACL's mask entry, or -1 for an ACL without one.
int AclMask(const std::string& acl) {
  for (size_t at = 4; at + sizeof(AclEntry) <= acl.size(); at += sizeof(AclEntry)) {
    AclEntry entry;
    std::memcpy(&entry, acl.data() + at, sizeof entry);
    if (entry.tag == kMask) return entry.perm;
  }
  return -1;
}

// The umask of a scope.
class UmaskFor {
 public:
  explicit UmaskFor(mode_t bits) : kept_(umask(bits)) {}
  ~UmaskFor() { umask(kept_); }
  UmaskFor(const UmaskFor&) = delete;
  UmaskFor& operator=(const UmaskFor&) = delete;

 private:
  mode_t kept_;
};

struct stat StatOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info;
}

class OutputTargetTest : public BoardTest {
 protected:
  void TearDown() override {
    FailOutputStep(OutputStep::Commit, 0, 0);
    ActAsVfat(false);
    BoardTest::TearDown();
  }
  // One run writing `files` (path, text) in that order; the commit of the
  // `failing`th file fails (0: none). Whether the run's files were written.
  static bool WriteRun(const std::vector<std::pair<std::string, std::string>>& files, int failing = 0) {
    const bool written = WriteOutputs(files, [failing] { FailOutputStep(OutputStep::Commit, failing, EIO); });
    FailOutputStep(OutputStep::Commit, 0, 0);
    return written;
  }
  void ExpectDefaultAclTaken(bool colleague_writes);
  // A folder of the test's own that `owner` may write.
  std::string Folder(const std::string& name, uid_t owner = geteuid(), mode_t bits = 0755) {
    const std::filesystem::path folder = Scratch() / name;
    std::filesystem::create_directories(folder);
    chown(folder.c_str(), owner, static_cast<gid_t>(-1));
    chmod(folder.c_str(), bits);
    return folder.string();
  }
};

// An output hard-linked into a machine's share: every name gets the new
// text, and a failed commit gives every name the earlier text back. A
// rename gave the output's own name a new file and left the share with
// the earlier program.
TEST_F(OutputTargetTest, AFileWithMoreThanOneLinkIsWrittenInPlace) {
  const std::string output = Folder("jobs") + "/board.PRG", share = Folder("share") + "/board.PRG";
  const std::string list = Scratch().string() + "/jobs/board.PIK";
  WriteFile(output, "earlier program");
  ASSERT_EQ(link(output.c_str(), share.c_str()), 0);
  const ino_t inode = StatOf(output).st_ino;

  EXPECT_FALSE(WriteRun({{output, "failed"}, {list, "list"}}, 2));
  EXPECT_EQ(ReadFile(output), "earlier program");
  EXPECT_EQ(ReadFile(share), "earlier program");

  ASSERT_TRUE(WriteRun({{output, "new program"}, {list, "list"}}));
  EXPECT_EQ(ReadFile(output), "new program");
  EXPECT_EQ(ReadFile(share), "new program");
  EXPECT_EQ(StatOf(output).st_ino, inode);
  EXPECT_EQ(StatOf(share).st_nlink, 2u);
}

// A file with attributes of its own, a user's note or an access ACL, keeps
// them: a renamed temporary would have none.
TEST_F(OutputTargetTest, AFilesOwnAttributesOutliveTheRun) {
  const struct Case {
    const char* what;
    const char* name;
    std::string value;
  } cases[] = {
      {"a user attribute", "user.machine", "line 3, feeder bank B"},
      {"an access ACL", "system.posix_acl_access", AclGiving(kNobody)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = ScratchFile("board.PRG");
    std::filesystem::remove(path);
    WriteFile(path, "earlier");
    if (setxattr(path.c_str(), c.name, c.value.data(), c.value.size(), 0) != 0)
      GTEST_SKIP() << "this filesystem keeps no " << c.what << ": " << std::strerror(errno);
    ASSERT_TRUE(WriteRun({{path, "new program"}}));
    EXPECT_EQ(ReadFile(path), "new program");
    EXPECT_EQ(Attribute(path, c.name), c.value);
  }
}

// A plain user's own file in a group the user is not in (given by the
// administrator) keeps its group: a renamed file would take the user's.
TEST_F(OutputTargetTest, AnOwnFileInAnotherGroupKeepsItsGroup) {
  SKIP_UNLESS_ROOT("gives a file a group its owner is not in");
  constexpr gid_t kLineGroup = 41000;
  const std::string path = Folder("mine", kNobody) + "/board.PRG";
  WriteFile(path, "earlier");
  ASSERT_EQ(chown(path.c_str(), kNobody, kLineGroup), 0);
  ASSERT_EQ(chmod(path.c_str(), 0664), 0);
  EXPECT_EQ(AsUser(kNobody, kNobodyGroup, [&] { return WriteRun({{path, "new program"}}); }), 0);
  EXPECT_EQ(ReadFile(path), "new program");
  EXPECT_EQ(StatOf(path).st_gid, kLineGroup);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0664u);
}

// In a folder whose default ACL gives a colleague rwx, a new output keeps
// that in its ACL mask, as `touch` there does; with unnamed and with named
// temporaries. The umask put over the ACL left the mask r--, and the
// colleague's run was refused. With `colleague_writes`, the colleague's
// next run writes it.
void OutputTargetTest::ExpectDefaultAclTaken(bool colleague_writes) {
  const std::string folder = Folder("shared");
  const std::string acl = AclGiving(kNobody);
  if (setxattr(folder.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0 ||
      setxattr(folder.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
  const UmaskFor usual(022);
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporaries" : "unnamed temporaries");
    const std::string path = folder + "/board.PRG";
    std::filesystem::remove(path);
    ActAsVfat(named);
    ASSERT_TRUE(WriteRun({{path, "my program"}}));
    ActAsVfat(false);
    EXPECT_EQ(AclMask(Attribute(path, "system.posix_acl_access")), 6);  // rw-: 0666 narrowed by the ACL
    if (colleague_writes) {
      EXPECT_EQ(AsUser(kNobody, kNobodyGroup, [&] { return WriteRun({{path, "colleague's program"}}); }), 0);
      EXPECT_EQ(ReadFile(path), "colleague's program");
    }
  }
}

TEST_F(OutputTargetTest, ANewFileTakesTheFoldersDefaultAcl) { ExpectDefaultAclTaken(false); }

TEST_F(OutputTargetTest, AColleagueWritesANewFileByTheFoldersDefaultAcl) {
  SKIP_UNLESS_ROOT("acts as two users");
  ExpectDefaultAclTaken(true);
}

// Without links (vfat), the earlier files are copied aside: a commit that
// fails puts each back with its own bits, not the copy's 0600.
TEST_F(OutputTargetTest, ACopyAsideKeepsTheEarlierBits) {
  const struct {
    const char* name;
    mode_t bits;
  } files[] = {{"board.PRG", 0644}, {"board.PIK", 0640}, {"board.BOM", 0604}};
  std::vector<std::pair<std::string, std::string>> run;
  for (const auto& file : files) {
    const std::string path = ScratchFile(file.name);
    WriteFile(path, std::string("earlier ") + file.name);
    ASSERT_EQ(chmod(path.c_str(), file.bits), 0);
    run.push_back({path, "new"});
  }
  ActAsVfat(true);
  EXPECT_FALSE(WriteRun(run, 3));
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    EXPECT_EQ(ReadFile(ScratchFile(file.name)), std::string("earlier ") + file.name);
    EXPECT_EQ(StatOf(ScratchFile(file.name)).st_mode & 07777, file.bits);
  }
}

// A plain user writing another user's file in a sticky folder writes it in
// place; a commit that fails after it puts the earlier text back whole,
// though the new text was longer, and the owner stays.
TEST_F(OutputTargetTest, AnInPlaceFileIsPutBackForAPlainUser) {
  SKIP_UNLESS_ROOT("acts as two users");
  constexpr uid_t kColleague = 41001;
  const std::string folder = Folder("line", 0, 01777);
  const std::string theirs = folder + "/board.PRG", mine = folder + "/board.PIK";
  WriteFile(theirs, "earlier");
  ASSERT_EQ(chown(theirs.c_str(), kColleague, kColleague), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 0666), 0);
  const std::string longer = "a new program longer than the earlier one";
  EXPECT_EQ(AsUser(kNobody, kNobodyGroup, [&] { return WriteRun({{theirs, longer}, {mine, "list"}}, 2); }), 1);
  EXPECT_EQ(ReadFile(theirs), "earlier");
  EXPECT_EQ(StatOf(theirs).st_uid, kColleague);
  EXPECT_FALSE(std::filesystem::exists(mine));
  EXPECT_EQ(AsUser(kNobody, kNobodyGroup, [&] { return WriteRun({{theirs, longer}, {mine, "list"}}); }), 0);
  EXPECT_EQ(ReadFile(theirs), longer);
  EXPECT_EQ(StatOf(theirs).st_uid, kColleague);
}

}  // namespace
