// A program a test runs gets each argument whole, whatever it holds: no
// shell splits a path at a space or reads its quotes, and a program that
// fails says so with what it said.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

using RunProgramTest = BoardTest;

TEST_F(RunProgramTest, EachArgumentReachesTheProgramWhole) {
  const struct Case {
    const char* what;
    const char* name;
  } cases[] = {
      {"a space", "tmp a"},
      {"a letter outside ASCII", "tmp é"},
      {"quotes", "it's \"here\""},
      {"what a shell would expand or end a command at", "$HOME `id` * ; # &"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyScratch();
    const std::string file = ScratchFile(c.name);
    EXPECT_EQ(RunProgram({"touch", file}), "");
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(Scratch())) made.push_back(entry.path().filename().string());
    EXPECT_EQ(made, std::vector<std::string>{c.name});
  }
}

TEST_F(RunProgramTest, AProgramThatFailsOrIsMissingSaysWhy) {
  EXPECT_EQ(RunProgram({"sh", "-c", "echo out; echo err >&2; exit 3"}), "sh ended with status 3: out\nerr\n");
  EXPECT_EQ(RunProgram({"sh", "-c", "kill -TERM $$"}), "sh was ended by signal 15: ");
  // By its path: a name looked up on the PATH may meet a folder there this
  // user cannot search, and then the lookup says "Permission denied".
  const std::string missing = ScratchFile("no such program");
  EXPECT_EQ(RunProgram({missing}), missing + ": No such file or directory");
  EXPECT_EQ(RunProgram({}), "no program to run");
}

}  // namespace
