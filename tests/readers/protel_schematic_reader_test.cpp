// The Protel 98/99 ASCII schematic reader and its word splitter.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

// Reads Protel schematics into the shared ComponentList and FileList, then checks those lists and
// the log.
class ProtelSchematicTest : public BoardTest {
 protected:
  // Points ComboBox5 at a scratch top.sch so sub-sheet names resolve in the scratch folder. It
  // clears both lists and the read outcome first, so ReadFailed and the lists reflect this read
  // alone.
  void Read(const std::string& text) {
    Form1->ComboBox5->SetText(ScratchFile("top.sch"));
    ComponentList.clear();
    FileList.clear();
    StartReadOutcome();
    ReadProtelSchematic(text);
  }
  // "designator|comment|pattern" per component.
  std::vector<std::string> Parts() const {
    std::vector<std::string> parts;
    for (const T_Component& c : ComponentList) parts.push_back(c.Designator + "|" + c.Comment + "|" + c.Pattern);
    return parts;
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// The first line of an ASCII Protel schematic; every sheet built below begins with it.
constexpr const char* kHeader = "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\n";

// Builds one part: the Part line ends with the pattern, and the Designator and PartType lines
// after it give designator and comment.
std::string PartLines(const std::string& designator, const std::string& comment, const std::string& pattern) {
  return " Part 420 340 0 0 1 0 0 'RES2' '" + pattern + "'\n  Designator 430 350 0 0 0 0 0 '" + designator +
         "'\n  PartType 430 330 0 0 0 0 0 '" + comment + "'\n";
}

// The parts come in file order with IDs 1 to 3, all on TOP as through-hole at 0, 0. The sub-sheet
// the file names is listed as power.sch beside top.sch.
TEST_F(ProtelSchematicTest, ThreePartsOfARealLayout) {
  Read(ReadFile(TestDataPath("schematics/three_parts.sch")));
  EXPECT_FALSE(ReadFailed());
  EXPECT_EQ(Parts(), (std::vector<std::string>{"R1|10k|AXIAL0.4", "C1|100nF|RAD0.2", "D1|1N4148|DIODE0.4"}));
  int id = 0;
  for (const T_Component& c : ComponentList) {
    EXPECT_EQ(c.ID, ++id);
    EXPECT_EQ(c.Layer, "TOP");
    EXPECT_TRUE(c.is_top);
    EXPECT_TRUE(c.is_throughhole);
    EXPECT_EQ(c.RefX, 0.0f);
    EXPECT_EQ(c.RefY, 0.0f);
  }
  ASSERT_EQ(FileList.size(), 1u);
  EXPECT_EQ(FileList.front().FileName, ScratchFile("power.sch"));
}

// A sheet is whole only when its own EndSheet line closes it: the word
// alone on its line, outside a sheet symbol. Any other sheet is cut and
// fails, whatever parts it gave.
TEST_F(ProtelSchematicTest, SheetCases) {
  // A sheet symbol left open, with no EndSheetSymbol line.
  const std::string symbol = " SheetSymbol 1\n  SheetFileName 0 'sub.sch'\n";
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> parts;
    bool whole;
  } cases[] = {
      {"a designator with a blank", "Sheet\n" + PartLines("R 1", "1k", "P") + "EndSheet\n", {"R|1k|P"}, true},
      // Of two adjacent apostrophes one stays (both went before); the one
      // closing the designator goes.
      {"apostrophes in a designator", "Sheet\n" + PartLines("R''1", "1k", "P") + "EndSheet\n", {"R'1|1k|P"}, true},
      {"Part in a quoted text starts no record",
       "Sheet\n Label 0 0 0 0 0 0 0 'Part list'\n" + PartLines("R1", "1k", "P") + "EndSheet\n", {"R1|1k|P"}, true},
      {"a line of 200 characters",
       "Sheet\n" + PartLines("R1", "1k", std::string(200, 'X')) + PartLines("R2", "2k", "P") + "EndSheet\n",
       {"R1|1k|" + std::string(200, 'X'), "R2|2k|P"}, true},
      {"parts after EndSheet", "Sheet\nEndSheet\n" + PartLines("R1", "1k", "P"), {}, true},
      {"EndSheet without its line end", "Sheet\n" + PartLines("R1", "1k", "P") + "EndSheet", {"R1|1k|P"}, true},
      {"EndSheet between blanks and tabs", "Sheet\n" + PartLines("R1", "1k", "P") + " \tEndSheet\t \n", {"R1|1k|P"}, true},
      {"EndSheet after a closed sheet symbol", "Sheet\n" + symbol + " EndSheetSymbol\n" + PartLines("R1", "1k", "P") +
       "EndSheet\n", {"R1|1k|P"}, true},
      {"no EndSheet: read to the end", "Sheet\n" + PartLines("R1", "1k", "P"), {"R1|1k|P"}, false},
      {"EndSheet in the header", "EndSheetSymbol\nSheet\n" + PartLines("R1", "1k", "P") + "EndSheet\n", {}, false},
      {"a header cut before its Sheet line", "[Font_Table]\nEndFont\n", {}, false},
      {"a library without EndLibrary", "Library\n Component\nSheet\n" + PartLines("R1", "1k", "P") + "EndSheet\n", {}, false},
      {"a record cut short", "Sheet\n Part 1 2 3 4 5 6 7 'RES2' 'AX'\n", {"||AX"}, false},
      {"a record cut before its comment line", "Sheet\n Part 1 2 3 4 5 6 7 'RES2' 'AX'\n  Designator 0 0 0 0 0 0 0 'R1'\n",
       {"R1||AX"}, false},
      {"EndSheet taken as a part's designator line", "Sheet\n Part 1 2 3 4 5 6 7 'RES2' 'AX'\nEndSheet\n", {"||AX"}, false},
      // " EndSheetSymbol" cut right after its "EndSheet".
      {"EndSheet inside an open sheet symbol", "Sheet\n" + PartLines("R1", "1k", "P") + symbol + " EndSheet\n", {"R1|1k|P"},
       false},
      {"EndSheet with more on its line", "Sheet\n" + PartLines("R1", "1k", "P") + "EndSheet 1\n", {"R1|1k|P"}, false},
      {"EndSheet cut short", "Sheet\n" + PartLines("R1", "1k", "P") + "EndShee", {"R1|1k|P"}, false},
  };
  // Each case reads the header plus its body. A blank ends a designator, so 'R 1' gives R, and a
  // part cut before its Designator line still yields its pattern.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sheet = kHeader + c.body;
    Read(sheet);
    EXPECT_EQ(Parts(), c.parts);
    EXPECT_EQ(ReadFailed(), !c.whole);
    if (c.whole) continue;
    const std::vector<std::string> log = LogLines();
    ASSERT_FALSE(log.empty());
    // A sheet that is not whole must end its log with the number of its last line.
    EXPECT_EQ(log.back(), "the file ends early at line " + std::to_string(LastLineNumber(sheet)));
  }
}

// A Designator line whose numbers don't scan leaves the designator empty and is logged as written,
// leading blanks included. The PartType line after it still gives the comment.
TEST_F(ProtelSchematicTest, DesignatorLineThatDoesNotScan) {
  Read(std::string(kHeader) + "Sheet\n Part 1 2 3 4 5 6 7 'RES2' 'AX'\n  Designator x y 'R1'\n  PartType 0 0 0 0 0 0 0 '1k'\n");
  EXPECT_EQ(Parts(), (std::vector<std::string>{"|1k|AX"}));
  EXPECT_TRUE(Logged("Protel schematic: designator line not understood:   Designator x y 'R1'"));
}

// Power.sch holds only the header, and old.sch holds a binary header. The backslash path is listed
// with a slash under the scratch folder, old.sch is listed as binary, and the unquoted name is not
// listed. The quoted POWER.SCH line without SheetFileName is listed as Power.sch, the spelling on
// disk.
TEST_F(ProtelSchematicTest, SubSheets) {
  WriteFile(ScratchFile("Power.sch"), kHeader);
  WriteFile(ScratchFile("old.sch"), "Protel for Windows - Schematic Capture Binary File Version 1.2 - 2.0\n\x01\x02");
  Read(std::string(kHeader) + "Sheet\n SheetSymbol 1\n  SheetFileName 0 'sub\\POWER.SCH'\n SheetSymbol 2\n" +
       "  SheetFileName 0 'old.sch'\n SheetSymbol 3\n  SheetFileName 0 no name\n SheetSymbol 4\n  'POWER.SCH'\nEndSheet\n");
  // A binary sheet is listed as one, for the run to fail on.
  std::vector<std::pair<std::string, bool>> listed;
  for (const T_File& f : FileList) listed.emplace_back(f.FileName, f.Binary);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, bool>>{
                        {ScratchFile("sub/POWER.SCH"), false}, {ScratchFile("old.sch"), true}, {ScratchFile("Power.sch"), false}}));
  const std::string old = ScratchFile("old.sch");
  EXPECT_TRUE(Logged("Protel98 Schematic Subsheet Binary file.." + old + "we can't process this"));
  // The binary sheet's path is also logged on a line of its own.
  EXPECT_TRUE(Logged(old));
}

// NextToken skips leading blanks and tabs, moves cursor to the token and ends it with a NUL at
// token_end. It returns the text after the separator. Empty or blank input gives an empty token
// and an empty rest.
TEST(NextToken, SplitsInPlace) {
  const struct {
    const char* text;
    const char* token;
    const char* rest;
  } cases[] = {
      {"  Part 1 2", "Part", "1 2"}, {"\tword", "word", ""}, {"", "", ""}, {"   ", "", ""}, {"a\tb", "a", "b"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    char* cursor = text.data();
    char* token_end = nullptr;
    char* rest = NextToken(cursor, token_end);
    EXPECT_STREQ(cursor, c.token) << c.text;
    EXPECT_EQ(*token_end, '\0') << c.text;
    EXPECT_STREQ(rest, c.rest) << c.text;
  }
}

}  // namespace

namespace {

// Cut-off and binary input: both schematic readers read to the end without
// a crash, and a cut sheet never gives more parts than the whole.
TEST_F(ProtelSchematicTest, CutAndBinaryInput) {
  const std::string altium = ReadFile(TestDataPath("schematics/ASCII_13_USB3_0_power.SchDoc"));
  const std::string protel = ReadFile(TestDataPath("schematics/three_parts.sch"));
  std::string garbage;
  // 4096 bytes of i × 7919 mod 256; since 7919 is odd, this visits every byte value 16 times.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  using Reader = void (*)(std::string_view);
  const std::pair<Reader, std::string> readers[] = {{ReadAltiumSchematic, altium}, {ReadProtelSchematic, protel}};
  for (const auto& [read, sheet] : readers) {
    ComponentList.clear();
    read(sheet);
    const size_t whole = ComponentList.size();
    // A step of size / 37 + 1 bytes, e.g. 101 for a 3,700-byte sheet, gives about 37 cuts. No cut
    // may give more parts than the whole sheet.
    for (size_t cut = 0; cut < sheet.size(); cut += sheet.size() / 37 + 1) {
      ComponentList.clear();
      read(sheet.substr(0, cut));
      EXPECT_LE(ComponentList.size(), whole) << cut;
    }
    ComponentList.clear();
    read(garbage);
    // Long runs of | and = characters; these reads check only that the reader returns.
    read(std::string(100000, '|') + std::string(100000, '='));
  }
}

}  // namespace
