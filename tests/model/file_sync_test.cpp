// A folder's sync is done or said to fail: a folder that opens for
// reading is synced itself, one that does not (0300) through a file on its
// filesystem, and never taken as synced when it was not.
#include "model/file_sync.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "model/commit/faults.h"
#include "as_user.h"
#include "test_support.h"

namespace {

using FileSyncTest = BoardTest;

TEST_F(FileSyncTest, AFolderIsSyncedOrSaidNotToBe) {
  const std::filesystem::path folder = Scratch() / "drop";
  std::filesystem::create_directory(folder);
  const std::string inside = (folder / "board.PRG").string();
  WriteFile(inside, "program");
  // As root every folder opens for reading: the bits bind a plain user.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobodyGroup), 0);
  }
  if (geteuid() == 0) {
    ASSERT_EQ(chown(inside.c_str(), kNobody, kNobodyGroup), 0);
  }
  const struct Case {
    const char* what;
    mode_t bits;
    const char* descriptor;  // a file opened and given; nullptr: none
    int error;               // 0: synced
  } cases[] = {
      {"a folder that opens for reading", 0700, nullptr, 0},
      {"0300, a file in it given", 0300, "in", 0},
      {"0300, no file given", 0300, nullptr, EACCES},
      {"0300, a file of another filesystem given", 0300, "/proc/self/status", EXDEV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(chmod(folder.c_str(), c.bits), 0);
    const std::string said = InChild([&] {
      if (geteuid() == 0 && !DropToUser(kNobody, kNobodyGroup)) return std::string("could not become nobody");
      const std::string given = !c.descriptor ? "" : std::string(c.descriptor) == "in" ? inside : c.descriptor;
      const int fd = given.empty() ? -1 : ::open(given.c_str(), O_RDONLY | O_CLOEXEC);
      if (!given.empty() && fd < 0) return "cannot open " + given;
      errno = 0;
      const bool synced = SyncFolder(folder.string(), fd);
      const int error = errno;
      if (synced != (c.error == 0)) return std::string(synced ? "synced" : "not synced");
      if (!synced && error != c.error) return "errno " + std::to_string(error);
      return std::string();
    });
    EXPECT_EQ(said, "");
  }
  ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
  // A failing disk: the sync says so.
  FailOutputStep(OutputStep::FolderSync, 1, EIO);
  errno = 0;
  EXPECT_FALSE(SyncFolder(folder.string()));
  EXPECT_EQ(errno, EIO);
  EXPECT_TRUE(SyncFolder(folder.string()));
}

}  // namespace
