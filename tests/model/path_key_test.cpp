#include "model/path_key.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support.h"

// Two spellings of one file give one key; the key is what the library's
// own absolute-and-normal path gives, less a closing slash.
TEST(AbsoluteNormalPath, OneFileOneKey) {
  const std::string here = std::filesystem::current_path().string();
  const struct {
    const char* path;
    std::string key;
  } cases[] = {
      {"/boards/a.pik", "/boards/a.pik"},
      {"//boards///a.pik", "/boards/a.pik"},
      {"/boards/./out/../a.pik", "/boards/a.pik"},
      {"/../../a.pik", "/a.pik"},
      {"/boards/out/", "/boards/out"},
      {"/", "/"},
      {"a.pik", here + "/a.pik"},
      {"./x/../a.pik", here + "/a.pik"},
      {"", here},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AbsoluteNormalPath(c.path), c.key) << c.path;
    if (c.key != "/" && c.path[0] != '\0' && std::string(c.path).back() != '/')
      EXPECT_EQ(AbsoluteNormalPath(c.path), std::filesystem::absolute(c.path).lexically_normal().string()) << c.path;
  }
}

// The files lie in the test's own scratch folder: under a fixed name in
// the temporary folder, two runs at once (two users on one /tmp, or one
// user's two clones) made and removed each other's.
using NamesOneFileTest = BoardTest;

// Two names of one existing file (a link) are one file; so are two
// spellings of a file not written yet; two different new files are not.
TEST_F(NamesOneFileTest, ByTheDiskOrByTheName) {
  const std::filesystem::path& folder = Scratch();
  const std::string board = (folder / "board.PCB").string();
  { std::ofstream(board) << "x"; }
  std::filesystem::create_symlink(board, folder / "link.PCB");
  EXPECT_TRUE(NamesOneFile(board, (folder / "link.PCB").string()));
  EXPECT_TRUE(NamesOneFile((folder / "new.PIK").string(), (folder / "sub/../new.PIK").string()));
  EXPECT_FALSE(NamesOneFile((folder / "new.PIK").string(), (folder / "new.BOM").string()));
  EXPECT_FALSE(NamesOneFile(board, (folder / "board.TST").string()));
}

// Names are one file when the kernel leads them into one folder under one
// name, whatever their spelling: "sub/.." is the folder above where sub
// leads, and a folder linked back is the folder itself. Files not written
// yet compare so too.
TEST_F(NamesOneFileTest, ByTheFolderTheKernelFinds) {
  const std::filesystem::path& folder = Scratch();
  std::filesystem::create_directories(folder / "real" / "deep");
  std::filesystem::create_directory_symlink("real/deep", folder / "sub");
  std::filesystem::create_directory_symlink(".", folder / "here");
  std::filesystem::create_symlink("../x.PRG", folder / "sub" / "prog.lnk");
  const std::string at = folder.string() + "/";
  const struct Case {
    const char* a;
    const char* b;
    bool one;
  } cases[] = {
      {"sub/../x.PRG", "x.PRG", false},
      {"sub/../x.PRG", "real/x.PRG", true},
      {"sub/prog.lnk", "x.PRG", false},
      {"sub/prog.lnk", "real/x.PRG", true},
      {"here/x.PRG", "x.PRG", true},
      {"here/sub/../x.PRG", "real/x.PRG", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesOneFile(at + c.a, at + c.b), c.one) << c.a << " and " << c.b;
    EXPECT_EQ(NamesOneFile(at + c.b, at + c.a), c.one) << c.b << " and " << c.a;
  }
}
