// An output's path is resolved once, folder by folder, as the kernel
// resolves it: the folder opened is the one the kernel would write the
// file into, each link met is named once, and a chain of links ends where
// the kernel's limit ends it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/output_folder.h"
#include "model/text_file.h"
#include "needs_root.h"
#include "test_support.h"

namespace {

class ResolvedOutputTest : public BoardTest {};

TEST_F(ResolvedOutputTest, TheFolderOpenedIsTheOneTheKernelWritesInto) {
  const std::filesystem::path root = Scratch();
  std::filesystem::create_directories(root / "real" / "deep");
  std::filesystem::create_directory_symlink("real/deep", root / "sub");
  std::filesystem::create_symlink("../x.PRG", root / "real" / "deep" / "prog.lnk");
  std::filesystem::create_symlink(root / "real", root / "absolute");
  std::filesystem::create_symlink("sub/prog.lnk", root / "chain.lnk");
  std::filesystem::create_symlink("nowhere/x", root / "dangling.lnk");
  struct Case {
    std::string path;
    std::string folder;  // where the file lies, under the scratch folder
    std::string name;
    size_t links;        // met on the way
  };
  const std::vector<Case> cases = {
      {"plain.PRG", "", "plain.PRG", 0},
      {"sub/x.PRG", "real/deep", "x.PRG", 1},
      {"sub/../x.PRG", "real", "x.PRG", 1},  // "sub/.." is where sub leads, one up
      {"sub/prog.lnk", "real", "x.PRG", 2},
      {"absolute/deep/../y.PRG", "real", "y.PRG", 1},
      {"chain.lnk", "real", "x.PRG", 3},
      {"./real/./deep//z.PRG", "real/deep", "z.PRG", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ResolvedOutput out;
    int error = 0;
    ASSERT_TRUE(ResolveOutput((root / c.path).string(), out, error)) << error;
    struct stat expected {};
    ASSERT_EQ(stat((root / c.folder).c_str(), &expected), 0);
    EXPECT_EQ(out.folder->id, (FolderId{expected.st_dev, expected.st_ino}));
    EXPECT_EQ(out.name, c.name);
    EXPECT_EQ(out.links.size(), c.links);
    struct stat through {};
    ASSERT_EQ(fstat(out.folder->fd, &through), 0);
    EXPECT_EQ(through.st_ino, expected.st_ino);
  }
  // A folder link names the folder it leads to; a link in place of the file none.
  ResolvedOutput out;
  int error = 0;
  ASSERT_TRUE(ResolveOutput((root / "sub/prog.lnk").string(), out, error));
  ASSERT_EQ(out.links.size(), 2u);
  EXPECT_EQ(out.links[0].path, (root / "sub").string());
  ASSERT_TRUE(out.links[0].folder);
  EXPECT_EQ(out.links[0].folder->path, std::filesystem::canonical(root / "real" / "deep").string());
  EXPECT_EQ(out.links[1].folder, nullptr);
  EXPECT_EQ(out.real, std::filesystem::canonical(root / "real").string());
  EXPECT_EQ(out.path, (root / "sub" / "../x.PRG").string());
  // A dangling link leads to the file it names, in a folder that must be there.
  EXPECT_FALSE(ResolveOutput((root / "dangling.lnk").string(), out, error));
  EXPECT_EQ(error, ENOENT);
}

// Forty links in a row are followed, as the kernel follows them; the
// forty-first, and a loop, end in ELOOP.
TEST_F(ResolvedOutputTest, LinksEndWhereTheKernelsLimitEndsThem) {
  const std::filesystem::path root = Scratch();
  WriteFile((root / "end.PRG").string(), "x");
  std::filesystem::create_symlink("end.PRG", root / "l0");
  for (int i = 1; i <= 40; ++i)
    std::filesystem::create_symlink("l" + std::to_string(i - 1), root / ("l" + std::to_string(i)));
  std::filesystem::create_symlink("loop.b", root / "loop.a");
  std::filesystem::create_symlink("loop.a", root / "loop.b");
  for (const auto& [name, error_expected] :
       std::vector<std::pair<std::string, int>>{{"l39", 0}, {"l40", ELOOP}, {"loop.a", ELOOP}}) {
    SCOPED_TRACE(name);
    // The kernel's own answer for the same name.
    const int fd = ::open((root / name).c_str(), O_RDONLY | O_CLOEXEC);
    const int kernel = fd < 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(kernel, error_expected);
    ResolvedOutput out;
    int error = 0;
    EXPECT_EQ(ResolveOutput((root / name).string(), out, error), error_expected == 0);
    EXPECT_EQ(error, error_expected);
    if (error_expected == 0) EXPECT_EQ(out.name, "end.PRG");
  }
}

// A run walks the folder its outputs share once: the folder swapped for
// a link to another folder after the run's first output there (a link of
// this user's, or as root another user's), its next output there still
// goes into the folder the first one's walk opened, with nothing in the
// other folder changed, and so does a name checked again before the run's
// end; the link is met by no walk, so no line refuses it, once or twice.
void WriteThroughASwappedFolder(const std::filesystem::path& root, uid_t link_owner) {
  const std::filesystem::path boards = root / "boards", away = root / "away", other = root / "other";
  std::filesystem::create_directories(boards);
  std::filesystem::create_directories(other);
  WriteFile((other / "b.PIK").string(), "the other folder's list");
  const auto write = [](const std::filesystem::path& path, const std::string& text) {
    OutputFile out;
    if (!out.Open(path.string(), OutputFile::Binary)) return false;
    out.Write(text);
    return out.Close();
  };
  OutputCommit commit;
  {
    OutputRun run;
    ASSERT_TRUE(write(boards / "a.PRG", "new program"));
    std::filesystem::rename(boards, away);
    std::filesystem::create_directory_symlink(other, boards);
    if (link_owner != 0) {
      ASSERT_EQ(lchown(boards.c_str(), link_owner, link_owner), 0);
    }
    ASSERT_TRUE(write(boards / "b.PIK", "new list"));
    int error = 0;
    EXPECT_TRUE(CanOpenOutput((boards / "c.BOM").string(), error)) << error;
    commit = run.Commit();
  }
  EXPECT_TRUE(commit.Written());
  EXPECT_TRUE(commit.lines.empty()) << commit.lines.front();
  EXPECT_EQ(ReadFile((away / "a.PRG").string()), "new program");
  EXPECT_EQ(ReadFile((away / "b.PIK").string()), "new list");
  EXPECT_EQ(ReadFile((other / "b.PIK").string()), "the other folder's list");
  EXPECT_FALSE(std::filesystem::exists(other / "a.PRG"));
}

TEST_F(ResolvedOutputTest, ARunsOutputsInOneFolderShareOneWalkOfIt) { WriteThroughASwappedFolder(Scratch(), 0); }

TEST_F(ResolvedOutputTest, AFolderSwappedForAnotherUsersLinkMidRunIsNeitherFollowedNorRefused) {
  SKIP_UNLESS_ROOT("a link of another user's");
  WriteThroughASwappedFolder(Scratch(), 41061);
  EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

}  // namespace
