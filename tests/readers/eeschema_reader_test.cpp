// The EESchema sheet reader on sheets written by hand, and PROCESS on
// hierarchical designs: the top sheet, then its sub-sheets.
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/eeschema_sheets.h"
#include "readers/scan_kicad/eeschema_unit_joins.h"
#include "test_support.h"

namespace {

class EeschemaTest : public BoardTest {
 protected:
  void Read(const std::string& text, const std::string& path = "") {
    Form1->ComboBox5->SetText(path.empty() ? ScratchFile("sheet.sch") : path);
    ReadKicadSchematic(text);
  }
  bool Logged(const std::string& line) const {
    std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool LoggedContaining(const std::string& part) const {
    for (const std::string& line : LogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Designators() const {
    std::vector<std::string> names;
    for (const T_Component& c : ComponentList) names.push_back(c.Designator);
    return names;
  }
};

TEST_F(EeschemaTest, ComponentFromItsFields) {
  Read(Sheet(Comp("Device:R R5", Field(0, "R5") + Field(1, "4k7") + Field(2, "R_0805"))));
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& c = ComponentList.front();
  EXPECT_EQ(c.Designator, "R5");
  EXPECT_EQ(c.Comment, "4k7");
  EXPECT_EQ(c.Pattern, "R_0805");
  EXPECT_EQ(c.Layer, "TOP");
  EXPECT_TRUE(c.is_top);
  EXPECT_EQ(c.MidX, 0);
  EXPECT_EQ(c.MidY, 0);
  EXPECT_EQ(c.Rotation, 0);
  EXPECT_EQ(c.Holesize, 0);
  EXPECT_TRUE(Logged("R5  4k7  R_0805"));
  EXPECT_FALSE(LoggedContaining("Unexpected"));
}

TEST_F(EeschemaTest, WhichBlocksGiveAComponent) {
  struct Case {
    const char* description;
    std::string blocks;
    std::vector<std::string> designators, comments, patterns;
  } cases[] = {
      {"no field 1: the symbol name is the value", Comp("C C1", Field(0, "C1") + Field(2, "C_0402")), {"C1"},
       {"C"}, {"C_0402"}},
      {"a power symbol gives nothing", Comp("GND #PWR01", Field(0, "#PWR01") + Field(1, "GND")), {}, {}, {}},
      {"a stray end line gives nothing", "$EndComp\n", {}, {}, {}},
      {"nothing of a power symbol reaches the next block",
       Comp("GND #PWR01", Field(0, "#PWR01") + Field(2, "PWR_FLAG")) + Comp("R R1", Field(0, "R1")), {"R1"},
       {"R"}, {""}},
      {"field 3 is never the pattern", Comp("R R2", Field(0, "R2") + Field(2, "R_0603") + Field(3, "doc.pdf")),
       {"R2"}, {"R"}, {"R_0603"}},
      {"an empty field empties its register", Comp("R R3", Field(0, "R3") + Field(1, "")), {"R3"}, {""}, {""}},
      {"a part in four units is one component",
       Comp("RPACK RN1", Field(0, "RN1") + Field(1, "10k") + Field(2, "R_Array_Convex_4x0603")) +
           Comp("RPACK RN1", Field(0, "RN1") + Field(1, "10k") + Field(2, "R_Array_Convex_4x0603"), 2) +
           Comp("RPACK RN1", Field(0, "RN1") + Field(1, "10k") + Field(2, "R_Array_Convex_4x0603"), 3) +
           Comp("RPACK RN1", Field(0, "RN1") + Field(1, "10k") + Field(2, "R_Array_Convex_4x0603"), 4),
       {"RN1"}, {"10k"}, {"R_Array_Convex_4x0603"}},
      // Before: the second unit joined the first, and the 2k part was lost
      // without a line.
      {"units whose value or footprint differ are parts of their own",
       Comp("R R1", Field(0, "R1") + Field(1, "1k") + Field(2, "R_0805")) +
           Comp("R R1", Field(0, "R1") + Field(1, "2k") + Field(2, "R_0603"), 2) +
           Comp("R R1", Field(0, "R1") + Field(1, "1k") + Field(2, "R_0603"), 3) +
           Comp("R R1", Field(0, "R1") + Field(1, "1k") + Field(2, "R_0805"), 4),
       {"R1", "R1", "R1"}, {"1k", "2k", "1k"}, {"R_0805", "R_0603", "R_0603"}},
      {"two parts of two units under one designator stay two",
       Comp("R R5", Field(0, "R5") + Field(1, "1k")) + Comp("R R5", Field(0, "R5") + Field(1, "1k"), 2) +
           Comp("R R5", Field(0, "R5") + Field(1, "1k")) + Comp("R R5", Field(0, "R5") + Field(1, "1k"), 2),
       {"R5", "R5"}, {"1k", "1k"}, {"", ""}},
      // Before: a repeated designator was taken for a further unit, and the
      // 220 ohm part was lost without a line.
      {"two unannotated resistors are two parts",
       Comp("R R?", Field(0, "R?") + Field(1, "100")) + Comp("R R?", Field(0, "R?") + Field(1, "220") + Field(2, "R_0603")),
       {"R?", "R?"}, {"100", "220"}, {"", "R_0603"}},
      {"unannotated units are parts of their own", Comp("74HC00 U?", Field(0, "U?")) + Comp("74HC00 U?", Field(0, "U?"), 2),
       {"U?", "U?"}, {"74HC00", "74HC00"}, {"", ""}},
      // Before: each array was two parts, one with the footprint and one
      // without, and the bill listed fourteen arrays where the sheet has
      // seven.
      {"an array whose footprint is named by the unit read last is one part with it",
       Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "22") + Field(2, ""), 2) +
           Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "22") + Field(2, ""), 3) +
           Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "22") + Field(2, ""), 4) +
           Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "22") + Field(2, "R_array")) +
           Comp("R_Pack04 RN2", Field(0, "RN2") + Field(1, "22") + Field(2, ""), 4) +
           Comp("R_Pack04 RN2", Field(0, "RN2") + Field(1, "22") + Field(2, "R_array")) +
           Comp("R_Pack04 RN2", Field(0, "RN2") + Field(1, "22") + Field(2, ""), 2) +
           Comp("R_Pack04 RN2", Field(0, "RN2") + Field(1, "22") + Field(2, ""), 3),
       {"RN1", "RN2"}, {"22", "22"}, {"R_array", "R_array"}},
      {"a value named by a later unit", Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "")) +
                                            Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "47k"), 2),
       {"RN1"}, {"47k"}, {""}},
      {"units that name two footprints stay apart",
       Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "22") + Field(2, "R_array")) +
           Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "22") + Field(2, ""), 2) +
           Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "22") + Field(2, "R_Array_Convex"), 3) +
           Comp("R_Pack04 RN1", Field(0, "RN1") + Field(1, "22") + Field(2, ""), 4),
       {"RN1", "RN1"}, {"22", "22"}, {"R_array", "R_Array_Convex"}},
      {"the same unit twice is two parts, a further unit joins the first",
       Comp("R R1", Field(0, "R1") + Field(1, "1k")) + Comp("R R1", Field(0, "R1") + Field(1, "2k")) +
           Comp("R R1", Field(0, "R1") + Field(1, "3k")) + Comp("RPACK RN1", Field(0, "RN1"), 2),
       {"R1", "R1", "R1", "RN1"}, {"1k", "2k", "3k", "RPACK"}, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ComponentList.clear();
    Read(Sheet(c.blocks));
    std::vector<std::string> comments, patterns;
    for (const T_Component& part : ComponentList) {
      comments.push_back(part.Comment);
      patterns.push_back(part.Pattern);
    }
    EXPECT_EQ(Designators(), c.designators);
    EXPECT_EQ(comments, c.comments);
    EXPECT_EQ(patterns, c.patterns);
  }
}

// One line per repeated designator, however often it repeats; further units
// of a part say nothing.
TEST_F(EeschemaTest, RepeatedDesignatorIsReportedOnce) {
  Read(Sheet(Comp("R R?", Field(0, "R?")) + Comp("R R?", Field(0, "R?")) + Comp("R R?", Field(0, "R?")) +
             Comp("RPACK RN1", Field(0, "RN1")) + Comp("RPACK RN1", Field(0, "RN1"), 2)));
  EXPECT_EQ(Designators(), (std::vector<std::string>{"R?", "R?", "R?", "RN1"}));
  int reports = 0;
  for (const std::string& line : LogLines()) reports += line.find("used by more than one part") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(Logged("Designator R? used by more than one part (Line 20): each part kept"));
}

TEST_F(EeschemaTest, UnitsThatDisagreeAreReportedAsOneRepeat) {
  Read(Sheet(Comp("R R1", Field(0, "R1") + Field(1, "1k") + Field(2, "R_0805")) +
             Comp("R R1", Field(0, "R1") + Field(1, "2k") + Field(2, "R_0603"), 2)));
  EXPECT_EQ(Designators(), (std::vector<std::string>{"R1", "R1"}));
  EXPECT_TRUE(Logged("Designator R1 used by more than one part (Line 24): each part kept"));
  EXPECT_TRUE(Logged("R1  2k  R_0603"));
}

// Random sheets of one designator's units, values and footprints, many
// blocks alike: the parts they give are those of the rule walked from the
// first part for every block. A unit joins the first part that lacks it and
// names no other value or footprint, and names what that part left empty;
// otherwise it is a part of its own.
TEST_F(EeschemaTest, UnitsJoinAsTheRuleWalkedFromTheFirstPart) {
  const char* const values[] = {"", "a", "b"};
  const char* const footprints[] = {"", "x", "y", "z"};
  uint32_t seed = 84;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  struct ModelPart {
    std::set<int> units;
    std::string value, footprint;
  };
  for (int trial = 0; trial < 400; ++trial) {
    std::string blocks;
    std::vector<ModelPart> model;
    const int count = 1 + static_cast<int>(next(80));
    for (int b = 0; b < count; ++b) {
      const int unit = 1 + static_cast<int>(next(3));
      const std::string value = values[next(3)], footprint = footprints[next(4)];
      blocks += Comp("R R1", Field(0, "R1") + Field(1, value) + Field(2, footprint), unit);
      auto agrees = [](const std::string& named, const std::string& text) {
        return named.empty() || text.empty() || named == text;
      };
      auto joined = std::find_if(model.begin(), model.end(), [&](const ModelPart& part) {
        return !part.units.contains(unit) && agrees(part.value, value) && agrees(part.footprint, footprint);
      });
      if (joined == model.end()) {
        model.push_back({{unit}, value, footprint});
        continue;
      }
      joined->units.insert(unit);
      if (joined->value.empty()) joined->value = value;
      if (joined->footprint.empty()) joined->footprint = footprint;
    }
    ComponentList.clear();
    Read(Sheet(blocks));
    std::vector<std::string> expected, read;
    for (const ModelPart& part : model) expected.push_back(part.value + "|" + part.footprint);
    for (const T_Component& c : ComponentList) read.push_back(c.Comment + "|" + c.Pattern);
    ASSERT_EQ(read, expected) << "trial " << trial;
  }
}

// Past eight parts, a unit's search looks only at the parts of the value
// and footprint it names, or of none: here unit 1 of "v" first joins "x"
// (left without a value) and passes "z" of "v", which holds unit 1; "y"
// then names "v", and the next unit 1 of "v" joins it. A search in each
// group alone would have moved past "y"'s place with "z", and missed it.
TEST_F(EeschemaTest, AUnitJoinsAPartThatNamedItsValueAfterASearchPassedIt) {
  auto unit = [](int number, const std::string& value, const std::string& footprint) {
    return Comp("X U1", Field(0, "U1") + Field(1, value) + Field(2, footprint), number);
  };
  std::string blocks;
  for (int i = 0; i < 8; ++i) blocks += unit(9, "pad", "pad");
  blocks += unit(3, "", "x") + unit(3, "", "y") + unit(1, "v", "z") + unit(1, "v", "") + unit(2, "v", "y") +
            unit(1, "v", "");
  Read(Sheet(blocks));
  std::vector<std::string> parts;
  for (const T_Component& c : ComponentList) parts.push_back(c.Comment + "|" + c.Pattern);
  std::vector<std::string> expected(8, "pad|pad");
  expected.insert(expected.end(), {"v|x", "v|y", "v|z"});
  EXPECT_EQ(parts, expected);
}

// Thousands of blocks of one designator: each unit's search passes a part
// once for each unit the part holds, not once for each block that comes,
// so the parts looked at stay a few per block. A search that started from
// the first part at every block (a block with a value of its own, or a unit
// that every earlier part holds) would take steps in the square of the
// blocks, far past three per block.
TEST_F(EeschemaTest, UnitSearchesLookAtAFewPartsPerBlock) {
  constexpr int kBlocks = 2000;
  struct Case {
    const char* description;
    std::string (*block)(int i);
    size_t parts;
  } cases[] = {
      {"units 1 and 2 in turn, each block a value of its own",
       [](int i) { return Comp("R U1", Field(0, "U1") + Field(1, "v" + std::to_string(i)), 1 + i % 2); }, kBlocks},
      {"one unit, value and footprint in every block",
       [](int) { return Comp("R U1", Field(0, "U1") + Field(1, "1k") + Field(2, "R_0805")); }, kBlocks},
      {"units 1 to 4 in turn, one value: each fourth block a part",
       [](int i) { return Comp("R U1", Field(0, "U1") + Field(1, "1k"), 1 + i % 4); }, kBlocks / 4},
      {"unit 2 names the value unit 1 left empty",
       [](int i) { return Comp("R U1", Field(0, "U1") + Field(1, i % 2 ? "v" + std::to_string(i) : ""), 1 + i % 2); },
       kBlocks / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    std::string blocks;
    for (int i = 0; i < kBlocks; ++i) blocks += c.block(i);
    ComponentList.clear();
    const uint64_t steps_before = kicad::UnitJoinSteps;
    Read(Sheet(blocks));
    EXPECT_EQ(ComponentList.size(), c.parts);
    EXPECT_LE(kicad::UnitJoinSteps - steps_before, 3u * kBlocks);
  }
}

// A sub-sheet read after its top sheet (the component list kept): its parts
// under the top sheet's designators stay, units of a top-sheet part join it
// and name the footprint the top sheet's unit left empty.
TEST_F(EeschemaTest, SubSheetRepeatingTheTopSheetsDesignatorsKeepsItsParts) {
  Read(Sheet(Comp("R R1", Field(0, "R1") + Field(1, "1k")) + Comp("RPACK RN1", Field(0, "RN1"))));
  Read(Sheet(Comp("R R1", Field(0, "R1") + Field(1, "2k")) +
             Comp("RPACK RN1", Field(0, "RN1") + Field(2, "R_Array_Convex_4x0603"), 2) + Comp("C C1", Field(0, "C1"))),
       ScratchFile("sub.sch"));
  EXPECT_EQ(Designators(), (std::vector<std::string>{"R1", "RN1", "R1", "C1"}));
  EXPECT_EQ(std::next(ComponentList.begin())->Pattern, "R_Array_Convex_4x0603");
  EXPECT_TRUE(LoggedContaining("Designator R1 used by more than one part"));
  EXPECT_FALSE(LoggedContaining("Designator RN1"));
}

TEST_F(EeschemaTest, WiresEntriesTextsAndStrayLines) {
  Read(Sheet("Wire Wire Line\n\t3200 4550 3200 4350\nEntry Wire Line\n\t3300 4550 3400 4450\n"
             "Text Label 3250 4350 0    60   ~ 0\nVCC\n$Bitmap\nPos 1000 2000\nScale 1.0\nData\n89 50 4E 47\n"
             "EndData\n$EndBitmap\n") +
       "stray line\n");
  // Line 19 is after "$EndSCHEMATC": still read, and reported.
  EXPECT_TRUE(Logged("Error in $File Line: 19 Unexpected input: stray line "));
  EXPECT_EQ(LogLines().size(), 1u);
  Read(Sheet("$TRACK\nPo 0 0\n"));
  EXPECT_TRUE(Logged("Error in $File Line: 6 Unexpected input: Po 0 0 "));
}

TEST_F(EeschemaTest, SubSheetPathsFromTheTopSheetFolder) {
  // Folders under the scratch folder; a Windows folder is a name with
  // backslashes here, so that the trace can be written beside it.
  const std::string scratch = Scratch().string() + "/";
  const std::string windows = scratch + "C:\\work\\";
  const std::string linux_folder = scratch + "pcb/";
  const std::string deep = scratch + std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c') + "/";
  std::filesystem::create_directories(linux_folder);
  std::filesystem::create_directories(deep);
  const std::string long_name = std::string(200, 'n') + ".sch";
  struct Case {
    std::string folder, sheet, path;
  } cases[] = {
      {windows, "power.sch", windows + "power.sch"},
      {windows, "sub\\adc.sch", windows + "sub\\adc.sch"},
      {windows, "sub/adc.sch", windows + "sub\\adc.sch"},
      {linux_folder, "sub\\adc.sch", linux_folder + "sub/adc.sch"},
      {linux_folder, "sub/adc.sch", linux_folder + "sub/adc.sch"},
      // KiCad's escapes: \\ is one backslash, \" a quote of the name. Read
      // without them, 'sub\\adc.sch' gives two separators and 'my \"a\".sch'
      // ends at its first quote ('my \').
      {linux_folder, "sub\\\\adc.sch", linux_folder + "sub/adc.sch"},
      {windows, "sub\\\\adc.sch", windows + "sub\\adc.sch"},
      {linux_folder, "my \\\"a\\\".sch", linux_folder + "my \"a\".sch"},
      // No length limit.
      {deep, long_name, deep + long_name},
  };
  Form1->CheckBox4->SetChecked(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " + " + c.sheet);
    FileList.clear();
    Read(Sheet("$Sheet\nS 2550 3300 1050 150\nF0 \"sub\" 60\nF1 \"" + c.sheet + "\" 60\n$EndSheet\n"),
         c.folder + "board.sch");
    ASSERT_EQ(FileList.size(), 1u);
    EXPECT_EQ(FileList.front().FileName, c.path);
  }

  Form1->CheckBox4->SetChecked(false);
  FileList.clear();
  Read(Sheet("$Sheet\nF1 \"power.sch\" 60\n$EndSheet\n"));
  EXPECT_TRUE(FileList.empty());
}

TEST_F(EeschemaTest, CutOffSheetKeepsItsOpenComponent) {
  const std::string whole = Sheet(Comp("R R7", Field(0, "R7") + Field(1, "1k")));
  const std::string cut = whole.substr(0, whole.find("\t1 "));
  Read(cut);
  EXPECT_EQ(Designators(), std::vector<std::string>{"R7"});
  EXPECT_TRUE(Logged("the file ends early at line " + std::to_string(std::count(cut.begin(), cut.end(), '\n'))));
}

TEST_F(EeschemaTest, MegabyteLineIsReadToItsEnd) {
  Read(Sheet("Text Label 3250 4350 0    60   ~ 0\n" + std::string(1 << 20, 'x') + "\n" +
             Comp("R R8", Field(0, "R8"))));
  EXPECT_EQ(Designators(), std::vector<std::string>{"R8"});
  EXPECT_FALSE(LoggedContaining("Unexpected"));
}

// PROCESS on Version 1 sheets: the top sheet, then each sub-sheet it names,
// once.
class EeschemaProcessTest : public EeschemaTest {
 protected:
  void Process(const std::string& top) {
    Form1->ComboBox3->UserSelect(2);
    Form1->ComboBox4->UserSelect(1);
    Form1->ComboBox5->SetText(top);
    Form1->CheckBox5->SetChecked(false);
    Form1->Edit2->SetText(ScratchFile("out.PRG"));
    Form1->Edit4->SetText(ScratchFile("out.PIK"));
    Form1->Edit5->SetText(ScratchFile("out.BOM"));
    Form1->Edit6->SetText(ScratchFile("out.CSV"));
    Form1->BitBtn1->Click();
  }
  void Copy(const std::string& name) {
    WriteFile(ScratchFile(name), ReadFile(TestDataPath("kicad/legacy/" + name)));
  }
};

// A sheet naming the top sheet is a cycle and is not followed; a sheet
// named twice is placed twice: its parts come twice, its units join as
// within one placing, and the repeat is reported.
TEST_F(EeschemaProcessTest, CycleEndsASheetNamedTwiceIsPlacedTwice) {
  Copy("hand_top.sch");
  Copy("hand_sub.sch");
  // The top sheet names two more: itself and the sub-sheet again.
  std::string top = ReadFile(ScratchFile("hand_top.sch"));
  top.insert(top.find("$EndSCHEMATC"), "$Sheet\nF1 \"hand_top.sch\" 60\n"
                                       "$EndSheet\n$Sheet\nF1 \"hand_sub.sch\" 60\n$EndSheet\n");
  WriteFile(ScratchFile("hand_top.sch"), top);
  Form1->CheckBox4->SetChecked(true);
  Process(ScratchFile("hand_top.sch"));
  EXPECT_TRUE(Logged("scanning Kicad EESchema file..."));
  EXPECT_TRUE(Logged("Reading SubSheets"));
  EXPECT_TRUE(Logged("subsheet names a sheet above it, not read again: " + ScratchFile("hand_top.sch")));
  EXPECT_TRUE(LoggedContaining("Designator RN1 used by more than one part"));
  EXPECT_FALSE(LoggedContaining("Unexpected"));
  std::multiset<std::string> names;
  for (const T_Component& c : ComponentList) names.insert(c.Designator);
  EXPECT_EQ(names, (std::multiset<std::string>{"R1", "C1", "RN1", "RN1"}));
  EXPECT_TRUE(std::filesystem::exists(ScratchFile("out.BOM")));
}

TEST_F(EeschemaProcessTest, SubSheetsOffReadsTheTopSheetOnly) {
  Copy("hand_top.sch");
  Copy("hand_sub.sch");
  Form1->CheckBox4->SetChecked(false);
  Process(ScratchFile("hand_top.sch"));
  EXPECT_FALSE(Logged("Reading SubSheets"));
  std::set<std::string> names;
  for (const T_Component& c : ComponentList) names.insert(c.Designator);
  EXPECT_EQ(names, (std::set<std::string>{"R1", "C1"}));
}

// The real Version 2 sheets: each is read once, without an unexpected line;
// the three sheets of one design hold the parts of its board.
TEST_F(EeschemaProcessTest, RealVersionTwoSheets) {
  const std::string folder = TestDataPath("kicad/eeschema/");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".sch") continue;
    const std::string bytes = ReadFile(entry.path().string());
    SCOPED_TRACE(entry.path().string());
    const std::string copy = ScratchFile(entry.path().filename().string());
    WriteFile(copy, bytes);
    const size_t log_start = LogLines().size();
    Process(copy);
    const std::vector<std::string> lines = LogLines();
    const bool version_two = bytes.find("EESchema Schematic File Version 2") == 0;
    bool wrong_file = false;
    for (size_t i = log_start; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].find("Unexpected"), std::string::npos) << lines[i];
      EXPECT_EQ(lines[i].find("ends early"), std::string::npos) << lines[i];
      wrong_file = wrong_file || lines[i].find("Wrong file") != std::string::npos;
    }
    EXPECT_EQ(wrong_file, !version_two);
  }
}

// Real hierarchies of Version 2 sheets, each sheet's first line made the
// version asked for.
struct Hierarchy {
  const char* folder;  // under tests/data/kicad/eeschema
  const char* top;
  std::vector<std::string> sub_sheets;  // in the order the sheets name them
};

const Hierarchy kHierarchies[] = {
    {"jawbreaker", "jawbreaker.sch", {"frontend.sch", "baseband.sch", "mcu.sch"}},
    // The fourth sheet is named four times, each placing with its own
    // designators.
    {"ple", "ple_root.sch", {"subsheet1.sch", "subsheet2.sch", "subsheet3.sch"}},
};

class EeschemaHierarchyTest : public EeschemaProcessTest {
 protected:
  void CopyAs(const Hierarchy& design, const std::string& name, char version) {
    std::string bytes = ReadFile(TestDataPath("kicad/eeschema/" + std::string(design.folder) + "/" + name));
    const std::string header = "EESchema Schematic File Version 2";
    ASSERT_EQ(bytes.rfind(header, 0), 0u) << name;
    bytes[header.size() - 1] = version;
    WriteFile(ScratchFile(name), bytes);
  }
  void CopyDesign(const Hierarchy& design, char top_version, char sub_version) {
    CopyAs(design, design.top, top_version);
    for (const std::string& name : design.sub_sheets) CopyAs(design, name, sub_version);
  }
  // Each part as the bill of materials lists it.
  std::multiset<std::string> Parts() const {
    std::multiset<std::string> parts;
    for (const T_Component& c : ComponentList) parts.insert(c.Designator + "|" + c.Comment + "|" + c.Pattern);
    return parts;
  }
  // Whether `lines` stand in the log in this order.
  bool LoggedInOrder(const std::vector<std::string>& lines) const {
    const std::vector<std::string> log = LogLines();
    auto at = log.begin();
    for (const std::string& line : lines) {
      at = std::find(at, log.end(), line);
      if (at == log.end()) return false;
      ++at;
    }
    return true;
  }
};

// A Version 2 top sheet follows its sub-sheets as a Version 1 one does: the
// same design reads the same parts, every sheet's, whichever version the
// top sheet and the sub-sheets carry, and the log names each sub-sheet
// after the version's own lines.
TEST_F(EeschemaHierarchyTest, EitherVersionReadsEverySheet) {
  for (const Hierarchy& design : kHierarchies) {
    SCOPED_TRACE(design.folder);
    // The designators of the sheets, each read alone.
    std::set<std::string> every_sheet;
    CopyDesign(design, '2', '2');
    Form1->CheckBox4->SetChecked(false);
    std::vector<std::string> sheets = design.sub_sheets;
    sheets.push_back(design.top);
    for (const std::string& name : sheets) {
      Process(ScratchFile(name));
      for (const T_Component& c : ComponentList) every_sheet.insert(c.Designator);
    }
    Form1->CheckBox4->SetChecked(true);
    std::multiset<std::string> expected;
    for (const char top : {'2', '1'}) {
      for (const char sub : {'2', '1'}) {
        SCOPED_TRACE(std::string("top Version ") + top + ", sub-sheets Version " + sub);
        CopyDesign(design, top, sub);
        Form1->Memo1->Lines.Clear();
        Process(ScratchFile(design.top));
        ASSERT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
        std::vector<std::string> lines = {"scanning Kicad EESchema file..."};
        if (top == '2') lines = {"Kicad EESchema File Version 2 in Development...", "Not ready yet........"};
        lines.push_back("Reading SubSheets");
        for (const std::string& name : design.sub_sheets) lines.push_back(ScratchFile(name));
        EXPECT_TRUE(LoggedInOrder(lines));
        if (top == '2' && sub == '2') expected = Parts();
        EXPECT_EQ(Parts(), expected);
      }
    }
    // Each sheet read alone gives the designators of its first line or of
    // none of its placings; a design gives every placing's.
    std::set<std::string> designators;
    for (const std::string& part : expected) designators.insert(part.substr(0, part.find('|')));
    EXPECT_TRUE(std::includes(designators.begin(), designators.end(), every_sheet.begin(), every_sheet.end()));
  }
}

// A Version 2 hierarchy with one sub-sheet missing fails the run naming
// it, and leaves nothing beside the top sheet: no output, no component
// dump, no second trace.
TEST_F(EeschemaHierarchyTest, MissingSubSheetFailsTheRun) {
  Form1->CheckBox4->SetChecked(true);
  for (const Hierarchy& design : kHierarchies) {
    const std::string base = ScratchFile(std::filesystem::path(design.top).stem().string());
    const std::vector<std::string> written = {ScratchFile("out.PRG"), ScratchFile("out.PIK"), ScratchFile("out.BOM"),
                                              ScratchFile("out.CSV"), base + ".TST", base + ".TDT"};
    for (const std::string& missing : design.sub_sheets) {
      SCOPED_TRACE(missing);
      CopyDesign(design, '2', '2');
      std::filesystem::remove(ScratchFile(missing));
      for (const std::string& path : written) std::filesystem::remove(path);
      Form1->Memo1->Lines.Clear();
      Process(ScratchFile(design.top));
      EXPECT_TRUE(Logged("the sub-sheet " + ScratchFile(missing) + " cannot be opened"));
      EXPECT_EQ(LogLines().back(), "no outputs were written; the output files of earlier runs are unchanged");
      for (const std::string& path : written) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
  }
}

TEST_F(EeschemaProcessTest, JawbreakerSheetsHoldTheBoardsParts) {
  const std::string folder = TestDataPath("kicad/eeschema/jawbreaker/");
  const std::string oracle = TestDataPath("kicad/legacy/real/jawbreaker.brd.positions.csv");
  struct SheetCount {
    const char* name;
    size_t components;
  } sheets[] = {{"baseband.sch", 121}, {"frontend.sch", 114}, {"mcu.sch", 132}, {"jawbreaker.sch", 0}};
  std::set<std::string> all;
  for (const SheetCount& sheet : sheets) {
    SCOPED_TRACE(sheet.name);
    const std::string copy = ScratchFile(sheet.name);
    WriteFile(copy, ReadFile(folder + sheet.name));
    ComponentList.clear();
    Form1->ComboBox5->SetText(copy);
    ReadKicadSchematic(ReadFile(copy));
    EXPECT_EQ(ComponentList.size(), sheet.components);
    for (const T_Component& c : ComponentList) all.insert(c.Designator);
  }
  EXPECT_FALSE(LoggedContaining("Unexpected"));
  std::set<std::string> board;
  std::istringstream csv(ReadFile(oracle));
  std::string line;
  std::getline(csv, line);
  while (std::getline(csv, line)) board.insert(line.substr(0, line.find(',')));
  board.erase("HOLE126MIL");
  EXPECT_EQ(all, board);
}

}  // namespace
