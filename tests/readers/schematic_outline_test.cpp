// What the run counts of an Altium or a Protel sheet before it places any
// of it: the sheets it names, read by the readers' own reading, must be
// the sheets the reader queues when it places the sheet, and a Protel
// sheet's parts the parts it places; an Altium sheet's, one for each
// designator record, at least the parts it places (a record may join a part
// already placed). A name the outline listed that the reader never queues
// would fail a hierarchy that places within the budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

using SchematicOutlineTest = BoardTest;

struct OutlineCase {
  const char* name;
  std::string bytes;
  void (*read)(std::string_view);
  SheetOutline (*outline)(std::string_view);
  bool parts_exact;  // else at least the parts placed
};

std::vector<OutlineCase> Cases() {
  const std::string altium = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=9\r\n";
  const std::string protel = "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\n";
  const std::string long_name(600, 'n');
  return {
      {"Altium: sheets among parts, CR-only line ends, a long name cut, a record without a name",
       altium + "|RECORD=33|TEXT=a.SchDoc\r|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1\r"
                "|RECORD=33|TEXT=" + long_name + ".SchDoc\r\n|RECORD=33\r\n  x|RECORD=33|TEXT=b.SchDoc\n"
                "no record |RECORD=33|TEXT=c.SchDoc\n|RECORD=33|TEXT=d.SchDoc|RECORD=1\n",
       ReadAltiumSubSheet, OutlineAltiumSchematic, false},
      {"Altium: a BINARY record's data holding a sheet's record",
       altium + "|RECORD=Storage|BINARY=1|DATA_LEN=40|DATA=|RECORD=33|TEXT=inside.SchDoc\r\n"
                "|RECORD=33|TEXT=after.SchDoc\r\n",
       ReadAltiumSubSheet, OutlineAltiumSchematic, false},
      {"Altium: a sheet of the tests", ReadFile(TestDataPath("schematics/top_with_subsheets.SchDoc")),
       ReadAltiumSchematic, OutlineAltiumSchematic, false},
      {"Protel: sheet symbols and parts",
       protel + "Sheet\n Part 420 340 0 0 1 0 0 'RES2' 'AXIAL0.4'\n  Designator 430 350 0 0 0 0 0 'R1'\n"
                "  PartType 430 330 0 0 0 0 0 '1k'\n SheetSymbol 1\n  SheetFileName 0 'one.sch'\n EndSheetSymbol\n"
                " SheetSymbol 1\n  no name here\n EndSheetSymbol\n SheetFileName 0 'outside.sch'\n"
                " SheetSymbol 1\n  SheetFileName 0 'two\\sub.sch' 'three.sch'\n EndSheetSymbol\n"
                " Part 1 1 0 0 1 0 0 'C' 'C0805'\n  Designator 1 1 0 0 0 0 0 'C1'\n  PartType 1 1 0 0 0 0 0 '1u'\n"
                "EndSheet\n",
       ReadProtelSchematic, OutlineProtelSchematic, true},
      {"Protel: a sheet of the tests", ReadFile(TestDataPath("schematics/three_parts.sch")), ReadProtelSchematic,
       OutlineProtelSchematic, true},
  };
}

TEST_F(SchematicOutlineTest, OutlinesListWhatTheReadersQueue) {
  Form1->ComboBox5->SetText(ScratchFile("top.SchDoc"));
  for (const OutlineCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ClearBoardLists();
    FileList.clear();
    c.read(c.bytes);
    std::vector<std::string> queued;
    for (const T_File& file : FileList) queued.push_back(file.FileName);
    const size_t parts = ComponentList.size();
    const size_t log_lines = LogLines().size();
    const SheetOutline outline = c.outline(c.bytes);
    EXPECT_EQ(outline.sheets, queued);
    EXPECT_FALSE(queued.empty());
    if (c.parts_exact) EXPECT_EQ(outline.parts, parts);
    else EXPECT_GE(outline.parts, parts);
    // Outlining places and says nothing.
    EXPECT_EQ(ComponentList.size(), parts);
    EXPECT_EQ(FileList.size(), queued.size());
    EXPECT_EQ(LogLines().size(), log_lines);
  }
}

}  // namespace
