// PROCESS on boards whose designators and values hold ESC, CR LF, 0x01 and
// DEL, through the first catalogue row of every maker: no log line may
// carry a control character but the tabs of the log's own formats. The
// P-CAD reader once echoed such a designator raw in its "Pattern" line and
// the rest of a value cut by its line break in "Unexpected input"; the
// GenCAD and CADSTAR readers their "more than 2000000 pads" lines. The C1
// controls written in UTF-8 go the same way, and on one board through every
// catalogue row.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "machines/machine_test_support.h"
#include "model/run_limit.h"
#include "outputs/dispatcher.h"
#include "outputs/outputs.h"
#include "readers/scan_schad/altium_value_comments.h"

namespace {

// A control character other than a tab, or DEL.
bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 0x20 && c != '\t') || code == 0x7F;
  });
}

// Bytes C2 80 to C2 9F: a C1 control character (U+0080 to U+009F) written
// in UTF-8.
bool HasUtf8C1Control(const std::string& text) {
  for (size_t at = 0; at + 1 < text.size(); ++at) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (text[at] == '\xC2' && next >= 0x80 && next <= 0x9F) return true;
  }
  return false;
}

// A fixture of tests/data with each text of `swaps` replaced wherever it
// stands.
std::string WithTexts(const std::string& data_file, const std::vector<std::pair<std::string, std::string>>& swaps) {
  std::string bytes = ReadFile(TestDataPath(data_file));
  for (const auto& [from, to] : swaps) {
    EXPECT_NE(bytes.find(from), std::string::npos) << data_file << ": " << from;
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
      bytes.replace(at, from.size(), to);
  }
  return bytes;
}

// Two patterns placed by designators with ESC and DEL, one value broken by
// CR LF with 0x01 and DEL after it. The line after the break closes the
// bracket that the line before it opened, so the file reads whole (a quote
// is closed at its line's end) and the rows write their files.
std::string PcadBoard() {
  return "ACCEL_ASCII \"hostile.PCB\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits Mil)\n)\n\n"
         "(library \"Library_1\"\n"
         "  (padStyleDef \"P1\"\n    (holeDiam 0mil)\n    (startRange 1)\n    (endRange 2)\n"
         "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 60mil) (shapeHeight 50mil) )\n  )\n"
         "  (patternDefExtended \"SOIC8_1\"\n    (originalName \"SOIC8\")\n    (patternGraphicsDef\n"
         "      (patternGraphicsNameRef \"Primary\")\n      (multiLayer\n"
         "        (pad (padNum 1) (padStyleRef \"P1\") (pt -100mil 0mil) )\n"
         "        (pad (padNum 2) (padStyleRef \"P1\") (pt 100mil 0mil) )\n      )\n    )\n  )\n)\n\n"
         "(netlist \"Netlist_1\"\n"
         "  (compInst \"U\x1b[2J3\"\n    (compRef \"SOIC8_1\")\n    (compValue \"10\r\n)uF\x01\x7f\")\n  )\n"
         "  (compInst \"R\x7f" "1\"\n    (compRef \"SOIC8_1\")\n    (compValue \"4k7\x1b\")\n  )\n)\n\n"
         "(pcbDesign \"pcbDesign_1\"\n  (multiLayer\n"
         "    (pattern (patternRef \"SOIC8_1\") (refDesRef \"U\x1b[2J3\") (pt 1000mil 500mil) (rotation 90.0) )\n"
         "    (pattern (patternRef \"SOIC8_1\") (refDesRef \"R\x7f" "1\") (pt 2000mil 1000mil) (rotation 0.0) )\n"
         "  )\n)\n";
}

// One shape of 2,000 pins placed by 1,001 components, the last of which
// (R<ESC>1000<0x01><DEL>) passes the limit; a device line the reader does
// not know holds the same characters.
std::string GencadBoard() {
  std::string board = "$HEADER\nGENCAD 1.4\nUNITS MM\n$ENDHEADER\n$SHAPES\nSHAPE S\n";
  for (int i = 0; i < 2000; ++i) board += "PIN 1 P 0 0 TOP 0 0\n";
  board += "$ENDSHAPES\n$DEVICES\nDEVICE D\nFOO\x1b\x01\x7f\n$ENDDEVICES\n$COMPONENTS\n";
  for (int i = 0; i <= 1000; ++i)
    board += "COMPONENT R\x1b" + std::to_string(i) + "\x01\x7f\nPLACE " + std::to_string(i) + " 1\nSHAPE S\n";
  return board + "$ENDCOMPONENTS\n";
}

// One footprint of 2,000 pads placed by 1,001 parts, the last of which
// ("C<ESC>1000<0x01><DEL>") passes the limit, a value with ESC and DEL and
// a technology word the reader does not know. (A line break inside a
// designator would leave its record open: the file would read as cut.)
std::string CadstarBoard() {
  std::string board = "(CADSTARPCB \"t.cpa\"\n(HEADER (FORMAT \"CADSTAR\" 11 0))\n"
                      "(TECHNOLOGY\n(UNITS METRIC)\n(SPEED\x1b\x01\x7f 12)\n)\n"
                      "(LIBRARY\n(SYMDEF SD1 \"0805\" \"\" (PT 0 0)\n";
  for (int i = 0; i < 2000; ++i) board += "(PAD 1 (PT 100000 50000) PC1 TOP)\n";
  board += ")\n)\n(PARTS\n(PART PA1 \"RES\x1b 10K\x7f\" (VERSION 1))\n)\n(LAYOUT\n"
           "(COMP COMP0 \"R\x7f" "0\x01\" PA1 SD1 (PT 5000000 4000000))\n";
  for (int i = 1; i <= 1000; ++i)
    board += "(COMP COMP" + std::to_string(i) + " \"C\x1b" + std::to_string(i) + "\x01\x7f\" PA1 SD1 (PT " +
             std::to_string(i * 100000) + " 4000000))\n";
  return board + ")\n)\n";
}

class ProcessLogTextsTest : public MachineWriterTest {
 protected:
  void SetUp() override {
    MachineWriterTest::SetUp();
    PrepareDispatcherRuns();
    Form1->CheckBox6->SetChecked(true);  // the classifier's value lines too
  }

  // The first row of every maker: one of each family of writers.
  static std::vector<MachineTableRow> RowOfEachMaker() {
    std::vector<MachineTableRow> rows;
    std::set<int> makers;
    for (const MachineTableRow& row : MachineTable())
      if (makers.insert(row.maker).second) rows.push_back(row);
    return rows;
  }

  void Process(const std::string& input, const MachineTableRow& row) {
    Form1->Memo1->Lines.Clear();
    ChooseMachineRow(row.maker, row.model);
    Form1->CheckBox5->SetChecked(false);  // the outputs keep the test's names
    Form1->ComboBox5->SetText(input);
    Form1->Edit2->SetText(ProgramPath());
    Form1->Edit3->SetText(SetupPath());
    Form1->BitBtn1->Click();
  }

  void ExpectNoControlCharacter(const std::vector<std::string>& log) {
    EXPECT_THAT(log, testing::Contains(testing::StartsWith("File reading and Output file generation took: ")));
    for (const std::string& line : log) EXPECT_FALSE(HasControlCharacter(line)) << testing::PrintToString(line);
  }
};

TEST_F(ProcessLogTextsTest, PcadBoardThroughEveryFamily) {
  const std::string board = ScratchFile("hostile.PCB");
  WriteFile(board, PcadBoard());
  for (const MachineTableRow& row : RowOfEachMaker()) {
    SCOPED_TRACE(row.model_item);
    Process(board, row);
    const std::vector<std::string> log = LogLines();
    EXPECT_THAT(log, testing::Contains("Pattern  U_[2J3  25.40  12.70"));
    EXPECT_THAT(log, testing::Contains(testing::EndsWith("Unexpected input )uF__\")")));
    ExpectNoControlCharacter(log);
  }
}

// The boards of two million pads are read once, with the first family's
// row; the other families write from the lists that read left, as
// "Update Feeders + Costs" does, so their own lines see the same texts.
TEST_F(ProcessLogTextsTest, GencadAndCadstarBoardsPastThePadLimit) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* limit_line;
  };
  const Case cases[] = {
      {"board.cad", GencadBoard(),
       "Warning: more than 2000000 pads and outline items to place; R_1000__ and the parts after it keep their place "
       "without them"},
      {"board.CPA", CadstarBoard(),
       "Warning: more than 2000000 pads and outline items to place; C_1000__ and the parts after it keep their place "
       "without them"},
  };
  const std::vector<MachineTableRow> rows = RowOfEachMaker();
  // Two million pads from a file of some 100 KB pass the run limit; the
  // texts they log on the way to the pad budget are what is looked at here.
  SetRunLimitForTesting(uint64_t{4} << 30, 128);
  struct RestoreLimit {
    ~RestoreLimit() { RestoreRunLimit(); }
  } restore_limit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string board = ScratchFile(c.name);
    WriteFile(board, c.bytes);
    Process(board, rows.front());
    const std::vector<std::string> log = LogLines();
    EXPECT_THAT(log, testing::Contains(c.limit_line));
    ExpectNoControlCharacter(log);
    for (size_t i = 1; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i].model_item);
      Form1->Memo1->Lines.Clear();
      ChooseMachineRow(rows[i].maker, rows[i].model);
      WriteBOMFiles(Form1->StringGrid1);
      WriteMachineProgram(Form1->StringGrid1);
      for (const std::string& line : LogLines())
        EXPECT_FALSE(HasControlCharacter(line)) << testing::PrintToString(line);
    }
  }
}

// A designator holding U+0085 (NEXT LINE) and a value holding U+009B (the
// terminal's control sequence introducer), through every reader that echoes
// them and a row of every maker: the log shows each as "_", as it shows a
// C0 control, while the component dump keeps the text as the file has it.
// The KiCad board, whose patterns hold U+009B too and whose designators
// hold U+0085 on parts turned 0 and 180 degrees, goes through every
// catalogue row: the writers' own lines echo those texts, each in its own
// words (the FlexProg PRO rows warn of a part turned 180 degrees by its
// designator).
TEST_F(ProcessLogTextsTest, Utf8C1ControlsInDesignatorsAndValues) {
  struct Case {
    const char* saved_as;
    std::string bytes;
    const char* designator;  // as the dump keeps it
    const char* shown;       // as the log shows it
    bool every_row = false;
  };
  const Case cases[] = {
      {"board.PCB",
       WithTexts("pcad/demo_board.PCB", {{"\"U3\"", "\"U\xC2\x85" "3\""}, {"\"10 uF\"", "\"10\xC2\x9B uF\""}}),
       "U\xC2\x85" "3", "U_3"},
      {"board.PAF",
       WithTexts("cadstar/board.PAF",
                 {{"\"Dummy1\"", "\"D\xC2\x85ummy1\""}, {"\"10K_1%\"", "\"10K\xC2\x9B_1%\""}}),
       "D\xC2\x85ummy1", "D_ummy1"},
      {"board.CPA",
       WithTexts("cadstar/board.CPA", {{"\"Dummy1\"", "\"D\xC2\x85ummy1\""}, {"\"10K 1%\"", "\"10K\xC2\x9B 1%\""}}),
       "D\xC2\x85ummy1", "D_ummy1"},
      {"board.brd",
       WithTexts("eagle/paratile_excerpt_lines_joined.brd",
                 {{"name=\"X1\"", "name=\"X\xC2\x85" "1\""}, {"value=\"M02POLAR\"", "value=\"M02\xC2\x9BPOLAR\""}}),
       "X\xC2\x85" "1", "X_1"},
      // C9 is turned 90 degrees, L3 180.
      {"board.kicad_pcb",
       WithTexts("kicad/LNA915.kicad_pcb", {{"reference C9 ", "reference C\xC2\x85" "9 "},
                                            {"reference L3 ", "reference L\xC2\x85" "3 "},
                                            {"\"1 pF\"", "\"1\xC2\x9B pF\""},
                                            {"gsg-modules:0402", "gsg-modules:04\xC2\x9B" "02"}}),
       "C\xC2\x85" "9", "C_9", true},
  };
  const std::vector<MachineTableRow> every_row(MachineTable().begin(), MachineTable().end());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved_as);
    const std::string board = ScratchFile(c.saved_as);
    WriteFile(board, c.bytes);
    bool shown = false;
    for (const MachineTableRow& row : c.every_row ? every_row : RowOfEachMaker()) {
      SCOPED_TRACE(row.model_item);
      Process(board, row);
      const std::vector<std::string> log = LogLines();
      EXPECT_THAT(log, testing::Contains(testing::StartsWith("File reading and Output file generation took: ")));
      for (const std::string& line : log) {
        EXPECT_FALSE(HasUtf8C1Control(line)) << testing::PrintToString(line);
        shown = shown || line.find(c.shown) != std::string::npos;
      }
      if (std::string_view(row.model_item).starts_with("FlexProg PRO ")) {
        EXPECT_THAT(log, testing::Contains("warning: part L_3: turned 180 degrees is written as 0; a polarised part "
                                           "may come out reversed"));
      }
    }
    EXPECT_TRUE(shown) << "no log line shows " << c.shown;
    EXPECT_NE(ReadFile(ScratchFile(std::string(c.saved_as).substr(0, 6) + "TST")).find(c.designator),
              std::string::npos);
  }
}

// The line of a sheet whose "=Name" chains need more steps than it allows
// names the first part that keeps its comment.
TEST_F(ProcessLogTextsTest, AltiumStepsLineShowsC1ControlsAsUnderscores) {
  T_Component part;
  part.Designator = "R\xC2\x9B" "0";
  ValueComments comments(0);
  comments.LimitSteps(0);
  comments.AddPart(1, 0, &part);
  comments.AddParameter(1, "P", "10k", 1);
  comments.AddComment(1, "=P", 2);
  comments.Resolve();
  comments.SayLimit();
  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_THAT(log.front(), testing::EndsWith("the first R_0"));
}

}  // namespace
