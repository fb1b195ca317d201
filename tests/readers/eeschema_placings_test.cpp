// PROCESS on EESchema designs that place one sheet file more than once:
// each placing gives its parts under the designators of its "AR" lines,
// and a hierarchy that places too much fails before it places a part.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/eeschema_sheets.h"
#include "readers/scan_kicad/eeschema_blocks.h"
#include "test_support.h"

namespace {

const std::string kNoOutputs = "no outputs were written; the output files of earlier runs are unchanged";

class EeschemaPlacingsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Form1->CheckBox4->SetChecked(true);
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  size_t TimesLogged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  // Designator and value of each part, in the run's sort.
  std::multiset<std::string> Parts() const {
    std::multiset<std::string> parts;
    for (const T_Component& c : ComponentList) parts.insert(c.Designator + "|" + c.Comment);
    return parts;
  }
  std::multiset<std::string> Designators() const {
    std::multiset<std::string> designators;
    for (const T_Component& c : ComponentList) designators.insert(c.Designator);
    return designators;
  }
};

// The test design: "subsheet3.sch" is placed four times (A to D). Its one
// part is unit 4 of U201 in A and B, and units 1 and 2 of U601 in C and D.
TEST_F(EeschemaPlacingsTest, PleReadsEveryPlacing) {
  for (const char* name : {"ple_root.sch", "subsheet1.sch", "subsheet2.sch", "subsheet3.sch"})
    WriteFile(ScratchFile(name), ReadFile(TestDataPath(std::string("kicad/eeschema/ple/") + name)));
  ProcessFile(ScratchFile("ple_root.sch"));
  // U201 "LM324" is units 1 and 2 of two sheets; A's and B's unit 4 differ
  // in value, and each other's unit 4 is taken: three parts under U201.
  EXPECT_EQ(Parts(), (std::multiset<std::string>{"U101|LM324", "U201|LM324", "U201|LM324-all", "U201|LM324-all",
                                             "U202|LM358", "U601|LM324-all"}));
  EXPECT_EQ(TimesLogged(ScratchFile("subsheet3.sch")), 4u);
  EXPECT_TRUE(Logged("Designator U201 used by more than one part (Line 63): each part kept"));
  EXPECT_EQ(TimesLogged("U601  LM324-all  "), 1u);
  EXPECT_TRUE(std::filesystem::exists(ScratchFile("out.BOM")));
}

// A top sheet with a part of its own places one sub-sheet twice. Each
// placing takes its own "AR" line; a stale line names no placing; a part
// without one keeps its "F 0" designator in both; one part's two units
// fall in different placings; a placing whose designator begins with "#"
// leaves the part out there.
TEST_F(EeschemaPlacingsTest, EachPlacingTakesItsOwnDesignators) {
  const std::string top =
      Sheet(Comp("R R1", Field(0, "R1") + Field(1, "1k"), 1, "0000A001", Instance("/0000A001", "R100", 1)) +
            SheetBlock("5A000001", "sub.sch") + SheetBlock("5A000002", "sub.sch"));
  const std::string sub =
      Sheet(Comp("C C1", Field(0, "C1") + Field(1, "100n"), 1, "0000C001",
                 Instance("/5A000001/0000C001", "C11", 1) + Instance("/DEADBEEF/0000C001", "C99", 1) +
                     Instance("/5A000002/0000C001", "C21", 1)) +
            Comp("TL072 U1", Field(0, "U1") + Field(1, "TL072"), 1, "0000B001",
                 Instance("/5A000001/0000B001", "U5", 1) + Instance("/5A000002/0000B001", "U5", 2)) +
            Comp("X X1", Field(0, "X1") + Field(1, "xtal"), 1, "0000D001",
                 Instance("/5A000001/0000D001", "X1", 1) + Instance("/5A000002/0000D001", "#X1", 1)) +
            Comp("R R7", Field(0, "R7") + Field(1, "10k"), 1, "0000E001"));
  WriteFile(ScratchFile("top.sch"), top);
  WriteFile(ScratchFile("sub.sch"), sub);
  ProcessFile(ScratchFile("top.sch"));
  EXPECT_EQ(Designators(), (std::multiset<std::string>{"R100", "C11", "U5", "X1", "R7", "C21", "R7"}));
  EXPECT_EQ(TimesLogged(ScratchFile("sub.sch")), 2u);
  EXPECT_TRUE(Logged("Designator R7 used by more than one part (Line 47): each part kept"));
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("Designator U5 "), std::string::npos);
}

// A block may carry many "AR" lines, most of them stale: each placing
// still takes the first line of its own path.
TEST_F(EeschemaPlacingsTest, ABlockOfManyLinesGivesEachPlacingItsFirstLine) {
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += Instance("/DEAD" + std::to_string(1000 + i) + "/0000C001", "C9" + std::to_string(i), 1);
  lines += Instance("/5A000002/0000C001", "C21", 1) + Instance("/5A000001/0000C001", "C11", 1) +
           Instance("/5A000001/0000C001", "C77", 1);
  WriteFile(ScratchFile("top.sch"), Sheet(SheetBlock("5A000001", "sub.sch") + SheetBlock("5A000002", "sub.sch")));
  WriteFile(ScratchFile("sub.sch"), Sheet(Comp("C C1", Field(0, "C1") + Field(1, "100n"), 1, "0000C001", lines)));
  ProcessFile(ScratchFile("top.sch"));
  EXPECT_EQ(Designators(), (std::multiset<std::string>{"C11", "C21"}));
}

// How a placing finds its own AR line among a block's lines, in a
// sub-sheet the top sheet places twice (5A000001 and 5A000002).
TEST_F(EeschemaPlacingsTest, EachPlacingFindsItsOwnLine) {
  const std::string u1 = "R_Pack02 U1";
  struct Case {
    const char* description;
    std::string top, sub;
    std::multiset<std::string> designators;
  } cases[] = {
      {"a sheet block's time stamp after its file name",
       Sheet("$Sheet\nS 2550 3300 1050 150 \nF1 \"sub.sch\" 60\nU 5A000001\n$EndSheet\n" +
             SheetBlock("5A000002", "sub.sch")),
       Sheet(Comp("C C1", Field(0, "C1"), 1, "0000C001",
                  Instance("/5A000001/0000C001", "C11", 1) + Instance("/5A000002/0000C001", "C21", 1))),
       {"C11", "C21"}},
      {"a line without Part= leaves the block's own unit: the two units join",
       Sheet(SheetBlock("5A000001", "sub.sch") + SheetBlock("5A000002", "sub.sch")),
       Sheet(Comp(u1, Field(0, "U1"), 1, "0000B001",
                  "AR Path=\"/5A000001/0000B001\" Ref=\"U11\"\nAR Path=\"/5A000002/0000B001\" Ref=\"U21\"\n") +
             Comp(u1, Field(0, "U1"), 2, "0000B002",
                  "AR Path=\"/5A000001/0000B002\" Ref=\"U11\"\nAR Path=\"/5A000002/0000B002\" Ref=\"U21\"\n")),
       {"U11", "U21"}},
      {"the block's time stamp after its AR lines",
       Sheet(SheetBlock("5A000001", "sub.sch") + SheetBlock("5A000002", "sub.sch")),
       Sheet("$Comp\nL C C1\n" + Instance("/5A000001/0000C001", "C11", 1) + Instance("/5A000002/0000C001", "C21", 1) +
             "U 1 1 0000C001\n" + Field(0, "C1") + "$EndComp\n"),
       {"C11", "C21"}},
      {"a line of the path without Ref= is passed over for the next",
       Sheet(SheetBlock("5A000001", "sub.sch") + SheetBlock("5A000002", "sub.sch")),
       Sheet(Comp("C C1", Field(0, "C1"), 1, "0000C001",
                  "AR Path=\"/5A000001/0000C001\" Part=\"1\"\n" + Instance("/5A000001/0000C001", "C11", 1) +
                      Instance("/5A000002/0000C001", "C21", 1))),
       {"C11", "C21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    WriteFile(ScratchFile("top.sch"), c.top);
    WriteFile(ScratchFile("sub.sch"), c.sub);
    ProcessFile(ScratchFile("top.sch"));
    EXPECT_EQ(Designators(), c.designators);
  }
}

// A file one sheet block names is placed as often as the file that names
// it: "b.sch", named once by "a.sch", which the top sheet names twice, is
// placed twice, and so is "d.sch", named twice under two spellings. Only
// those files keep their blocks for a later placing; "c.sch", placed once,
// keeps none.
TEST_F(EeschemaPlacingsTest, OnlyAFilePlacedAgainKeepsItsBlocks) {
  WriteFile(ScratchFile("top.sch"), Sheet(SheetBlock("5A000001", "a.sch") + SheetBlock("5A000002", "a.sch") +
                                          SheetBlock("5A000003", "c.sch")));
  WriteFile(ScratchFile("a.sch"), Sheet(Comp("A A1", Field(0, "A1"), 1, "0000A001",
                                             Instance("/5A000001/0000A001", "A11", 1) +
                                                 Instance("/5A000002/0000A001", "A21", 1)) +
                                        SheetBlock("5B000001", "b.sch")));
  WriteFile(ScratchFile("b.sch"), Sheet(Comp("R R1", Field(0, "R1"), 1, "0000B001",
                                             Instance("/5A000001/5B000001/0000B001", "R11", 1) +
                                                 Instance("/5A000002/5B000001/0000B001", "R21", 1))));
  WriteFile(ScratchFile("c.sch"), Sheet(Comp("K K1", Field(0, "K1")) + SheetBlock("5C000001", "d.sch") +
                                        SheetBlock("5C000002", "./d.sch")));
  WriteFile(ScratchFile("d.sch"), Sheet(Comp("C C1", Field(0, "C1"))));
  ProcessFile(ScratchFile("top.sch"));
  EXPECT_EQ(Designators(), (std::multiset<std::string>{"A11", "A21", "R11", "R21", "K1", "C1", "C1"}));
  size_t kept = 0;
  for (const std::vector<kicad::SchematicBlock>& blocks : kicad::SchematicSheetBlocks) kept += blocks.size();
  EXPECT_EQ(kept, 3u);  // A1, R1 and C1
}

// Each placing keeps the time stamps of its path, and a sheet block's stamp
// may be of any length: a 70 KB stamp over a sheet placed a thousand times
// counts one item per 32 bytes of each path, and the run stops at the
// budget instead of holding 70 MB of paths.
TEST_F(EeschemaPlacingsTest, LongTimeStampPathsCountTowardTheBudget) {
  std::string blocks;
  for (int i = 0; i < 1000; ++i) blocks += SheetBlock("5B000001", "b.sch");
  WriteFile(ScratchFile("top.sch"), Sheet(SheetBlock(std::string(70000, 'A'), "a.sch")));
  WriteFile(ScratchFile("a.sch"), Sheet(blocks));
  WriteFile(ScratchFile("b.sch"), Sheet(Comp("R R1", Field(0, "R1"))));
  ProcessFile(ScratchFile("top.sch"));
  EXPECT_TRUE(Logged("the sheets place more than 2000000 sheets and parts: the run stops"));
  EXPECT_EQ(LogLines().back(), kNoOutputs);
}

// A sheet naming a sheet above it on its own path is not followed there;
// the same file beside it is no cycle.
TEST_F(EeschemaPlacingsTest, OnlyACycleIsCut) {
  WriteFile(ScratchFile("top.sch"), Sheet(SheetBlock("5A000001", "a.sch") + SheetBlock("5A000002", "b.sch")));
  WriteFile(ScratchFile("a.sch"), Sheet(Comp("R R1", Field(0, "R1")) + SheetBlock("5A000003", "b.sch")));
  WriteFile(ScratchFile("b.sch"), Sheet(Comp("C C1", Field(0, "C1")) + SheetBlock("5A000004", "a.sch") +
                                        SheetBlock("5A000005", "top.sch")));
  ProcessFile(ScratchFile("top.sch"));
  // a, b, then b below a (a below it is a cycle), a below b (b below it
  // is a cycle); each b names the top sheet.
  EXPECT_EQ(Designators(), (std::multiset<std::string>{"R1", "C1", "C1", "R1"}));
  EXPECT_EQ(TimesLogged("subsheet names a sheet above it, not read again: " + ScratchFile("top.sch")), 2u);
  EXPECT_EQ(TimesLogged("subsheet names a sheet above it, not read again: " + ScratchFile("a.sch")), 1u);
  EXPECT_EQ(TimesLogged("subsheet names a sheet above it, not read again: " + ScratchFile("b.sch")), 1u);
  EXPECT_EQ(LogLines().back().find("File reading and Output file generation took"), 0u);
}

// Forty files, each naming the next twice, place 2^40 sheets: the run
// fails before a sub-sheet is placed, and writes nothing. When the last
// file names the top sheet, a cycle is cut below every file, so no file's
// count serves another path: the count ends at its budget, not after
// 2^40 steps. Each run is a child that a watchdog ends, so a count that
// never ends fails here instead of hanging the suite.
TEST_F(EeschemaPlacingsTest, DoublingHierarchyFailsAtTheBudget) {
  const int depth = 40;
  for (const bool last_names_top : {false, true}) {
    SCOPED_TRACE(last_names_top ? "the last file names the top sheet" : "the last file names no sheet");
    for (int level = 0; level < depth; ++level) {
      std::string body = Comp("R R9", Field(0, "R9") + Field(1, "1k"));
      if (level + 1 < depth) {
        const std::string next = "s" + std::to_string(level + 1) + ".sch";
        body += SheetBlock("5B00000" + std::to_string(level % 10), next) + SheetBlock("5C00000" + std::to_string(level % 10), next);
      } else if (last_names_top) {
        body += SheetBlock("5D000001", "top.sch");
      }
      WriteFile(ScratchFile("s" + std::to_string(level) + ".sch"), Sheet(body));
    }
    WriteFile(ScratchFile("top.sch"), Sheet(Comp("R R1", Field(0, "R1")) + SheetBlock("5A000001", "s0.sch")));
    EXPECT_EXIT(
        {
          alarm(30);
          ProcessFile(ScratchFile("top.sch"));
          const std::vector<std::string> log = LogLines();
          const auto reading = std::find(log.begin(), log.end(), "Reading SubSheets");
          const bool refused = reading != log.end() && std::next(reading) != log.end() &&
                               *std::next(reading) == "the sheets place more than 2000000 sheets and parts: the run stops";
          const bool nothing_written = log.back() == kNoOutputs && !std::filesystem::exists(ScratchFile("out.BOM"));
          std::fprintf(stderr, "refused before placing: %d, nothing written: %d\n", refused, nothing_written);
          std::_Exit(refused && nothing_written ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

}  // namespace
