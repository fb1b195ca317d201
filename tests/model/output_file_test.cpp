#include <gtest/gtest.h>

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

}  // namespace
