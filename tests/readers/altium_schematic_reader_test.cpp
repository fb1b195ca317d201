// The Altium Designer ASCII schematic reader on sheets written by hand and
// on real sheets, alone and through PROCESS with its sub-sheets.
#include <algorithm>
#include <bit>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

// A header without WEIGHT: the sheets below hold any number of records.
constexpr const char* kHeader = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n";
constexpr char kBinarySheet[] = "Protel for Windows - Schematic Capture Binary File Version 5.0\0\x01\x02";

class AltiumSchematicTest : public BoardTest {
 protected:
  void Read(const std::string& body) {
    if (Form1->ComboBox5->Text().empty()) Form1->ComboBox5->SetText(ScratchFile("top.SchDoc"));
    ReadAltiumSchematic(body);
  }
  const T_Component* Find(const std::string& designator) const {
    for (const T_Component& c : ComponentList)
      if (c.Designator == designator) return &c;
    return nullptr;
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

std::string Part(int owner, const std::string& designator, const std::string& comment, const std::string& model) {
  const std::string o = std::to_string(owner);
  return "|RECORD=1|INDEXINSHEET=" + o + "|LIBREFERENCE=X\r\n" + "|RECORD=41|OWNERINDEX=" + o +
         "|NAME=Value|TEXT=10k\r\n" + "|RECORD=34|OWNERINDEX=" + o + "|NAME=Designator|TEXT=" + designator +
         "\r\n" + "|RECORD=41|OWNERINDEX=" + o + "|NAME=Comment|TEXT=" + comment + "\r\n" +
         "|RECORD=45|OWNERINDEX=" + o + "|ISCURRENT=T|MODELNAME=" + model + "\r\n";
}

struct AltiumCase {
  const char* name;
  std::string body;
  std::map<std::string, std::pair<std::string, std::string>> expected;  // designator: comment, pattern
};

TEST_F(AltiumSchematicTest, RecordsGiveComponents) {
  const AltiumCase cases[] = {
      {"empty input", "", {}},
      {"last line without a line end", std::string(kHeader) + "|RECORD=34|OWNERINDEX=5|NAME=Designator|TEXT=R9",
       {{"R9", {"", ""}}}},
      {"comment before its designator",
       std::string(kHeader) + "|RECORD=41|OWNERINDEX=2|NAME=Comment|TEXT=1k\n|RECORD=34|OWNERINDEX=2|NAME=Designator|TEXT=R2\n",
       {{"R2", {"", ""}}}},
      {"'=' in a value and CRs before a line feed",
       std::string(kHeader) + "|NAME=Designator|TEXT=U1|OWNERINDEX=3\r\r\n|OWNERINDEX=3|NAME=Comment|TEXT=a=b==c\r\n",
       {{"U1", {"a=b==c", ""}}}},
      {"a key twice", std::string(kHeader) + "|NAME=Designator|TEXT=R1|TEXT=R7|OWNERINDEX=1\n", {{"R7", {"", ""}}}},
      {"model not current",
       std::string(kHeader) + Part(1, "C1", "100n", "CAP0402") + "|RECORD=45|ISCURRENT=t|MODELNAME=WRONG\n" +
           "|RECORD=45|ISCURRENT=TRUE|MODELNAME=WRONG\n",
       {{"C1", {"100n", "CAP0402"}}}},
      {"the later current model counts",
       std::string(kHeader) + Part(1, "C1", "100n", "CAP0402") + "|RECORD=45|ISCURRENT=T|MODELNAME=CAP0603\n",
       {{"C1", {"100n", "CAP0603"}}}},
      {"=Value stands for the parameter", std::string(kHeader) + Part(4, "R4", "=value", "RES0402"),
       {{"R4", {"10k", "RES0402"}}}},
      {"=Name without such a parameter stays", std::string(kHeader) + Part(4, "R4", "=Tolerance", "RES0402"),
       {{"R4", {"=Tolerance", "RES0402"}}}},
      {"a symbol in two parts is one component",
       std::string(kHeader) + Part(1, "IC1", "LMS", "QFN") + Part(2, "R1", "1k", "RES") + Part(3, "IC1", "LMS", "QFN2"),
       {{"IC1", {"LMS", "QFN2"}}, {"R1", {"1k", "RES"}}}},
  };
  for (const AltiumCase& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentList.clear();
    Read(c.body);
    std::map<std::string, std::pair<std::string, std::string>> got;
    for (const T_Component& component : ComponentList) {
      got[component.Designator] = {component.Comment, component.Pattern};
      EXPECT_EQ(component.Layer, "TOP");
      EXPECT_TRUE(component.is_top);
      EXPECT_FALSE(component.is_throughhole);
    }
    EXPECT_EQ(ComponentList.size(), c.expected.size());
    EXPECT_EQ(got, c.expected);
  }
  EXPECT_TRUE(Logged("This file being generated from a Schematic has no board locations,"));
  EXPECT_TRUE(Logged("it can be used for Feeder Setup and BOM / Accounting purposes"));
}

// Owner indexes start again on every sheet: a later sheet's comment does not
// reach an earlier sheet's part of the same index.
TEST_F(AltiumSchematicTest, CommentsStayOnTheirSheet) {
  Read(std::string(kHeader) + Part(63, "R1", "1k", "RES0402"));
  Read(std::string(kHeader) + Part(63, "C1", "1u", "CAP0603"));
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(Find("R1")->Comment, "1k");
  EXPECT_EQ(Find("R1")->Pattern, "RES0402");
  EXPECT_EQ(Find("C1")->Comment, "1u");
}

// A sheet read outside the run's loop of sub-sheets takes the list in as it
// is: a list emptied and filled again between two reads leaves no entry of
// the first read's parts in the designators, though its nodes were freed
// and some of them given to the new parts.
TEST_F(AltiumSchematicTest, AListFilledAgainBetweenReadsLeavesNoStaleDesignator) {
  Read(std::string(kHeader) + Part(1, "R1", "1k", "RES") + Part(2, "R2", "2k", "RES"));
  ASSERT_EQ(ComponentList.size(), 2u);
  ComponentList.clear();
  ComponentList.emplace_back().Designator = "R2";
  ComponentList.emplace_back().Designator = "C3";
  ReadAltiumSubSheet(std::string(kHeader) + "|WEIGHT=1\r\n|RECORD=34|OWNERINDEX=7|NAME=Designator|TEXT=R2\r\n"
                     "|RECORD=45|OWNERINDEX=7|ISCURRENT=T|MODELNAME=R0603\r\n");
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(Find("R2"), &ComponentList.front());
  EXPECT_EQ(Find("R2")->Pattern, "R0603");
  EXPECT_EQ(Find("C3")->Pattern, "");
}

TEST_F(AltiumSchematicTest, SubSheetsAndDesignatorInOneRecord) {
  Form1->ComboBox5->SetText(ScratchFile("top.SchDoc"));
  WriteFile(ScratchFile("Power.SchDoc"), kHeader);
  WriteFile(ScratchFile("binary.SchDoc"), std::string(kBinarySheet, sizeof kBinarySheet - 1));
  Read(std::string(kHeader) + "|RECORD=33|NAME=Designator|TEXT=sub\\POWER.SCHDOC|OWNERINDEX=1\n" +
       "|RECORD=33|TEXT=binary.SchDoc\n|RECORD=33|TEXT=missing.SchDoc\n");
  // '\' is read as '/'; no "sub" folder and no exact name: not found as is.
  // A binary sheet is listed as one, for the run to fail on.
  std::vector<std::pair<std::string, bool>> listed;
  for (const T_File& f : FileList) listed.emplace_back(f.FileName, f.Binary);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, bool>>{
                        {ScratchFile("sub/POWER.SCHDOC"), false},
                        {ScratchFile("binary.SchDoc"), true},
                        {ScratchFile("missing.SchDoc"), false}}));
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "sub\\POWER.SCHDOC");
  EXPECT_TRUE(Logged("Altium Designer Schematic Subsheet Binary file..binary.SchDoc we can't process this"));
  EXPECT_TRUE(Logged(ScratchFile("binary.SchDoc")));

  FileList.clear();
  Read(std::string(kHeader) + "|RECORD=33|TEXT=POWER.SCHDOC\n");
  ASSERT_EQ(FileList.size(), 1u);
  EXPECT_EQ(FileList.front().FileName, ScratchFile("Power.SchDoc"));  // the file's own letter case
}

// Keys and values are cut to the 511 characters of the work buffers, and
// the sheet says so once, naming the first line cut. The name an "=Name"
// comment gives is cut as a parameter's name is, so it still finds it.
TEST_F(AltiumSchematicTest, LongTextsAreCutToTheWorkBuffers) {
  const std::string long_name = std::string(505, 'n') + "_first_of_a_long_name";
  std::string upper_name;
  for (const char c : long_name) upper_name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string other_tail = long_name.substr(0, 511) + "_which_differs_past_511";
  Read(std::string(kHeader) + "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=" + std::string(600, 'D') + "\r\n" +
       "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=" + std::string(700, 'c') + "\r\n" +
       "|RECORD=45|OWNERINDEX=1|ISCURRENT=T|MODELNAME=" + std::string(512, 'M') + "\r\n" +
       "|RECORD=34|OWNERINDEX=2|NAME=Designator|TEXT=R2\r\n|RECORD=41|OWNERINDEX=2|NAME=Comment|TEXT==" +
       long_name + "\r\n|RECORD=41|OWNERINDEX=2|NAME=" + upper_name + "|TEXT=10k\r\n" +
       "|RECORD=34|OWNERINDEX=3|NAME=Designator|TEXT=R3\r\n|RECORD=41|OWNERINDEX=3|NAME=Comment|TEXT==" +
       long_name + "\r\n|RECORD=41|OWNERINDEX=3|NAME=" + other_tail + "|TEXT=" + std::string(900, 'v') + "\r\n" +
       "|RECORD=34|OWNERINDEX=4|NAME=Designator|TEXT=R4\r\n|RECORD=41|OWNERINDEX=4|NAME=Comment|TEXT==" +
       long_name + "\r\n" + "|" + std::string(800, 'K') + "=|RECORD=34|OWNERINDEX=5|NAME=Designator|TEXT=R5\r\n");
  const std::string cut_d(511, 'D');
  ASSERT_NE(Find(cut_d), nullptr);
  EXPECT_EQ(Find(cut_d)->Comment, std::string(511, 'c'));
  EXPECT_EQ(Find(cut_d)->Pattern, std::string(511, 'M'));
  EXPECT_EQ(Find("R2")->Comment, "10k");
  EXPECT_EQ(Find("R3")->Comment, std::string(511, 'v'));
  EXPECT_EQ(Find("R4")->Comment, "=" + long_name.substr(0, 510));  // no parameter: the comment as a part carries it
  EXPECT_NE(Find("R5"), nullptr);
  std::vector<std::string> cut_lines;
  for (const std::string& line : LogLines())
    if (line.find("511") != std::string::npos) cut_lines.push_back(line);
  EXPECT_EQ(cut_lines, std::vector<std::string>{"Altium sheet: the TEXT on line 2 is longer than 511 characters; it "
                                                "and every longer text after it are cut to their first 511"});
}

// The cut line: a text is cut only where it is longer than what is kept of
// it. An "=Name" text keeps a name of 511 characters whole, and is cut only
// where a part carries it: a name of exactly 511 logs no cut.
TEST_F(AltiumSchematicTest, OnlyTextsReallyCutAreLogged) {
  const std::string name(511, 'n');
  const std::string parts = "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1\r\n";
  const auto cut_line = [](int line) {
    return "Altium sheet: the TEXT on line " + std::to_string(line) +
           " is longer than 511 characters; it and every longer text after it are cut to their first 511";
  };
  const struct {
    const char* name;
    std::string body;  // after the header and R1
    std::string comment;
    std::string logged;  // the cut line, or nothing
  } cases[] = {
      {"a name of 511 and its comment", "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==" + name + "\r\n" +
                                             "|RECORD=41|OWNERINDEX=1|NAME=" + name + "|TEXT=10k\r\n",
       "10k", ""},
      {"a name of 511 and its parameter's text", "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==A\r\n"
                                                 "|RECORD=41|OWNERINDEX=1|NAME=A|TEXT==" + name + "\r\n" +
                                                     "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==" + name + "\r\n" +
                                                     "|RECORD=41|OWNERINDEX=1|NAME=" + name + "|TEXT=10k\r\n",
       "10k", ""},
      {"a text of 511", "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=" + std::string(511, 'c') + "\r\n",
       std::string(511, 'c'), ""},
      {"a comment naming nothing, carried cut", "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==" + name + "\r\n",
       "=" + name.substr(0, 510), cut_line(3)},
      // The cut line names the first text a part carries cut, though a
      // longer text after it was cut while the sheet was read.
      {"a comment naming nothing, carried cut before a longer comment is read",
       "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==" + name + "\r\n" +
           "|RECORD=34|OWNERINDEX=2|NAME=Designator|TEXT=R2\r\n|RECORD=41|OWNERINDEX=2|NAME=Comment|TEXT=" +
           std::string(600, 'c') + "\r\n",
       "=" + name.substr(0, 510), cut_line(3)},
      {"a parameter's text naming nothing, carried cut",
       "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==A\r\n|RECORD=41|OWNERINDEX=1|NAME=A|TEXT==" + name + "\r\n",
       "=" + name.substr(0, 510), cut_line(4)},
      {"an =Name text as a designator", "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT==" + name + "\r\n", "",
       cut_line(3)},
      {"an =Name text in a record that keeps none", "|RECORD=4|OWNERINDEX=1|TEXT==" + name + "\r\n", "",
       cut_line(3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    Read(kHeader + parts + c.body);
    ASSERT_NE(Find("R1"), nullptr);
    EXPECT_EQ(Find("R1")->Comment, c.comment);
    std::vector<std::string> cut_lines;
    for (const std::string& line : LogLines())
      if (line.find("are cut to") != std::string::npos) cut_lines.push_back(line);
    EXPECT_EQ(cut_lines, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
  }
}

// A sheet whose "=Name" comments need more steps than a sheet of its size
// may take: each set of six of twelve owners names a part, and every
// owner's 200 comments "=V" read its parameter V, itself "=V". A part's
// walk goes through every comment of its six owners, and no two parts see
// the same owners: the walks share nothing, and take some three times the
// sheet's allowance. Line 2 holds a TEXT longer than a part carries.
std::string SheetPastItsSteps(const std::string& header) {
  constexpr int kOwners = 12;
  std::string sheet = header + "|RECORD=4|TEXT=" + std::string(600, 'x') + "\r\n";
  int part = 0;
  for (unsigned set = 0; set < 1u << kOwners; ++set) {
    if (std::popcount(set) != kOwners / 2) continue;
    ++part;
    for (int owner = 0; owner < kOwners; ++owner)
      if ((set >> owner) & 1)
        sheet += "|RECORD=34|OWNERINDEX=" + std::to_string(owner + 1) + "|NAME=Designator|TEXT=R" +
                 std::to_string(part) + "\r\n";
  }
  for (int owner = 1; owner <= kOwners; ++owner)
    sheet += "|RECORD=41|OWNERINDEX=" + std::to_string(owner) + "|NAME=V|TEXT==V\r\n";
  for (int round = 0; round < 200; ++round)
    for (int owner = 1; owner <= kOwners; ++owner)
      sheet += "|RECORD=41|OWNERINDEX=" + std::to_string(owner) + "|NAME=Comment|TEXT==V\r\n";
  return sheet;
}

// The sheet's own lines in the log, in order: the first text cut, then
// the line of comments that ran out of steps. A sheet refused as cut works
// out no comment: it says the text cut while reading, if any, and then that
// it ends early; a text kept whole to be cut only where a part carries it
// is no cut it says.
TEST_F(AltiumSchematicTest, TheCutLineComesFirstAndACutSheetWorksOutNoComment) {
  const std::string whole = SheetPastItsSteps(kHeader);
  const size_t records = static_cast<size_t>(std::count(whole.begin(), whole.end(), '\n')) - 1;
  const std::string weighed = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=";
  const std::string cut_line =
      "Altium sheet: the TEXT on line 2 is longer than 511 characters; it and every longer text after it are cut to "
      "their first 511";
  const std::string bound = "bound";  // the line of comments past their steps, whatever its figures
  const std::string long_name = "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1\r\n"
                                "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==" + std::string(511, 'n') + "\r\n";
  const struct {
    const char* name;
    std::string sheet;
    std::vector<std::string> said;
  } cases[] = {
      {"a whole sheet", whole, {cut_line, bound}},
      {"the same sheet one record short",
       weighed + std::to_string(records + 1) + "\r\n" + whole.substr(std::string(kHeader).size()),
       {cut_line, "the file ends early at line " + std::to_string(records + 1)}},
      {"a sheet one record short whose only long text names a parameter",
       weighed + "3\r\n" + long_name, {"the file ends early at line 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    Read(c.sheet);
    std::vector<std::string> said;
    for (const std::string& line : LogLines()) {
      if (line.starts_with("Altium sheet: its \"=Name\" comments need more than")) {
        said.push_back(bound);
      } else if (line.starts_with("Altium sheet:") || line.starts_with("the file ends early")) {
        said.push_back(line);
      }
    }
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(ReadFailed(), c.said.back() != bound);
  }
}

// A real description, as Altium writes it in UTF-8 ("%UTF8%TEXT") and in
// its 8-bit code page ("TEXT"), from ASCII_13 line 157.
struct RealDescription {
  std::string utf8;
  std::string code_page;
};

RealDescription DescriptionOfLine157() {
  const std::string sheet = ReadFile(TestDataPath("schematics/ASCII_13_USB3_0_power.SchDoc"));
  size_t start = 0;
  for (int line = 1; line < 157; ++line) start = sheet.find('\n', start) + 1;
  const std::string record = sheet.substr(start, sheet.find('\n', start) - start);
  const auto value = [&](const std::string& key) {
    const size_t at = record.find("|" + key + "=") + key.size() + 2;
    return record.substr(at, record.find('|', at) - at);
  };
  return {value("%UTF8%TEXT"), value("TEXT")};
}

// A cut that would end inside a UTF-8 character ends before it: a
// designator of 510 bytes and "é" keeps its 510, without a lone lead byte
// that would leave the outputs no UTF-8. A code page's bytes are no
// characters: the cut stays at 511.
TEST_F(AltiumSchematicTest, CutsEndBeforeAUtf8CharacterAndAtACodePagesByte) {
  const RealDescription description = DescriptionOfLine157();
  ASSERT_EQ(description.utf8.substr(0, 6), "0.10\xC2\xB5");  // µ
  ASSERT_EQ(description.code_page.substr(0, 5), "0.10\xB5");
  // Padding that puts the description's byte `at` at the cut's last byte.
  const auto padded = [](const std::string& text, size_t at) { return std::string(510 - at, 'x') + text; };
  const std::string euro_name = std::string(510, 'n') + "\xE2\x82\xAC";
  const struct {
    const char* name;
    std::string comment;
    std::string expected;
  } cases[] = {
      {"UTF-8: the micro sign across the cut", padded(description.utf8, 4), std::string(506, 'x') + "0.10"},
      {"UTF-8: the micro sign ending at the cut", padded(description.utf8, 5),
       std::string(505, 'x') + "0.10\xC2\xB5"},
      {"code page: the micro sign at the cut", padded(description.code_page, 4),
       std::string(506, 'x') + "0.10\xB5"},
      {"code page: an e acute before ASCII", std::string(510, 'x') + "\xE9t", std::string(510, 'x') + "\xE9"},
  };
  std::string body = "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=" + std::string(510, 'D') + "\xC3\xA9\r\n";
  int owner = 2;
  for (const auto& c : cases) {
    const std::string o = std::to_string(owner++);
    body += "|RECORD=34|OWNERINDEX=" + o + "|NAME=Designator|TEXT=" + c.name + "\r\n|RECORD=41|OWNERINDEX=" + o +
            "|NAME=Comment|TEXT=" + c.comment + "\r\n";
  }
  // A name and the "=Name" text that refers to it are cut alike, whatever
  // follows the character in each.
  body += "|RECORD=34|OWNERINDEX=9|NAME=Designator|TEXT=R9\r\n|RECORD=41|OWNERINDEX=9|NAME=Comment|TEXT==" +
          euro_name + "\r\n|RECORD=41|OWNERINDEX=9|NAME=" + euro_name + " other tail|TEXT=10k\r\n";
  Read(kHeader + body);
  EXPECT_NE(Find(std::string(510, 'D')), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Find(c.name), nullptr);
    EXPECT_EQ(Find(c.name)->Comment, c.expected);
  }
  ASSERT_NE(Find("R9"), nullptr);
  EXPECT_EQ(Find("R9")->Comment, "10k");
}

struct RealSheet {
  const char* file;
  size_t components;
  const char* designator;
  const char* comment;
  const char* pattern;
};

const RealSheet kRealSheets[] = {
    {"ASCII_04_LMS7002M_Misc.SchDoc", 19, "IC1", "LMS7002M", "LMS7002M_v3"},
    {"ASCII_04_LMS7002M_Misc.SchDoc", 19, "R13", "2k2, 1%", "RES0402"},
    {"ASCII_04_LMS7002M_Misc.SchDoc", 19, "C1", "10pF, 25V", "CAP0402"},
    {"ASCII_05_LMS7002M_RF1.SchDoc", 72, "MN6", "0.5pF", "CAP0402"},
    {"ASCII_05_LMS7002M_RF1.SchDoc", 72, "RA1", "560R, 1%", nullptr},
    {"ASCII_13_USB3_0_power.SchDoc", 48, "FR44", "600R, 2A", "RES0805"},
};

TEST_F(AltiumSchematicTest, RealSheets) {
  for (const RealSheet& sheet : kRealSheets) {
    SCOPED_TRACE(std::string(sheet.file) + " " + sheet.designator);
    ComponentList.clear();
    Read(ReadFile(TestDataPath(std::string("schematics/") + sheet.file)));
    EXPECT_EQ(ComponentList.size(), sheet.components);
    EXPECT_EQ(std::count_if(ComponentList.begin(), ComponentList.end(),
                            [&](const T_Component& c) { return c.Designator == sheet.designator; }),
              1);
    const T_Component* component = Find(sheet.designator);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->Comment, sheet.comment);
    if (sheet.pattern) {
      EXPECT_EQ(component->Pattern, sheet.pattern);
    }
  }
}

class AltiumSchematicProcessTest : public AltiumSchematicTest {
 protected:
  void CopySheet(const std::string& name, const std::string& saved_as) {
    WriteFile(ScratchFile(saved_as), ReadFile(TestDataPath("schematics/" + name)));
  }
  // The component lines of the run's dump: designator, pattern, comment.
  static std::vector<std::string> DumpComponents(const std::string& dump) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < dump.size()) {
      size_t end = dump.find('\n', start);
      if (end == std::string::npos) end = dump.size();
      const std::string line = dump.substr(start, end - start);
      if (line.find("\tTOP\t") != std::string::npos) lines.push_back(line.substr(0, line.find("\t  0.00")));
      start = end + 1;
    }
    if (!lines.empty()) lines.pop_back();  // the dump ends with its last entry again
    return lines;
  }
  static size_t CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(AltiumSchematicProcessTest, RealSheetsThroughProcess) {
  const struct {
    const char* file;
    size_t components;
    std::vector<std::string> lines;
  } sheets[] = {
      {"ASCII_04_LMS7002M_Misc.SchDoc", 19,
       {"IC1\tLMS7002M_v3\tLMS7002M", "R13\tRES0402\t2k2, 1%", "C1\tCAP0402\t10pF, 25V"}},
      {"ASCII_05_LMS7002M_RF1.SchDoc", 72, {"MN6\tCAP0402\t0.5pF"}},
      {"ASCII_13_USB3_0_power.SchDoc", 48, {"FR44\tRES0805\t600R, 2A"}},
  };
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(sheet.file);
    std::filesystem::remove(ScratchFile("out.BOM"));
    ProcessCopyOf(std::string("schematics/") + sheet.file, "sheet.SchDoc");
    EXPECT_TRUE(Logged("scanning Altium Designer Schematic file..."));
    EXPECT_TRUE(Logged("Also we cannot tell if a component is SMT or Throughhole"));
    const std::vector<std::string> dump = DumpComponents(ReadFile(ScratchFile("sheet.TST")));
    EXPECT_EQ(dump.size(), sheet.components);
    for (const std::string& line : sheet.lines) EXPECT_EQ(CountOf(dump, line), 1u) << line;
    EXPECT_FALSE(ReadFile(ScratchFile("out.BOM")).empty());
  }
}

// Whether every byte above 0x7F stands in a UTF-8 sequence of the length
// its lead byte announces.
bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                          : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// A designator and a comment of UTF-8 characters, each with a character
// across byte 511: the dump, the BOM and the CSV hold them cut before the
// character.
TEST_F(AltiumSchematicProcessTest, TextsCutBeforeAUtf8CharacterLeaveTheOutputsUtf8) {
  const std::string designator = std::string(510, 'D') + "\xC3\xA9";
  const std::string comment = std::string(509, 'c') + "\xE2\x82\xAC";
  WriteFile(ScratchFile("sheet.SchDoc"), std::string(kHeader) + "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=" +
                                             designator + "\r\n|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=" + comment +
                                             "\r\n");
  ProcessFile(ScratchFile("sheet.SchDoc"));
  for (const char* output : {"sheet.TST", "out.BOM", "out.CSV"}) {
    SCOPED_TRACE(output);
    const std::string written = ReadFile(ScratchFile(output));
    EXPECT_NE(written.find(std::string(510, 'D')), std::string::npos);
    EXPECT_NE(written.find(std::string(509, 'c')), std::string::npos);
    EXPECT_TRUE(IsUtf8(written));
  }
}

// A top sheet naming the three real sheets (one in another letter case),
// itself and a sheet whose lines end in CR alone: the whole design, every
// sheet's parts once. A binary sheet in the last place fails the run.
TEST_F(AltiumSchematicProcessTest, TopSheetWithSubSheets) {
  CopySheet("ASCII_04_LMS7002M_Misc.SchDoc", "ASCII_04_LMS7002M_Misc.SchDoc");
  CopySheet("ASCII_05_LMS7002M_RF1.SchDoc", "ASCII_05_LMS7002M_RF1.SchDoc");
  CopySheet("ASCII_13_USB3_0_power.SchDoc", "ASCII_13_USB3_0_power.SchDoc");
  WriteFile(ScratchFile("old.SchDoc"), "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=2\r"
                                       "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=OLD1\r"
                                       "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=3k3\r");
  Form1->CheckBox4->SetChecked(true);
  ProcessCopyOf("schematics/top_with_subsheets.SchDoc", "top.SchDoc");
  EXPECT_TRUE(Logged("Reading SubSheets"));
  EXPECT_TRUE(Logged("subsheet names a sheet above it, not read again: " + ScratchFile("top.SchDoc")));
  const std::vector<std::string> dump = DumpComponents(ReadFile(ScratchFile("top.TST")));
  EXPECT_EQ(dump.size(), 139u);
  for (const char* line : {"IC1\tLMS7002M_v3\tLMS7002M", "R13\tRES0402\t2k2, 1%", "MN6\tCAP0402\t0.5pF",
                           "FR44\tRES0805\t600R, 2A", "OLD1\t\t3k3"})
    EXPECT_EQ(CountOf(dump, line), 1u) << line;

  WriteFile(ScratchFile("old.SchDoc"), std::string(kBinarySheet, sizeof kBinarySheet - 1));
  std::filesystem::remove(ScratchFile("out.BOM"));
  Form1->Memo1->Lines.Clear();
  ProcessCopyOf("schematics/top_with_subsheets.SchDoc", "top.SchDoc");
  EXPECT_TRUE(Logged("Altium Designer Schematic Subsheet Binary file..old.SchDoc we can't process this"));
  EXPECT_TRUE(Logged("the sub-sheet " + ScratchFile("old.SchDoc") + " is binary"));
  EXPECT_EQ(LogLines().back(), "no outputs were written; the output files of earlier runs are unchanged");
  EXPECT_FALSE(std::filesystem::exists(ScratchFile("out.BOM")));
}

// A sheet placed twice whose first placing joined a part of another sheet
// sets that part again at its later placing, as a read there would: the
// footprint and comment a sheet read in between gave it give way.
TEST_F(AltiumSchematicProcessTest, ALaterPlacingSetsThePartsItJoinsAgain) {
  const std::string header = std::string(kHeader);
  WriteFile(ScratchFile("s.SchDoc"), header + Part(1, "R1", "from s", "F_S") + Part(2, "S1", "1u", "C0603"));
  WriteFile(ScratchFile("m.SchDoc"), header + Part(1, "R1", "from m", "F_M"));
  Form1->CheckBox4->SetChecked(true);
  WriteFile(ScratchFile("top.SchDoc"), header + Part(1, "R1", "1k", "F_TOP") + "|RECORD=33|TEXT=s.SchDoc\r\n" +
                                           "|RECORD=33|TEXT=m.SchDoc\r\n|RECORD=33|TEXT=s.SchDoc\r\n");
  ProcessFile(ScratchFile("top.SchDoc"));
  const std::vector<std::string> dump = DumpComponents(ReadFile(ScratchFile("top.TST")));
  EXPECT_EQ(dump, (std::vector<std::string>{"R1\tF_S\tfrom s", "S1\tC0603\t1u", "S1\tC0603\t1u"}));
}

}  // namespace
