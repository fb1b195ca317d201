// Parts with a position, size or angle that is no finite number, of their
// own or on one of their pads, are not placed; one line names the first.
#include "readers/finite_numbers.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using FiniteNumbersTest = BoardTest;

T_Component& Part(const std::string& designator) {
  T_Component& c = ComponentList.emplace_back();
  c.Designator = designator;
  c.MidX = c.MidY = 10;
  return c;
}

T_Pad& PadOf(const std::string& designator, const std::string& name) {
  T_Pad& pad = PadList.emplace_back();
  pad.Designator = designator;
  pad.Name = name;
  return pad;
}

std::vector<std::string> Designators() {
  std::vector<std::string> names;
  for (const T_Component& c : ComponentList) names.push_back(c.Designator);
  return names;
}

TEST_F(FiniteNumbersTest, PartsWithNumbersNoBoardHoldsAreNotPlaced) {
  Part("R1");
  Part("R2").Rotation = kInf;
  Part("R3").MidY = kNaN;
  Part("R4").SizeX = -kInf;
  Part("R6").Rotation = std::numeric_limits<float>::max();  // 1e300 as StoreAsFloat holds it
  // Finite, however absurd: the range check of the run is left to judge it.
  Part("R5").MidX = -3.3e38f;
  Part("U1");
  PadOf("U1", "1");
  PadOf("U1", "2").Y = kInf;
  PadOf("R1", "1").X = -3.3e38f;
  PadOf("", "via").SizeX = kNaN;  // a free pad is no part
  RemovePartsWithNonFiniteNumbers();
  EXPECT_EQ(Designators(), (std::vector<std::string>{"R1", "R5"}));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"part R2 is not placed: its rotation is not a finite number (inf) "
                                                  "(4 more parts with such numbers not placed either)"}));
}

TEST_F(FiniteNumbersTest, APadNamesItsPartAndAGoodBoardIsLeftAlone) {
  Part("C1");
  PadOf("C1", "2").Y = kInf;
  RemovePartsWithNonFiniteNumbers();
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"part C1 is not placed: its pad 2's Y is not a finite number (inf)"}));

  Form1->Memo1->Lines.Clear();
  Part("C2").Rotation = 720;
  PadList.clear();
  PadOf("C2", "1");
  RemovePartsWithNonFiniteNumbers();
  EXPECT_EQ(Designators(), (std::vector<std::string>{"C2"}));
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace

namespace {

// "nan" and "inf" where a board file has a number: R1's, as each tool would
// write it if its number had gone bad. They were read as 0, and R1 placed
// there without a line.
std::string KicadBoard(const std::string& r1_at) {
  auto module = [](const std::string& designator, const std::string& at) {
    return "  (module Resistor_SMD:R_0805 (layer F.Cu) (tedit 5A8D15A1) (tstamp 5A5581E9)\n    (at " + at +
           ")\n    (fp_text reference " + designator + " (at 0 1.6) (layer F.SilkS)\n      (effects (font (size 1 1) "
           "(thickness 0.15)))\n    )\n    (fp_text value 10k (at 0 -1.6) (layer F.Fab)\n      (effects (font (size 1 "
           "1)))\n    )\n    (pad 1 smd rect (at -0.95 0) (size 0.8 0.9) (layers F.Cu F.Paste F.Mask))\n  )\n";
  };
  return "(kicad_pcb (version 4) (host pcbnew 4.0.7)\n" + module("R1", r1_at) + module("R2", "40 5") + ")\n";
}

std::string LegacyBoard(const std::string& r1_po) {
  auto module = [](const std::string& designator, const std::string& po) {
    return "$MODULE R_0805\nPo " + po + " 15 4E6BDBAB 4E6BEAEC ~~\nLi R_0805\nSc 4E6BEAEC\n"
           "T0 0 0 600 600 0 120 N V 21 N \"" + designator + "\"\nT1 0 0 600 600 0 120 N V 21 N \"10k\"\n"
           "$PAD\nSh \"1\" R 600 500 0 0 0\nDr 0 0 0\nAt SMD N 00888000\nNe 0 \"\"\nPo -375 0\n$EndPAD\n"
           "$EndMODULE R_0805\n";
  };
  return "PCBNEW-BOARD Version 1 date Sat 10 Sep 2011\n\n" + module("R1", r1_po) + module("R2", "2000 1000 0") +
         "$EndBOARD\n";
}

std::string EagleBoard(const std::string& r1_at) {
  auto element = [](const std::string& designator, const std::string& at) {
    return "<element name=\"" + designator + "\" library=\"rcl\" package=\"R0805\" value=\"10k\" " + at + "/>\n";
  };
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n"
         "<eagle version=\"9.6.0\">\n<drawing>\n<layers>\n<layer number=\"1\" name=\"Top\" color=\"4\"/>\n"
         "</layers>\n<board>\n<plain>\n</plain>\n<libraries>\n<library name=\"rcl\">\n<packages>\n"
         "<package name=\"R0805\">\n<smd name=\"1\" x=\"-0.95\" y=\"0\" dx=\"1.3\" dy=\"1.5\" layer=\"1\"/>\n"
         "<smd name=\"2\" x=\"0.95\" y=\"0\" dx=\"1.3\" dy=\"1.5\" layer=\"1\"/>\n</package>\n</packages>\n"
         "</library>\n</libraries>\n<elements>\n" +
         element("R1", r1_at) + element("R2", "x=\"20\" y=\"5\"") +
         "</elements>\n<signals>\n</signals>\n</board>\n</drawing>\n</eagle>\n";
}

std::string GenCADBoard(const std::string& r1_lines) {
  return "$HEADER\nGENCAD 1.4\nUNITS MM\n$ENDHEADER\n"
         "$PADS\nPAD P1 RECTANGULAR -1\nRECTANGLE -0.65 -0.75 1.3 1.5\n$ENDPADS\n"
         "$SHAPES\nSHAPE R0805\nINSERT SMD\nPIN 1 P1 -0.95 0 TOP 0 0\nPIN 2 P1 0.95 0 TOP 0 0\n$ENDSHAPES\n"
         "$COMPONENTS\nCOMPONENT R1\n" + r1_lines + "LAYER TOP\nSHAPE R0805 0 0\n"
         "COMPONENT R2\nPLACE 20 5\nROTATION 0\nLAYER TOP\nSHAPE R0805 0 0\n$ENDCOMPONENTS\n";
}

std::string CadstarBoard(const std::string& r1_point, const std::string& r1_more = "") {
  return "(CADSTARPCB \"t.cpa\"\n(HEADER (FORMAT \"CADSTAR\" 11 0))\n(CODEDEFS\n"
         "(PADCODE PC1 \"P\" (RECTANGLE 130000 150000 0))\n)\n(LIBRARY\n(SYMDEF SD1 \"0805\" \"\" (PT 0 0)\n"
         "(PAD 1 (PT -95000 0) PC1 TOP)\n(PAD 2 (PT 95000 0) PC1 TOP)\n)\n)\n(PARTS\n(PART PA1 \"RES 10K\" (VERSION 1))\n)\n"
         "(LAYOUT\n(COMP COMP1 \"R1\" PA1 SD1 (PT " + r1_point + ")" + r1_more +
         ")\n(COMP COMP2 \"R2\" PA1 SD1 (PT 2000000 500000))\n)\n)\n";
}

// Lengths with their unit glued on, as PIK and CSV lists and P-CAD boards
// write them.
std::string PikList(const std::string& r1_x) {
  return "Designator Footprint Mid X Mid Y Ref X Ref Y Pad X Pad Y TB Rotation Comment\r\n\r\n"
         "R1 R0805 " + r1_x + " 5mm 10mm 5mm 10mm 5mm T 90.00 10k\r\n"
         "R2 R0805 20mm 5mm 20mm 5mm 20mm 5mm T 0.00 10k\r\n";
}

std::string CsvList(const std::string& r1_at) {
  return "Designator,Footprint,Mid X,Mid Y,Rotation,Comment\r\nR1,R0805," + r1_at + ",90,10k\r\n"
         "R2,R0805,20mm,5mm,0,10k\r\n";
}

std::string PcadBoard(const std::string& r1_pt) {
  auto pattern = [](const std::string& designator, const std::string& pt) {
    return "    (pattern (patternRef \"R0805_1\") (refDesRef \"" + designator + "\") (pt " + pt +
           ") (rotation 0.0)\n    )\n";
  };
  return "ACCEL_ASCII \"t.PCB\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits mm)\n)\n\n"
         "(library \"Library_1\"\n  (padStyleDef \"S\"\n    (holeDiam 0mm)\n    (startRange 1)\n    (endRange 2)\n"
         "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 1.3mm) (shapeHeight 1.5mm) )\n  )\n"
         "  (patternDefExtended \"R0805_1\"\n    (originalName \"R0805\")\n    (patternGraphicsDef\n"
         "      (multiLayer\n        (pad (padNum 1) (padStyleRef \"S\") (pt -0.95mm 0mm) )\n"
         "        (pad (padNum 2) (padStyleRef \"S\") (pt 0.95mm 0mm) )\n      )\n    )\n  )\n)\n\n"
         "(pcbDesign \"pcbDesign_1\"\n  (multiLayer\n" + pattern("R1", r1_pt) + pattern("R2", "20mm 5mm") + "  )\n)\n";
}

// The X and Y of R1's COMP record, in the file's units.
std::string OrcadBoard(const std::string& r1_at) {
  auto symbol = [](const std::string& number) {
    return "(SYM " + number + " N \"R0805_" + number + "\" Uid 0 0 1 2 3\n (P 1 x \"1\" 2363 0 2)\n"
           " (P 2 x \"2\" -2363 0 2)\n)\n";
  };
  return "(MIN\n(Version 10)\n(MajorRev 3)\n(LAYER 1 N \"TOP\"\n)\n(THRU 2 N \"SMD50X30\" Uid 502\n"
         " (DirectHit Off)\n (L 1 Rect 1181 709 0 0))\n (L 2 UNDEF))\n)\n" + symbol("11") + symbol("12") +
         "(COMP 1 N \"R1\" Sym 11 Value \"10k\" Package \"R0805\" R 0 " + r1_at + "))\n"
         "(COMP 2 N \"R2\" Sym 12 Value \"22k\" Package \"R0805\" R 0 NotMirrored 94520 47260))\n)\n";
}

struct WordCase {
  const char* description;
  std::string board, saved_as, line;
};

void PrintTo(const WordCase& c, std::ostream* out) { *out << c.description; }

const std::string kRangeEnd = "3.40282e+38, the end of the single-precision range";

std::string KicadPadAt(const std::string& at) {
  std::string board = KicadBoard("30 5");
  board.replace(board.find("(at -0.95 0)"), 12, "(at " + at + ")");
  return board;
}

const WordCase kWordCases[] = {
    {"KiCad at 30 nan", KicadBoard("30 nan"), "board.kicad_pcb", "centre Y is not a finite number (nan)"},
    {"KiCad angle inf", KicadBoard("30 5 inf"), "board.kicad_pcb", "rotation is not a finite number (inf)"},
    {"KiCad pad at NaN 0", KicadPadAt("NaN 0"), "board.kicad_pcb", "pad X is not a finite number (nan)"},
    {"legacy Po nan", LegacyBoard("nan 1000 0"), "board.brd", "centre X is not a finite number (nan)"},
    {"legacy orientation -Infinity", LegacyBoard("1000 1000 -Infinity"), "board.brd",
     "rotation is not a finite number (-inf)"},
    {"Eagle XML x -inf", EagleBoard("x=\"-inf\" y=\"5\""), "board.brd", "centre X is not a finite number (-inf)"},
    {"Eagle XML rot RNaN", EagleBoard("x=\"10\" y=\"5\" rot=\"RNaN\""), "board.brd",
     "rotation is not a finite number (nan)"},
    // A length goes through its unit into the model, which holds what lies
    // beyond the float range at its end.
    {"GenCAD PLACE 10 inf", GenCADBoard("PLACE 10 inf\nROTATION 0\n"), "board.cad",
     "centre Y is not a finite number (" + kRangeEnd + ")"},
    {"GenCAD ROTATION nan", GenCADBoard("PLACE 10 5\nROTATION nan\n"), "board.cad",
     "rotation is not a finite number (nan)"},
    {"CADSTAR PT inf", CadstarBoard("inf 500000"), "board.CPA", "centre X is not a finite number (inf)"},
    {"CADSTAR ORIENT NAN", CadstarBoard("1000000 500000", " (ORIENT NAN)"), "board.CPA",
     "rotation is not a finite number (nan)"},
    // A unit glued on the word, as a program printing its lengths with
    // "%fmm" writes them: read as 0, the part was placed there.
    {"PIK nanmm", PikList("nanmm"), "list.PIK", "centre X is not a finite number (nan)"},
    {"PIK -infmil", PikList("-infmil"), "list.PIK", "centre X is not a finite number (-inf)"},
    {"CSV -infmil", CsvList("-infmil,5mm"), "list.csv", "centre X is not a finite number (-inf)"},
    {"CSV nanmm", CsvList("10mm,nanmm"), "list.csv", "centre Y is not a finite number (nan)"},
    {"P-CAD nanmm", PcadBoard("nanmm 5mm"), "board.PCB", "centre X is not a finite number (nan)"},
    {"P-CAD -infmil", PcadBoard("10mm -infmil"), "board.PCB", "centre Y is not a finite number (-inf)"},
    // A word with a capital N or I was taken for an attribute such as
    // NotMirrored: Y became X, and the part was placed elsewhere.
    {"OrCAD MIN NaN", OrcadBoard("NaN 47260"), "board.MIN", "centre X is not a finite number (nan)"},
    {"OrCAD MIN INF", OrcadBoard("INF 47260"), "board.MIN", "centre X is not a finite number (inf)"},
    {"OrCAD MIN Y INFINITY", OrcadBoard("47260 -INFINITY"), "board.MIN", "centre Y is not a finite number (-inf)"},
};

class NumberWordsTest : public FiniteNumbersTest, public testing::WithParamInterface<WordCase> {};

TEST_P(NumberWordsTest, PartIsLeftOutWithOneLine) {
  const WordCase& c = GetParam();
  const std::string input = ScratchFile(c.saved_as);
  WriteFile(input, c.board);
  ProcessFile(input);
  EXPECT_EQ(Designators(), (std::vector<std::string>{"R2"}));
  std::vector<std::string> not_placed;
  for (const std::string& line : LogLines())
    if (line.find("not placed") != std::string::npos) not_placed.push_back(line);
  EXPECT_EQ(not_placed, (std::vector<std::string>{"part R1 is not placed: its " + c.line}));
  EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Readers, NumberWordsTest, testing::ValuesIn(kWordCases),
                         [](const testing::TestParamInfo<WordCase>& info) {
                           return TestNameFrom(info.param.description);
                         });

}  // namespace

namespace {

// An outline point that is no number (a "nan" on Edge.Cuts) is left out of
// the outline with one line; the other end of its line and the rest of the
// outline stay, and every part is placed against them. Before, the outline
// took the "nan", every part was moved to no number at all and the run
// ended in "no component to place".
TEST_F(FiniteNumbersTest, OutlinePointsThatAreNoNumbersAreLeftOut) {
  std::string board = KicadBoard("30 5");
  board.insert(board.rfind(')'),
               "  (gr_line (start nan 0) (end 100 0) (layer Edge.Cuts) (width 0.15))\n"
               "  (gr_line (start 100 0) (end 100 50) (layer Edge.Cuts) (width 0.15))\n"
               "  (gr_line (start 100 50) (end 0 inf) (layer Edge.Cuts) (width 0.15))\n"
               "  (gr_line (start 0 50) (end 0 0) (layer Edge.Cuts) (width 0.15))\n");
  const std::string input = ScratchFile("board.kicad_pcb");
  WriteFile(input, board);
  ProcessFile(input);
  EXPECT_EQ(Designators(), (std::vector<std::string>{"R1", "R2"}));
  std::vector<std::string> outline_lines;
  for (const std::string& line : LogLines())
    if (line.rfind("outline point", 0) == 0) outline_lines.push_back(line);
  EXPECT_EQ(outline_lines, (std::vector<std::string>{"outline point (nan, 0) is not a finite number: left out of the "
                                                     "outline (1 more such point left out too)"}));
  // Placed against (0, 0) to (100, 50), Y up: R1 at (30, 5) in the file.
  ASSERT_FALSE(ComponentList.empty());
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, 30);
  EXPECT_FLOAT_EQ(ComponentList.front().MidY, 45);
  EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
}

}  // namespace
