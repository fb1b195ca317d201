// What the run counts of an EESchema sheet before it places any of it: the
// outline looks only at the lines that begin with "$" and at the lines of
// sheet blocks, yet must list the sheets the reader queues, and count every
// "$Comp" block the reader opens. A sheet missed would leave a file placed
// twice counted, and its blocks not kept, as placed once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "readers/board_readers.h"
#include "readers/eeschema_sheets.h"
#include "readers/scan_kicad/eeschema_placings.h"
#include "test_support.h"

namespace {

using EeschemaOutlineTest = BoardTest;

struct OutlineCase {
  const char* name;
  std::string bytes;
  bool every_block_a_part;  // distinct designators, no power symbols
};

std::vector<OutlineCase> Cases() {
  const std::string head = "EESchema Schematic File Version 2\n";
  return {
      {"as KiCad writes them",
       Sheet(Comp("R R1", Field(0, "R1")) + SheetBlock("5A000001", "a.sch") + Comp("C C1", Field(0, "C1")) +
             SheetBlock("5A000002", "sub/b.sch")),
       true},
      {"first words after blanks and tabs, CR LF and CR-only line ends, a block without its end",
       head + "  $Comp\r\nL R R1\r\n$EndComp\r\n\t$Sheet\rU 5A000001\rF1 \"c.sch\" 60\r$EndSheet\r$Comp \r\nL R R2\n"
              "$Comp\nL R R3\n$EndSCHEMATC\n",
       true},
      {"words that only begin like a keyword, and keywords that are not a line's first word",
       head + "$Compx\n$Sheets\nF1 \"no.sch\" 60\nText Label 1 1 0 60 ~ $Comp\n$Sheet F1\nF1 \"yes.sch\" 60\n"
              "$Comp\nL R R1\nF 0 \"$Comp\" V 1 1 50 0000 C CNN\n$EndComp\n",
       true},
      {"a sheet block ends at a keyword that leaves it, not at a blank line or EELAYER",
       head + "$Sheet\nF1 \"a.sch\" 60\n\nEELAYER 25 0\nF1 \"b.sch\" 60\nWire Wire Line\nF1 \"c.sch\" 60\n"
              "$Sheet\nF1 \"d.sch\" 60\n$EndSheet\nF1 \"e.sch\" 60\n$Sheet\nF1 \"f.sch\" 60\n$Sheet\nF1 \"g.sch\" 60\n"
              "$Comp\nL R R1\n$EndComp\n",
       true},
      {"a time stamp after the file name, a backslash in it, an unquoted name",
       head + "$Sheet\nF1 \"sub\\two.sch\" 60\nU 5A000001\nF1 plain.sch 60\n$EndSheet\n", true},
      {"a byte-order mark, and what stands after Ctrl-Z",
       "\xEF\xBB\xBF$Comp\nL R R1\n$EndComp\n$Sheet\nF1 \"a.sch\" 60\n$EndSheet\n\x1a$Comp\nL R R2\n$EndComp\n"
       "$Sheet\nF1 \"b.sch\" 60\n$EndSheet\n",
       true},
      {"a real top sheet", ReadFile(TestDataPath("kicad/eeschema/jawbreaker/jawbreaker.sch")), false},
      {"a real sheet of parts", ReadFile(TestDataPath("kicad/eeschema/jawbreaker/mcu.sch")), false},
  };
}

TEST_F(EeschemaOutlineTest, OutlineListsWhatTheReaderQueuesAndCountsItsBlocks) {
  Form1->ComboBox5->SetText(ScratchFile("top.sch"));
  Form1->CheckBox4->SetChecked(true);
  for (const OutlineCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ClearBoardLists();
    FileList.clear();
    ReadKicadSchematic(c.bytes);
    std::vector<std::string> queued;
    for (const T_File& file : FileList) queued.push_back(file.FileName);
    const size_t parts = ComponentList.size();
    const size_t log_lines = LogLines().size();
    const SheetOutline outline = OutlineKicadSheet(c.bytes);
    EXPECT_EQ(outline.sheets, queued);
    // Power symbols and further units place no part of their own.
    if (c.every_block_a_part) EXPECT_EQ(outline.parts, parts);
    else EXPECT_GE(outline.parts, parts);
    // Outlining places and says nothing.
    EXPECT_EQ(ComponentList.size(), parts);
    EXPECT_EQ(FileList.size(), queued.size());
    EXPECT_EQ(LogLines().size(), log_lines);
  }
}

}  // namespace
