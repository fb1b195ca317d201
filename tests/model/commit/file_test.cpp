#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <optional>
#include <set>
#include <string>

#include "model/commit/commit.h"
#include "model/text_file.h"
#include "test_support.h"

namespace {

class OutputFileTest : public BoardTest {};

// The names in a folder, hidden ones (a temporary left behind) included.
std::set<std::string> FolderNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// An output is written over the file of an earlier run, which may have
// been longer, shorter or a file of another kind of output: afterwards it
// holds the new text alone.
TEST_F(OutputFileTest, RewritingAFileLeavesOnlyTheNewText) {
  const std::string path = ScratchFile("out.PRG");
  const std::string long_earlier(200000, 'x');  // several of the file's write blocks
  const struct Case {
    const char* name;
    std::string earlier;
    std::string text;
    OutputFile::Mode mode;
    std::string expected;
  } cases[] = {
      {"shorter text", long_earlier, "a\nb\n", OutputFile::Text, "a\r\nb\r\n"},
      {"nothing written", "old program\r\n", "", OutputFile::Text, ""},
      {"longer text", "ab", std::string(70000, 'y'), OutputFile::Binary, std::string(70000, 'y')},
      {"no earlier file", "", "new", OutputFile::Binary, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    if (!c.earlier.empty()) WriteFile(path, c.earlier);
    OutputFile out;
    ASSERT_TRUE(out.Open(path, c.mode));
    out.Write(c.text);
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadFile(path), c.expected);
  }
}

TEST_F(OutputFileTest, AFileLeftOpenIsCutWhenItsWriterGoes) {
  const std::string path = ScratchFile("out.TST");
  WriteFile(path, std::string(5000, 'z'));
  {
    OutputFile out;
    ASSERT_TRUE(out.Open(path));
    out.WriteLine("dump");
  }
  EXPECT_EQ(ReadFile(path), "dump\r\n");
}

TEST_F(OutputFileTest, AFolderOrAMissingFolderIsNotOpened) {
  OutputFile out;
  EXPECT_FALSE(out.Open(Scratch().string()));
  EXPECT_FALSE(out.Open(ScratchFile("missing/out.PRG")));
  EXPECT_NE(out.OpenError(), 0);
  EXPECT_FALSE(std::filesystem::exists(ScratchFile("missing")));
}

// A write that fails half-way (a full disk, here a file-size limit)
// leaves the earlier file whole and no temporary beside it: neither a
// short program nor one that mixes two boards could be loaded on the line.
// So it is inside a command's run, which then writes none of its files:
// a bill of one board beside the program of another is no better.
TEST_F(OutputFileTest, AWriteErrorLeavesTheEarlierFileWhole) {
  const std::string path = ScratchFile("out.PRG"), other = ScratchFile("out.BOM");
  const std::string earlier(300000, 'x');
  for (const bool in_run : {false, true}) {
    SCOPED_TRACE(in_run ? "inside a run" : "outside a run");
    std::filesystem::remove(other);
    WriteFile(path, earlier);
    std::optional<OutputRun> run;
    if (in_run) run.emplace();
    rlimit kept {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
    const auto kept_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = kept;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool closed_clean;
    {
      OutputFile out;
      const bool opened = out.Open(path, OutputFile::Binary);
      out.Write(std::string(200000, 'y'));
      closed_clean = out.Close();
      setrlimit(RLIMIT_FSIZE, &kept);
      std::signal(SIGXFSZ, kept_handler);
      ASSERT_TRUE(opened);
    }
    EXPECT_FALSE(closed_clean);
    OutputFile bills;
    ASSERT_TRUE(bills.Open(other, OutputFile::Binary));
    bills.Write("bills");
    ASSERT_TRUE(bills.Close());
    if (run) {
      run->Commit();
      run.reset();
    }
    EXPECT_TRUE(ReadFile(path) == earlier) << "the earlier file changed";
    if (in_run) {
      EXPECT_EQ(FolderNames(Scratch()), std::set<std::string>{"out.PRG"}) << "the run wrote a file after all";
    } else {
      EXPECT_EQ(ReadFile(other), "bills");
      EXPECT_EQ(FolderNames(Scratch()), (std::set<std::string>{"out.BOM", "out.PRG"}));
    }
  }
}

// A symbolic link leads to the file it names: the new text replaces that
// file beside it and the link stays a link. A hard link is another name of
// the same file, which is written in place: both names get the new text.
TEST_F(OutputFileTest, LinksLeadToTheirFile) {
  const std::string target = ScratchFile("target.PRG");
  const std::string earlier = "old text of a longer program";
  const struct Case {
    const char* name;
    bool soft;
    const char* target_after;
  } cases[] = {{"soft.PRG", true, "via soft.PRG"}, {"hard.PRG", false, "via hard.PRG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(target, earlier);
    const std::string name = ScratchFile(c.name);
    std::filesystem::remove(name);
    if (c.soft) std::filesystem::create_symlink("target.PRG", name);
    else std::filesystem::create_hard_link(target, name);
    OutputFile out;
    ASSERT_TRUE(out.Open(name));
    out.Write(std::string("via ") + c.name);
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadFile(target), c.target_after);
    EXPECT_EQ(ReadFile(name), std::string("via ") + c.name);
    EXPECT_EQ(std::filesystem::is_symlink(name), c.soft);
    EXPECT_EQ(FolderNames(Scratch()), (std::set<std::string>{"target.PRG", c.name}));
    std::filesystem::remove(name);
  }
}

// The new text takes the permission bits of the file it replaces; a new
// file gets what an ordinary create gives under the umask.
TEST_F(OutputFileTest, TheNewTextKeepsThePermissionBits) {
  const std::string path = ScratchFile("out.PRG");
  const struct Case {
    const char* what;
    int earlier;  // the earlier file's bits, or -1 for none
    mode_t umask_bits;
    int expected;
  } cases[] = {
      {"a file only its owner reads", 0600, 022, 0600},
      {"a file all may run", 0755, 077, 0755},
      {"a new file under 022", -1, 022, 0644},
      {"a new file under 027", -1, 027, 0640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    if (c.earlier >= 0) {
      WriteFile(path, "earlier");
      ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.earlier)), 0);
    }
    const mode_t kept = umask(c.umask_bits);
    OutputFile out;
    const bool opened = out.Open(path);
    out.Write("new");
    const bool closed = out.Close();
    umask(kept);
    ASSERT_TRUE(opened && closed);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(c.expected));
  }
}

// A pipe would hold the run for ever waiting for a reader, and a device is
// no output: neither is opened, and the reason says what it is.
TEST_F(OutputFileTest, PipesAndDevicesAreNotOpened) {
  const std::string fifo = ScratchFile("out.FIFO");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    OutputFile out;
    EXPECT_FALSE(out.Open(path));
    EXPECT_EQ(OpenFailureReason(path, out.OpenError()), "not a plain file");
  }
}

}  // namespace
