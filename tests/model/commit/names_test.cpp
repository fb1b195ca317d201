// Two output names share a temporary, and are refused at the start as one
// file, only when the kernel leads them to one file: a folder is known by
// its device and inode, never by how its path is spelt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "model/commit/commit.h"
#include "model/text_file.h"
#include "test_support.h"

namespace {

class OutputNamesTest : public BoardTest {
 protected:
  // real/deep, sub -> real/deep: "sub/.." is real, though "sub/../x"
  // reads as x beside sub.
  void MakeLinkedFolder() {
    std::filesystem::create_directories(Scratch() / "real" / "deep");
    std::filesystem::create_directory_symlink("real/deep", Scratch() / "sub");
  }
};

bool HasLineWith(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// sub/prog.lnk -> ../x.PRG leads to real/x.PRG, not to the x.PRG beside
// sub, although the spelling "sub/../x.PRG" reads as that one: the two
// names are two files, keyed by the folder the kernel finds. In either
// order each file gets its own output's text, read back within the run as
// well.
TEST_F(OutputNamesTest, ALinkClimbingOutOfALinkedFolderLeadsToItsOwnFile) {
  MakeLinkedFolder();
  std::filesystem::create_symlink("../x.PRG", Scratch() / "sub" / "prog.lnk");
  const std::string link = ScratchFile("sub/prog.lnk"), beside = ScratchFile("x.PRG");
  const std::vector<std::pair<std::string, std::string>> outputs = {{link, "through the link"}, {beside, "beside"}};
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "the file beside first" : "the link first");
    std::filesystem::remove(beside);
    std::filesystem::remove(Scratch() / "real" / "x.PRG");
    OutputRun run;
    for (size_t i = 0; i < outputs.size(); ++i) {
      const auto& [path, text] = outputs[reversed ? outputs.size() - 1 - i : i];
      OutputFile out;
      ASSERT_TRUE(out.Open(path, OutputFile::Binary)) << path;
      out.Write(text);
      ASSERT_TRUE(out.Close()) << path;
    }
    for (const auto& [path, text] : outputs) {
      std::string read;
      EXPECT_TRUE(ReadFileBytes(path, read)) << path;
      EXPECT_EQ(read, text) << path;
    }
    ASSERT_TRUE(run.Commit().Written());
    EXPECT_EQ(ReadFile(ScratchFile("real/x.PRG")), "through the link");
    EXPECT_EQ(ReadFile(beside), "beside");
  }
}

// At the start of PROCESS, two output fields naming one file through a
// linked folder are refused before anything is written; two fields spelt
// alike but led by the kernel to two files are both written.
TEST_F(OutputNamesTest, OutputFieldsAreComparedByTheFilesTheyLeadTo) {
  MakeLinkedFolder();
  std::filesystem::create_directory_symlink(".", Scratch() / "here");
  const struct Case {
    const char* what;
    const char* list_name;  // the PIK list's field, beside the program out.PRG
    bool refused;
  } cases[] = {
      {"a folder linked back to the program's", "here/out.PRG", true},
      {"a climb out of a linked folder", "sub/../out.PRG", false},
  };
  const std::string input = ScratchFile("board.PCB");
  WriteFile(input, ReadFile(TestDataPath("process/process_demo.PCB")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(ScratchFile("out.PRG"));
    std::filesystem::remove(ScratchFile("real/out.PRG"));
    Form1->Memo1->Lines.Clear();
    ChooseRunFiles(input);
    Form1->Edit4->SetText(ScratchFile(c.list_name));
    Form1->BitBtn1->Click();
    EXPECT_EQ(HasLineWith(LogLines(), " name the same file " + ScratchFile("out.PRG") + "; nothing was written"),
              c.refused);
    EXPECT_EQ(std::filesystem::exists(ScratchFile("out.PRG")), !c.refused);
    if (c.refused) continue;
    const std::string program = ReadFile(ScratchFile("out.PRG")), list = ReadFile(ScratchFile("real/out.PRG"));
    EXPECT_FALSE(program.empty());
    EXPECT_FALSE(list.empty());
    EXPECT_NE(program, list);
  }
}

}  // namespace
