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

// A CADIF board whose R1 stands at `r1_pt`, in the file's units.
std::string CadifBoard(const std::string& r1_pt) {
  auto component = [](const std::string& id, const std::string& designator, const std::string& pt) {
    return "(component " + id + " (name \"" + designator + "\")\n  (compDefn (partRef PA1) (packAltRef PK1))\n"
           "  (side Top)\n  (position (pt " + pt + "))\n)\n";
  };
  return "(CADIF \"board.paf\"\n(cadifVersion 4 0 \"CADIF\")\n(package PK1 (name \"0805\")\n"
         "  (packTerm T1 (pt -95000 0))\n  (packTerm T2 (pt 95000 0))\n)\n(part PA1 (name \"10K\")\n"
         "  (packRef PK1)\n)\n" + component("C1", "R1", r1_pt) + component("C2", "R2", "2000000 500000") + ")\n";
}

// A Tango board (lengths in mils) whose R1 has its first pad at X
// `r1_pad_x`; `board` is its BOARD record, if any.
std::string TangoBoard(const std::string& r1_pad_x, const std::string& board = "") {
  auto part = [](const std::string& designator, int number, const std::string& x1, int x2) {
    const std::string n = std::to_string(number);
    return "COMP \"" + designator + "\" \"RES\" \"10k\" \"R0805\" \"\" " + std::to_string(x2 - 100) + " 200 0 0 0 0 " + n +
           " 0\nPAD SQ 50 60 0 TL 0 \"1\" " + x1 + " 200 0 " + n + " 0\nPAD SQ 50 60 0 TL 0 \"2\" " +
           std::to_string(x2) + " 200 0 " + n + " 0\n";
  };
  return ";Tango-PCB PLUS V2\n" + board + part("R1", 1, r1_pad_x, 1100) + part("R2", 2, "1900", 2100);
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
    // Tango lengths are whole mils; a word read as 0 moved the part (a pad
    // at "nan" took R1 from 25.4 to 0.635 mm). A pad that is no number
    // makes its part's centre none.
    {"Tango pad X nan", TangoBoard("nan"), "board.PCB", "centre X is not a finite number (nan)"},
    {"Tango pad X -INF", TangoBoard("-INF"), "board.PCB", "centre X is not a finite number (-inf)"},
    {"Tango pad X nanmm", TangoBoard("nanmm"), "board.PCB", "centre X is not a finite number (nan)"},
    // Beyond the float range a length is no number a board holds, however
    // the unit scales it. Before, KiCad legacy read "-1e300" as -1 (its
    // digits up to the "e"), CADSTAR and CADIF as -3.4e33 mm.
    {"legacy Po -1e300", LegacyBoard("-1e300 1000 0"), "board.brd",
     "centre X is not a finite number (-" + kRangeEnd + ")"},
    {"CADSTAR PT -1e300", CadstarBoard("-1e300 500000"), "board.CPA",
     "centre X is not a finite number (-" + kRangeEnd + ")"},
    {"CADIF pt -1e300", CadifBoard("1000000 -1e300"), "board.PAF",
     "centre Y is not a finite number (-" + kRangeEnd + ")"},
    // Every unit spelling the length converters read.
    {"CSV infmils", CsvList("infmils,5mm"), "list.csv", "centre X is not a finite number (inf)"},
    {"CSV naninches", CsvList("10mm,naninches"), "list.csv", "centre Y is not a finite number (nan)"},
    {"P-CAD nanmils", PcadBoard("nanmils 5mm"), "board.PCB", "centre X is not a finite number (nan)"},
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

// An outline point that is no number (a "nan" on Edge.Cuts, an "inf" in a
// point list) is left out of the outline with one line; the other points
// of its line and the rest of the outline stay, and every part is placed
// against them. Before, the outline took the point, every part was moved
// to no number at all and the run ended in "no component to place".
struct OutlineCase {
  const char* description;
  std::string board, saved_as, line;
  float r1_x, r1_y;  // R1 placed against the finite outline
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.description; }

// An outline from (0, 0) to (100, 50) with its bad points on Edge.Cuts.
std::string KicadOutlineBoard() {
  std::string board = KicadBoard("30 5");
  board.insert(board.rfind(')'),
               "  (gr_line (start nan 0) (end 100 0) (layer Edge.Cuts) (width 0.15))\n"
               "  (gr_line (start 100 0) (end 100 50) (layer Edge.Cuts) (width 0.15))\n"
               "  (gr_line (start 100 50) (end 0 inf) (layer Edge.Cuts) (width 0.15))\n"
               "  (gr_line (start 0 50) (end 0 0) (layer Edge.Cuts) (width 0.15))\n");
  return board;
}

// These readers widen the outline's extent as they read it: an outline from
// (-10, -20) to (90, 30), the first point of the first line no number.
std::string GenCADOutlineBoard() {
  std::string board = GenCADBoard("PLACE 30 5\nROTATION 0\n");
  board.insert(board.find("$PADS"),
               "$BOARD\nLINE nan 0 90 -20\nLINE 90 -20 90 30\nLINE 90 30 -10 -inf\nLINE -10 30 -10 -20\n"
               "$ENDBOARD\n");
  return board;
}

// A point in the middle of the list ends one segment and starts the next:
// it is one point left out.
std::string CadstarOutlineBoard(const std::string& bad_point) {
  std::string board = CadstarBoard("3000000 500000");
  board.insert(board.find("(COMP COMP1"), "(BOARD B LC0 (OUTLINE (PT -1000000 -2000000) (PT " + bad_point +
                                              ") (PT 9000000 -2000000) (PT 9000000 3000000) "
                                              "(PT -1000000 3000000) (PT -1000000 -2000000)))\n");
  return board;
}

const std::string kLeftOut = " is not a finite number: left out of the outline";

// A point of the first keep-out track is no number: the box comes from the
// other points. Before, it took the board size with it.
std::string ProtelOutlineBoard() {
  auto part = [](int number, const std::string& designator, int x) {
    const std::string n = std::to_string(number), at = std::to_string(x);
    return "|RECORD=Component|ID=" + n + "|LAYER=TOP|X=" + at + "|Y=1000|PATTERN=R0805|ROTATION=0\r\n"
           "|RECORD=Pad|COMPONENT=" + n + "|NAME=1|LAYER=TOP|X=" + std::to_string(x - 40) +
           "|Y=1000|XSIZE=50|YSIZE=60|SHAPE=RECTANGLE|HOLESIZE=0\r\n"
           "|RECORD=Pad|COMPONENT=" + n + "|NAME=2|LAYER=TOP|X=" + std::to_string(x + 40) +
           "|Y=1000|XSIZE=50|YSIZE=60|SHAPE=RECTANGLE|HOLESIZE=0\r\n"
           "|RECORD=Text|COMPONENT=" + n + "|DESIGNATOR=True|TEXT=" + designator + "\r\n"
           "|RECORD=Text|COMPONENT=" + n + "|COMMENT=True|TEXT=10k\r\n";
  };
  return "|RECORD=Board|FILENAME=board.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n"
         "|RECORD=Track|LAYER=KEEPOUT|X1=4000|Y1=3000|X2=nan|Y2=3000|WIDTH=10\r\n"
         "|RECORD=Track|LAYER=KEEPOUT|X1=0|Y1=3000|X2=0|Y2=0|WIDTH=10\r\n"
         "|RECORD=Track|LAYER=KEEPOUT|X1=0|Y1=0|X2=4000|Y2=0|WIDTH=10\r\n"
         "|RECORD=Track|LAYER=KEEPOUT|X1=4000|Y1=0|X2=4000|Y2=3000|WIDTH=10\r\n" +
         part(1, "R1", 1000) + part(2, "R2", 2000);
}

const OutlineCase kOutlineCases[] = {
    {"KiCad Edge.Cuts nan and inf", KicadOutlineBoard(), "board.kicad_pcb",
     "outline point (nan, 0)" + kLeftOut + " (1 more such point left out too)", 30, 45},
    {"GenCAD LINE nan and -inf", GenCADOutlineBoard(), "board.cad",
     "outline point (nan, 0)" + kLeftOut + " (1 more such point left out too)", 40, 25},
    {"CADSTAR OUTLINE inf", CadstarOutlineBoard("inf 0"), "board.CPA", "outline point (inf, 0)" + kLeftOut, 40, 25},
    {"CADSTAR OUTLINE NAN", CadstarOutlineBoard("NAN -2000000"), "board.CPA", "outline point (nan, -20)" + kLeftOut,
     40, 25},
    // Held at the float range's end, it counted as a point, and every part
    // was erased "for bad XY Location".
    {"CADSTAR OUTLINE -1e300", CadstarOutlineBoard("-1e300 0"), "board.CPA",
     "outline point (-" + kRangeEnd + ", 0)" + kLeftOut, 40, 25},
    // The BOARD record is the whole Tango outline: with a corner that is no
    // number the board reads as one without it, at the file's own origin.
    {"Tango BOARD nan", TangoBoard("900", "BOARD nan 100 5000 6000 0 0\n"), "board.PCB",
     "outline point (nan, 2.54)" + kLeftOut, 25.4f, 5.08f},
    {"Protel keep-out X2=nan", ProtelOutlineBoard(), "board.PCB", "outline point (nan, 76.2)" + kLeftOut, 25.4f, 25.4f},
};

class OutlinePointsTest : public FiniteNumbersTest, public testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlinePointsTest, PointsThatAreNoNumbersAreLeftOut) {
  const OutlineCase& c = GetParam();
  const std::string input = ScratchFile(c.saved_as);
  WriteFile(input, c.board);
  ProcessFile(input);
  EXPECT_EQ(Designators(), (std::vector<std::string>{"R1", "R2"}));
  std::vector<std::string> outline_lines;
  for (const std::string& line : LogLines())
    if (line.rfind("outline point", 0) == 0) outline_lines.push_back(line);
  EXPECT_EQ(outline_lines, (std::vector<std::string>{c.line}));
  ASSERT_FALSE(ComponentList.empty());
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, c.r1_x);
  EXPECT_FLOAT_EQ(ComponentList.front().MidY, c.r1_y);
  EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Readers, OutlinePointsTest, testing::ValuesIn(kOutlineCases),
                         [](const testing::TestParamInfo<OutlineCase>& info) {
                           return TestNameFrom(info.param.description);
                         });

}  // namespace
