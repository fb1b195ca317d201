// The state folder holds the earlier texts of outputs and records a run
// acts on: it is used only while it and the folder that holds it are this
// user's own alone, it is made so, and what a folder keeps there is named
// by the folder's path, so that it is found again after a remount.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>

#include "app/form1.h"
#include "app/window_command.h"
#include "model/commit/commit.h"
#include "model/commit/state_folder.h"
#include "model/text_file.h"
#include "as_user.h"
#include "needs_root.h"
#include "test_support.h"

namespace {

using StateFolderTest = BoardTest;

// The user a check runs as: nobody, as root; else this user.
uid_t PlainUser() { return geteuid() == 0 ? kNobody : geteuid(); }

// Runs `act` in a child as PlainUser with $XDG_STATE_HOME at `holder`, and
// returns what it says.
std::string AsPlainUserWithState(const std::filesystem::path& holder, const std::function<std::string()>& act) {
  return InChild([&] {
    if (geteuid() == 0 && !DropToUser(kNobody, kNobodyGroup)) return std::string("could not become nobody");
    setenv("XDG_STATE_HOME", holder.c_str(), 1);
    return act();
  });
}

// A folder this user may not add files to, holding a file anyone may
// write: the file is written in place, and the commit keeps its earlier
// and new texts in the state folder.
std::string SharedFileNeedingTheStateFolder(const std::filesystem::path& scratch) {
  const std::filesystem::path folder = scratch / "drop";
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "board.BOM").string();
  WriteFile(file, "earlier bills");
  chmod(file.c_str(), 0666);
  chmod(folder.c_str(), 0555);
  return file;
}

// Writes `file` in one window command: "written", or the log's lines (a
// file that does not open logged as a writer logs it).
std::string WriteInCommand(const std::string& file) {
  bool written = false;
  RunWindowCommand([&] {
    OutputFile out;
    if (!out.Open(file, OutputFile::Binary)) return LogLine(CannotWriteFileLine(file, out.OpenError()));
    out.Write("new bills");
    if (out.Close()) written = CommitCommandOutputs();
  });
  if (written) return "written";
  std::string lines;
  for (const std::string& line : Form1->Memo1->Lines.Items()) lines += line + "\n";
  return lines;
}

// A state folder, or the folder that holds it, as a case sets it up.
struct UnfitState {
  const char* what;
  uid_t holder_owner;  // 0 here stands for root, else for the user who runs
  mode_t holder_bits;
  uid_t folder_owner;  // the same, for the state folder
  mode_t folder_bits;  // 0: a link to a folder of the user's own
  bool at_holder;      // the holder is at fault, else the state folder
  std::string words;
};

// A state folder, or the folder that holds it, that is another user's or
// that other users may write (wherever $XDG_STATE_HOME points), or a link
// in the state folder's place: a run that needs it writes nothing, and its
// line names that folder and its owner, not the output; nothing is put
// there.
void ExpectStateFolderNotUsed(const std::filesystem::path& scratch, const UnfitState& c) {
  SCOPED_TRACE(c.what);
  const uid_t user = PlainUser();
  const std::string user_name = geteuid() == 0 ? "nobody (uid 65534)" : "uid " + std::to_string(user);
  // As root, each folder is given to its owner; as a plain user, every
  // folder is the user's own already.
  const auto give = [&](const std::filesystem::path& path, uid_t owner) {
    if (geteuid() == 0) ASSERT_EQ(lchown(path.c_str(), owner, owner), 0) << path;
  };
  for (const auto& left : std::filesystem::directory_iterator(scratch)) std::filesystem::remove_all(left.path());
  const std::string file = SharedFileNeedingTheStateFolder(scratch);
  const std::filesystem::path holder = scratch / "home", state = holder / "quorvantel";
  std::filesystem::create_directories(holder);
  if (c.folder_bits == 0) {
    std::filesystem::create_directories(scratch / "elsewhere");
    std::filesystem::create_directory_symlink(scratch / "elsewhere", state);
    give(scratch / "elsewhere", user);
    give(state, user);
  } else {
    std::filesystem::create_directories(state);
    ASSERT_EQ(chmod(state.c_str(), c.folder_bits), 0);
    give(state, c.folder_owner ? user : 0);
  }
  ASSERT_EQ(chmod(holder.c_str(), c.holder_bits), 0);
  give(holder, c.holder_owner ? user : 0);
  const std::string said = AsPlainUserWithState(holder, [&] { return WriteInCommand(file); });
  EXPECT_EQ(ReadFile(file), "earlier bills");
  const std::string at_fault = (c.at_holder ? holder : state).string();
  // The line blames the folder at fault, never the output.
  EXPECT_EQ(said.find(file), std::string::npos) << said;
  EXPECT_NE(said.find(at_fault + (c.at_holder ? ", which holds the state folder " + state.string() + "," : "") + " " +
                      c.words),
            std::string::npos)
      << said;
  const std::string owner = (c.at_holder ? c.holder_owner : c.folder_owner) == 0 ? "root (uid 0)" : user_name;
  EXPECT_NE(said.find(owner), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_empty(c.folder_bits ? state : scratch / "elsewhere"));
  chmod((scratch / "drop").c_str(), 0755);
}

// The user's own folders that others may write, and a link.
TEST_F(StateFolderTest, AStateFolderNotThisUsersOwnAloneIsNotUsed) {
  for (const UnfitState& c : {
           UnfitState{"the state folder writable by its group", kNobody, 0755, kNobody, 0770, false,
                      "may be written by users other than its owner"},
           UnfitState{"the state folder writable by all", kNobody, 0755, kNobody, 0707, false,
                      "may be written by users other than its owner"},
           UnfitState{"a link as the state folder", kNobody, 0755, kNobody, 0, false,
                      "is no folder but a link or a file of"},
           UnfitState{"the holder writable by all", kNobody, 0777, kNobody, 0700, true,
                      "may be written by users other than its owner"},
       })
    ExpectStateFolderNotUsed(Scratch(), c);
}

// Folders of another user's.
TEST_F(StateFolderTest, AStateFolderOfAnotherUsersIsNotUsed) {
  SKIP_UNLESS_ROOT("gives a folder to another user");
  for (const UnfitState& c : {
           UnfitState{"the state folder another user's", kNobody, 0755, 0, 0755, false,
                      "belongs to root (uid 0), not to this user"},
           UnfitState{"the holder another user's", 0, 0755, kNobody, 0700, true,
                      "belongs to root (uid 0), not to this user"},
       })
    ExpectStateFolderNotUsed(Scratch(), c);
}

// A state folder the run makes, with any folder above it that is missing,
// is this user's with mode 0700 whatever the umask, and the run that made
// it writes its file.
TEST_F(StateFolderTest, AStateFolderIsMadeThisUsersOwnWithMode0700) {
  for (const mode_t mask : {0000, 0277}) {
    SCOPED_TRACE(mask ? "umask 0277" : "umask 0");
    EmptyScratch();
    const std::string file = SharedFileNeedingTheStateFolder(Scratch());
    const std::filesystem::path home = Scratch() / "home", holder = home / "local" / "state";
    std::filesystem::create_directories(home);
    if (geteuid() == 0) {
      ASSERT_EQ(chown(home.c_str(), kNobody, kNobodyGroup), 0);
    }
    const std::string said = AsPlainUserWithState(holder, [&] {
      umask(mask);
      return WriteInCommand(file);
    });
    EXPECT_EQ(said, "written");
    EXPECT_EQ(ReadFile(file), "new bills");
    for (const std::filesystem::path& made : {home / "local", holder, holder / "quorvantel"}) {
      struct stat info {};
      ASSERT_EQ(lstat(made.c_str(), &info), 0) << made;
      EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
      EXPECT_EQ(info.st_uid, PlainUser()) << made;
      EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    chmod((Scratch() / "drop").c_str(), 0755);
  }
}

// The name under which `folder` keeps what it keeps in the state folder.
std::string PrefixOf(const std::string& folder) {
  KeepingPlace place;
  int error = 0;
  return StatePlace(folder, false, place, error) ? place.prefix : "no place: " + std::to_string(error);
}

// What a folder keeps in the state folder is named by the folder's path:
// the same for a folder made again at that path (another inode) and for a
// link to it; another folder's is another.
TEST_F(StateFolderTest, AFoldersPlaceInTheStateFolderFollowsItsPath) {
  setenv("XDG_STATE_HOME", (Scratch() / "state").c_str(), 1);
  const std::filesystem::path folder = Scratch() / "out", moved = Scratch() / "moved", link = Scratch() / "link";
  std::filesystem::create_directories(folder);
  const std::string first = PrefixOf(folder.string());
  std::filesystem::rename(folder, moved);
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory_symlink(folder, link);
  EXPECT_EQ(PrefixOf(folder.string()), first);
  EXPECT_EQ(PrefixOf(link.string()), first);
  EXPECT_NE(PrefixOf(moved.string()), first);
}

// One path, and under it a filesystem, then another mounted over it (a
// stick plugged in again comes from another device), in a child with
// mounts of its own: the folder's place is the same.
TEST_F(StateFolderTest, AFoldersPlaceInTheStateFolderOutlivesARemount) {
  SKIP_UNLESS_ROOT("mounts a filesystem");
  setenv("XDG_STATE_HOME", (Scratch() / "state").c_str(), 1);
  const std::filesystem::path mount_point = Scratch() / "stick";
  std::filesystem::create_directory(mount_point);
  const std::string said = InChild([&]() -> std::string {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return "no mounts of its own";
    std::string prefixes[2];
    FolderId ids[2];
    const std::filesystem::path inside = mount_point / "out";
    for (int mounted = 0; mounted < 2; ++mounted) {
      if (mount("stick", mount_point.c_str(), "tmpfs", 0, nullptr) != 0) return "cannot mount";
      std::filesystem::create_directory(inside);
      if (!GetFolderId(inside.string(), ids[mounted])) return "no folder";
      prefixes[mounted] = PrefixOf(inside.string());
    }
    if (ids[0].device == ids[1].device) return "the same device twice";
    return prefixes[0] == prefixes[1] ? "" : "another place after the remount";
  });
  EXPECT_EQ(said, "");
}

}  // namespace
