#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "model/text_file.h"
#include "test_support.h"

namespace {

class OutputFileTest : public BoardTest {};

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

// A run stopped while writing (a full disk, here a file-size limit that
// fails the write half-way) leaves part of the new text and nothing of the
// earlier file: a program that looks whole but mixes two boards could be
// loaded on the line.
TEST_F(OutputFileTest, AWriteErrorLeavesNoByteOfTheEarlierFile) {
  const std::string path = ScratchFile("out.PRG");
  WriteFile(path, std::string(300000, 'x'));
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
  const std::string left = ReadFile(path);
  EXPECT_LE(left.size(), 100000u);
  EXPECT_EQ(left.find('x'), std::string::npos);
}

// Links lead to the file they name, which is written through them.
TEST_F(OutputFileTest, LinksAreWrittenThrough) {
  const std::string target = ScratchFile("target.PRG");
  WriteFile(target, "old text of a longer program");
  std::filesystem::create_symlink(target, ScratchFile("soft.PRG"));
  std::filesystem::create_hard_link(target, ScratchFile("hard.PRG"));
  for (const char* name : {"soft.PRG", "hard.PRG"}) {
    OutputFile out;
    ASSERT_TRUE(out.Open(ScratchFile(name)));
    out.Write(std::string("via ") + name);
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadFile(target), std::string("via ") + name);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(ScratchFile("soft.PRG")));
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
