// What a put-back cannot do it says truly, and it keeps what is left: a
// kept earlier text that is not whole stays where its line says it is, and
// after a failed commit a file is said to hold the new board only when it
// does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "output_folder_test.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

std::string AllLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class PutBackFailuresTest : public OutputFolderTest {
 protected:
  // The hidden file in the output folder that holds `text`, or "".
  std::string HiddenHolding(const std::string& text) const {
    for (const std::string& name : HiddenEntries(out_))
      if (fs::is_regular_file(Out(name)) && ReadFile(Out(name)) == text) return Out(name);
    return {};
  }
};

// A commit killed once b.PRG had its new text, its kept earlier text then
// cut by a byte: b.PRG cannot be put back. The next run says so and names
// where what is left of the earlier text lies; that file is still there,
// as it was, for as long as a line names it.
TEST_F(PutBackFailuresTest, ADamagedKeptTextStaysWhereItsLineSaysItIs) {
  const struct Case {
    const char* what;
    bool vfat;      // the earlier file copied aside, not linked
    bool in_place;  // the outputs have a second name
  } cases[] = {
      {"renamed, its earlier file linked aside", false, false},
      {"renamed, its earlier file copied aside", true, false},
      {"written in place", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolders();
    WriteFile(Out("b.PRG"), "earlier program");
    WriteFile(Out("b.PIK"), "earlier list");
    if (c.in_place) {
      Share("b.PRG");
      Share("b.PIK");
    }
    const RunEnd killed = RunInChild(0, state_, [&] {
      ActAsVfat(c.vfat);
      FailOutputStep(OutputStep::Commit, 2, -SIGKILL);
      return WriteOutputs({{Out("b.PRG"), "new program"}, {Out("b.PIK"), "new list"}});
    });
    ASSERT_TRUE(killed.killed);
    ASSERT_EQ(ReadFile(Out("b.PRG")), "new program");
    const std::string kept = HiddenHolding("earlier program");
    ASSERT_NE(kept, "") << "no kept earlier text of b.PRG";
    ASSERT_EQ(truncate(kept.c_str(), static_cast<off_t>(fs::file_size(kept) - 1)), 0);

    EXPECT_EQ(InRun([&]() -> std::string {
                const OutputCommit commit = CommitOutputs({{Out("other.CSV"), "other"}});
                const std::string lines = AllLines(commit.lines);
                if (!commit.Written()) return "the next run did not write:\n" + lines;
                if (lines.find(kept) == std::string::npos || lines.find("b.PRG") == std::string::npos)
                  return "no line names b.PRG and " + kept + ":\n" + lines;
                return "";
              }),
              "");
    EXPECT_TRUE(fs::exists(kept)) << "removed while its line names it";
    EXPECT_EQ(ReadFile(kept), "earlier progra");
    EXPECT_EQ(ReadFile(Out("b.PRG")), "new program") << "a cut text was put over it";
    EXPECT_EQ(ReadFile(Out("b.PIK")), "earlier list");
  }
}

// A commit of a.PRG (renamed) and b.BOM (written in place) that fails at
// b.BOM, and whose put-back of b.BOM fails too (a.PRG is put back). Cut
// before its cut to length, b.BOM holds neither text whole: it is named
// as cut short, never as holding the new board. Its sync failed after its
// cut: it holds the new board and is named so. The next run puts it back.
TEST_F(PutBackFailuresTest, OnlyAFileThatHoldsTheNewBoardIsSaidTo) {
  const struct Case {
    const char* what;
    OutputStep step;
    int nth;
    bool holds_new;
  } cases[] = {
      {"failed before its cut", OutputStep::Truncate, 1, false},
      {"failed at its sync, after its cut", OutputStep::Sync, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolders();
    const std::string program = Out("a.PRG"), bills = Out("b.BOM");
    WriteFile(program, "earlier program");
    WriteFile(bills, "earlier bills, a longer text than the new one");
    Share("b.BOM");
    EXPECT_EQ(InRun([&]() -> std::string {
                const OutputCommit commit = CommitOutputs({{program, "new program"}, {bills, "new bills"}}, [&] {
                  FailOutputStep(c.step, c.nth, EIO);
                  FailOutputStep(OutputStep::PutBack, 1, EIO);
                });
                const std::vector<std::string> named{bills}, none;
                if (commit.Written()) return "the commit did not fail";
                if (commit.holding_new != (c.holds_new ? named : none))
                  return "holding the new board: " + AllLines(commit.holding_new);
                if (commit.unsettled != (c.holds_new ? none : named))
                  return "cut short: " + AllLines(commit.unsettled);
                return "";
              }),
              "");
    EXPECT_EQ(ReadFile(program), "earlier program");
    if (c.holds_new) EXPECT_EQ(ReadFile(bills), "new bills");
    else EXPECT_EQ(ReadFile(bills), "new bills" + std::string("earlier bills, a longer text than the new one").substr(9));

    EXPECT_EQ(InRun([&]() -> std::string {
                return WriteOutputs({{Out("other.CSV"), "other"}}) ? "" : "the next run did not write";
              }),
              "");
    EXPECT_EQ(ReadFile(bills), "earlier bills, a longer text than the new one");
    EXPECT_EQ(ReadFile(share_ + "/b.BOM"), "earlier bills, a longer text than the new one");
    EXPECT_EQ(HiddenEntries(out_), std::vector<std::string>{});
  }
}

}  // namespace
