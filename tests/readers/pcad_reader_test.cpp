// The P-CAD ACCEL ASCII board reader on small boards written for one
// behaviour each. Positions are after the board has been moved to its
// outline's lower-left corner.
#include <algorithm>
#include <cmath>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/scan_pcad/pcad_read.h"
#include "readers/pcad_test_support.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

constexpr float kMil = 0.0254000508f;

class PcadReaderTest : public BoardTest {
 protected:
  void Read(const std::string& text) {
    Form1->ComboBox5->SetText(ScratchFile("board.PCB"));
    Form1->Memo1->Lines.Clear();
    ReadPcadPCB(text);
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int LoggedStartingWith(const std::string& start) const {
    int n = 0;
    for (const std::string& l : LogLines()) n += l.rfind(start, 0) == 0;
    return n;
  }
};

std::string Header(const std::string& units = "  (fileUnits mm)\n") {
  return "ACCEL_ASCII \"t.PCB\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n" + units + ")\n\n";
}

// A surface style S (3 x 4 mm) and a definition DEF_1 (originally named
// `original_name`) with the pads given, in mm.
std::string Library(const std::string& pads, const std::string& extra = "", const std::string& original_name = "DEF") {
  return "(library \"Library_1\"\n"
         "  (padStyleDef \"S\"\n    (holeDiam 0mm)\n    (startRange 1)\n    (endRange 2)\n"
         "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 3mm) (shapeHeight 4mm) )\n  )\n"
         "  (patternDefExtended \"DEF_1\"\n    (originalName \"" +
         original_name + "\")\n    (patternGraphicsDef\n"
         "      (multiLayer\n" +
         pads + "      )\n" + extra + "    )\n  )\n)\n";
}

std::string Pad(const std::string& number, const std::string& x, const std::string& y) {
  return "        (pad (padNum " + number + ") (padStyleRef \"S\") (pt " + x + " " + y + ") )\n";
}

std::string Placement(const std::string& designator, const std::string& at, const std::string& rotation = "0.0",
                      const std::string& more = "") {
  return "    (pattern (patternRef \"DEF_1\") (refDesRef \"" + designator + "\") (pt " + at + ") (rotation " +
         rotation + ")" + more + "\n      (patternGraphicsRef\n        (patternGraphicsNameRef \"Primary\")\n"
         "      )\n    )\n";
}

std::string Design(const std::string& placements, const std::string& outline = "") {
  return "(pcbDesign \"pcbDesign_1\"\n  (multiLayer\n" + placements + "  )\n" + outline + ")\n";
}

std::string Outline(float x1, float y1, float x2, float y2) {
  auto line = [](float ax, float ay, float bx, float by) {
    return "    (line (pt " + std::to_string(ax) + " " + std::to_string(ay) + ") (pt " + std::to_string(bx) + " " +
           std::to_string(by) + ") (width 0.1) )\n";
  };
  return "  (layerContents (layerNumRef 3)\n" + line(x1, y1, x2, y1) + line(x2, y1, x2, y2) + line(x2, y2, x1, y2) +
         line(x1, y2, x1, y1) + "  )\n";
}

}  // namespace

// A flipped part used to be mirrored first and turned after, which put it
// on the wrong side of its origin at 90 and 270 degrees.
TEST(PcadPlacementTest, OffsetsTurnCounterClockwiseThenMirror) {
  struct Case {
    bool mirrored;
    float rotation, x, y, want_x, want_y;
  } cases[] = {
      {false, 0, 1, 2, 1, 2},     {false, 90, 1, 0, 0, 1},    {false, 270, 1, 0, 0, -1},
      {false, 180, 1, 2, -1, -2}, {false, 450, 1, 0, 0, 1},   {false, -90, 1, 0, 0, -1},
      {true, 0, 1, 2, -1, 2},     {true, 180, 1, 2, 1, -2},   {true, 90, 1, 0, 0, 1},
      {true, 270, 1, 0, 0, -1},   {true, 90, 0, 1, 1, 0},     {false, 45, 1, 0, std::sqrt(0.5f), std::sqrt(0.5f)},
      {true, 45, 1, 0, -std::sqrt(0.5f), std::sqrt(0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotation << (c.mirrored ? " mirrored" : ""));
    float x = c.x, y = c.y;
    pcad::PlacePcadOffset(c.mirrored, c.rotation, x, y);
    EXPECT_NEAR(x, c.want_x, 1e-6);
    EXPECT_NEAR(y, c.want_y, 1e-6);
  }
}

TEST(PcadWordsTest, QuotedTextIsOneWordAndBracketsOutsideQuotesSeparate) {
  auto words = [](const std::string& line, QuoteEscapes escapes = QuoteEscapes::kBackslash) {
    return pcad::PcadWords(line, escapes);
  };
  EXPECT_EQ(words("  (compValue \"10 uF\")"), (std::vector<std::string>{"compValue", "10 uF"}));
  EXPECT_EQ(words("(pad (padNum 1) (padStyleRef \"(Default)\") (pt -1mm 0))"),
            (std::vector<std::string>{"pad", "padNum", "1", "padStyleRef", "(Default)", "pt", "-1mm", "0"}));
  EXPECT_EQ(words("(attr \"RefDes\" \"\")"), (std::vector<std::string>{"attr", "RefDes", ""}));
  EXPECT_EQ(words("  )"), std::vector<std::string>{});
  // A backslash takes the next character as text: the quote after it does
  // not end the text, and "\\" before the closing quote is one backslash.
  EXPECT_EQ(words("(compValue \"12\\\" ruler\")"), (std::vector<std::string>{"compValue", "12\" ruler"}));
  EXPECT_EQ(words("(sourceLibrary \"C:\\\\Lib\\\\\") (numPins 8)"),
            (std::vector<std::string>{"sourceLibrary", "C:\\Lib\\", "numPins", "8"}));
  // Read plain, a backslash is text like any other.
  EXPECT_EQ(words("(compValue \"C:\\\")", QuoteEscapes::kNone), (std::vector<std::string>{"compValue", "C:\\"}));
}

TEST_F(PcadReaderTest, PadsLinesAndArcsArePlacedAroundThePlacementPoint) {
  const std::string extra =
      "      (layerContents (layerNumRef 6)\n"
      "        (line (pt -2 -1) (pt 2 -1) (width 0.2) )\n"
      "        (arc (pt 1 2) (radius 0.5) (startAngle 90.0) (sweepAngle 180.0) (width 0.1) )\n"
      "      )\n";
  struct Case {
    std::string rotation, flipped;
    float pad_x, pad_y, size_x, size_y;  // of the pad at (1, 2), from the placement point
    float line_x1, line_y1;
    std::string pad_layer, line_layer;
  } cases[] = {
      {"0.0", "", 1, 2, 3, 4, -2, -1, "TOP", "TOPOVERLAY"},
      {"90.0", "", -2, 1, 4, 3, 1, -2, "TOP", "TOPOVERLAY"},
      {"270.0", "", 2, -1, 4, 3, -1, 2, "TOP", "TOPOVERLAY"},
      {"180.0", "", -1, -2, 3, 4, 2, 1, "TOP", "TOPOVERLAY"},
      {"0.0", " (isFlipped True)", -1, 2, 3, 4, 2, -1, "BOTTOM", "BOTTOMOVERLAY"},
      {"0.0", " (isFlipped False)", 1, 2, 3, 4, -2, -1, "TOP", "TOPOVERLAY"},
      {"90.0", " (isFlipped True)", 2, 1, 4, 3, -1, -2, "BOTTOM", "BOTTOMOVERLAY"},
      {"270.0", " (isFlipped True)", -2, -1, 4, 3, 1, 2, "BOTTOM", "BOTTOMOVERLAY"},
      {"180.0", " (isFlipped True)", 1, -2, 3, 4, -2, 1, "BOTTOM", "BOTTOMOVERLAY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation + c.flipped);
    Read(Header() + Library(Pad("1", "1", "2"), extra) + Design(Placement("U1", "50 60", c.rotation, c.flipped)));
    ASSERT_EQ(PadList.size(), 1u);
    const T_Pad& pad = PadList.front();
    EXPECT_NEAR(pad.X, 50 + c.pad_x, 1e-4);
    EXPECT_NEAR(pad.Y, 60 + c.pad_y, 1e-4);
    EXPECT_FLOAT_EQ(pad.SizeX, c.size_x);
    EXPECT_FLOAT_EQ(pad.SizeY, c.size_y);
    EXPECT_EQ(pad.Shape, "RECTANGLE");
    EXPECT_EQ(pad.Layer, c.pad_layer);
    EXPECT_EQ(pad.Designator, "U1");
    EXPECT_EQ(pad.Pattern, "DEF");
    ASSERT_EQ(TrackList.size(), 1u);  // no outline: only the definition's line
    EXPECT_NEAR(TrackList.front().X1, 50 + c.line_x1, 1e-4);
    EXPECT_NEAR(TrackList.front().Y1, 60 + c.line_y1, 1e-4);
    EXPECT_EQ(TrackList.front().Layer, c.line_layer);
    EXPECT_FLOAT_EQ(TrackList.front().Width, 0.2f);
    ASSERT_EQ(ArcList.size(), 1u);
    EXPECT_NEAR(ArcList.front().X, pad.X, 1e-4);  // the arc's centre is where the pad is
    EXPECT_NEAR(ArcList.front().Y, pad.Y, 1e-4);
    EXPECT_FLOAT_EQ(ArcList.front().StartAngle, 90);
    EXPECT_FLOAT_EQ(ArcList.front().EndAngle, 270);
  }
}

TEST_F(PcadReaderTest, FlippedPartIsTurnedThenMirrored) {
  struct Case {
    std::string rotation;
    float mid_y, pad2_y;
  } cases[] = {{"90.0", 21, 22}, {"270.0", 19, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    Read(Header() + Library(Pad("1", "0", "0") + Pad("2", "2", "0")) +
         Design(Placement("U1", "20 20", c.rotation, " (isFlipped True)")));
    ASSERT_EQ(ComponentList.size(), 1u);
    const T_Component& u1 = ComponentList.front();
    EXPECT_NEAR(u1.MidX, 20, 1e-4);
    EXPECT_NEAR(u1.MidY, c.mid_y, 1e-4);
    EXPECT_FLOAT_EQ(u1.Rotation, std::stof(c.rotation));
    EXPECT_FALSE(u1.is_top);
    const std::vector<const T_Pad*> pads = PadsOf("U1");
    ASSERT_EQ(pads.size(), 2u);
    EXPECT_NEAR(pads[0]->X, 20, 1e-4);
    EXPECT_NEAR(pads[0]->Y, 20, 1e-4);
    EXPECT_NEAR(pads[1]->X, 20, 1e-4);
    EXPECT_NEAR(pads[1]->Y, c.pad2_y, 1e-4);
    EXPECT_FLOAT_EQ(pads[1]->SizeX, 4);  // sizes swap at right angles, as before
    EXPECT_FLOAT_EQ(pads[1]->SizeY, 3);
  }
}

TEST_F(PcadReaderTest, PartAtAnAngleHasTurnedPadsAndKeepsTheFraction) {
  Read(Header() + Library(Pad("1", "1", "0")) + Design(Placement("U1", "50 60", "45.0")));
  ASSERT_EQ(PadList.size(), 1u);
  EXPECT_NEAR(PadList.front().X, 50 + std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(PadList.front().Y, 60 + std::sqrt(0.5f), 1e-4);
  EXPECT_FLOAT_EQ(PadList.front().SizeX, 3);  // not a right angle: no swap
  Read(Header() + Library(Pad("1", "1", "0")) + Design(Placement("U1", "50 60", "22.5")));
  EXPECT_FLOAT_EQ(ComponentList.front().Rotation, 22.5f);
}

TEST_F(PcadReaderTest, CentreMovesOnceToTheMiddleOfAllPads) {
  const std::string extra =
      "      (layerContents (layerNumRef 6)\n      )\n      (layerContents (layerNumRef 7)\n      )\n";
  Read(Header() + Library(Pad("1", "-1", "0") + Pad("2", "1", "2"), extra) + Design(Placement("R1", "50 60")));
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& c = ComponentList.front();
  EXPECT_FLOAT_EQ(c.MidX, 50);
  EXPECT_FLOAT_EQ(c.MidY, 61);
  EXPECT_FLOAT_EQ(c.PadX, 50);
  EXPECT_FLOAT_EQ(c.PadY, 60);
  EXPECT_EQ(c.Pattern, "DEF");  // no netlist instance: the definition's name
  EXPECT_EQ(LoggedStartingWith("ComponentXY's  R1"), 1);
  EXPECT_TRUE(Logged("ComponentXY's  R1   0.00   50.00  61.00   0.00   1.00 "));
}

TEST_F(PcadReaderTest, OutlineMovesTheBoardAndGivesItsSize) {
  Read(Header() + Library(Pad("1", "0", "0")) + Design(Placement("U1", "50 60"), Outline(10, 20, 110, 70)));
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 50.00");
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, 40);
  EXPECT_FLOAT_EQ(ComponentList.front().MidY, 40);
  EXPECT_FLOAT_EQ(PadList.front().X, 40);
  EXPECT_EQ(CornerList.size(), 8u);
  EXPECT_FLOAT_EQ(CornerList.front().X, 10);  // the outline keeps its coordinates
  EXPECT_FLOAT_EQ(TrackList.front().X1, 0);   // its tracks move
  EXPECT_EQ(TrackList.front().Layer, "KEEPOUT");
  EXPECT_FLOAT_EQ(TrackList.front().Width, 0.1f);
}

// Outline arcs add their ends and the points where they reach furthest
// out: the half circles of a round-ended board were measured as its two
// straight edges alone, 40 x 20 mm with the part 10 mm off.
TEST_F(PcadReaderTest, OutlineArcsAddTheirEndsAndExtremes) {
  Read(ReadFile(TestDataPath("pcad/round_ended_board.PCB")));
  EXPECT_EQ(Form1->Edit30->Text(), " 60.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 20.00");
  const T_Component* r1 = ComponentNamed("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_NEAR(r1->MidX, 30, 1e-4);
  EXPECT_NEAR(r1->MidY, 10, 1e-4);
  ASSERT_EQ(ArcList.size(), 2u);
  EXPECT_EQ(ArcList.front().Layer, "KEEPOUT");
  // The arcs' centres (50, 10) and (10, 10) are no corners; the right end
  // reaches (60, 10), the left one (0, 10).
  const auto has_corner = [](float x, float y) {
    return std::any_of(CornerList.begin(), CornerList.end(), [&](const T_Corner& c) {
      return std::abs(c.X - x) < 1e-4 && std::abs(c.Y - y) < 1e-4;
    });
  };
  EXPECT_TRUE(has_corner(60, 10));
  EXPECT_TRUE(has_corner(0, 10));
  EXPECT_FALSE(has_corner(50, 10));
  EXPECT_FALSE(has_corner(10, 10));
}

TEST_F(PcadReaderTest, BoardWithoutOutlineHasNoSizeAndDoesNotMove) {
  Read(Header() + Library(Pad("1", "0", "0")) + Design(Placement("U1", "50 60")));
  EXPECT_EQ(Form1->Edit30->Text(), "  0.00");
  EXPECT_EQ(Form1->Edit37->Text(), "  0.00");
  EXPECT_EQ(LoggedStartingWith("No board outline"), 1);
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, 50);
  EXPECT_FLOAT_EQ(PadList.front().Y, 60);
}

TEST_F(PcadReaderTest, PlacementLinesAndDesignators) {
  // A placement in the first column, a '#' designator, one without a
  // designator that must not take the previous one.
  const std::string placements = "(pattern (patternRef \"DEF_1\") (refDesRef \"C1\") (pt 5 6) (rotation 0.0))\n" +
                                 Placement("PWR#1", "7 8") +
                                 "    (pattern (patternRef \"DEF_1\") (pt 9 10) (rotation 0.0))\n";
  Read(Header() + Library(Pad("1", "0", "0")) + Design(placements));
  ASSERT_EQ(ComponentList.size(), 2u);
  ASSERT_NE(ComponentNamed("C1"), nullptr);
  EXPECT_FLOAT_EQ(ComponentNamed("C1")->MidX, 5);
  EXPECT_EQ(ComponentNamed("PWR#1"), nullptr);
  ASSERT_NE(ComponentNamed(""), nullptr);
  EXPECT_FLOAT_EQ(ComponentNamed("")->MidX, 9);
  EXPECT_EQ(PadsOf("PWR#1").size(), 1u);  // its pads stay on the board
  EXPECT_TRUE(Logged("Pattern  C1   5.00   6.00"));
}

TEST_F(PcadReaderTest, NetlistGivesPatternAndValue) {
  const std::string netlist =
      "(netlist \"Netlist_1\"\n"
      "  (compInst \"C1\"\n    (compRef \"CAP_1\")\n    (originalName \"DEF\")\n    (compValue \"10 uF\")\n  )\n"
      "  (compInst \"C2\"\n    (compRef \"CAP_1\")\n    (originalName \"DEF\")\n  )\n"
      "  (compInst \"C3\"\n    (compRef \"CAP_1\")\n    (attr \"Description\" \"low ESR\")\n  )\n"
      "  (compInst \"C4\"\n    (compValue \"1n\")\n  )\n"
      // A definition's lines reach no instance; a designator given again
      // starts its instance afresh.
      "  (compDef \"DEF_9\"\n    (compValue \"99\")\n  )\n"
      "  (compInst \"C5\"\n    (compValue \"5n\")\n  )\n"
      "  (compInst \"C5\"\n    (compRef \"CAP_5\")\n  )\n"
      "  (net \"GND\"\n    (node \"C1\" \"1\")\n  )\n)\n";
  Read(Header() + Library(Pad("1", "0", "0")) + netlist +
       Design(Placement("C1", "1 1") + Placement("C2", "2 2") + Placement("C3", "3 3") + Placement("C4", "4 4") +
              Placement("C5", "5 5")));
  ASSERT_EQ(ComponentList.size(), 5u);
  EXPECT_EQ(ComponentNamed("C4")->Comment, "1n");
  EXPECT_EQ(ComponentNamed("C5")->Comment, "");
  EXPECT_EQ(ComponentNamed("C5")->Pattern, "CAP_5");
  EXPECT_EQ(ComponentNamed("C1")->Comment, "10 uF");
  EXPECT_EQ(ComponentNamed("C1")->Pattern, "DEF");
  EXPECT_EQ(ComponentNamed("C2")->Comment, "");  // not the value of C1
  EXPECT_EQ(ComponentNamed("C3")->Comment, "low ESR");
  EXPECT_EQ(ComponentNamed("C3")->Pattern, "CAP_1");
  EXPECT_EQ(PadsOf("C3").size(), 1u);  // placed by its own definition all the same
  EXPECT_EQ(ComponentNamed("C4")->Pattern, "DEF");  // an instance naming no pattern
  EXPECT_EQ(ComponentNamed("C4")->Comment, "1n");
}

// A text whose copies count `cost` against the placement budget.
std::string TextCosting(char letter, size_t cost) { return std::string(32 * cost, letter); }

// A definition's original name, a pad's number, a netlist instance's
// pattern name and value and the pad style read last are given once and
// copied into every part (the number into every pad) that takes them, and a
// part's designator into each of its pads: each copy counts one item per 32
// bytes against the placement budget. Twenty parts fit where each costs
// 100,000; the 21st and those after it keep their place without pads and
// without the long texts.
TEST_F(PcadReaderTest, LongLibraryTextsCopiedIntoEveryPartCountAgainstTheBudget) {
  const std::string text = TextCosting('L', 99'999);
  const auto placements = [](const std::string& designator) {
    std::string list;
    for (int i = 1; i <= 25; ++i) list += Placement(designator.empty() ? "R" + std::to_string(i) : designator, "1 1");
    return list;
  };
  const auto instance = [](const std::string& pattern, const std::string& value) {
    return "(netlist \"N\"\n  (compInst \"U1\"\n    (originalName \"" + pattern + "\")\n    (compValue \"" + value +
           "\")\n  )\n)\n";
  };
  const std::string style_read_last = "(library \"L2\"\n  (padStyleDef \"" + text + "\"\n  )\n)\n";
  // 100 pads, each holding a designator that costs 999.
  std::string hundred_pads;
  for (int i = 1; i <= 100; ++i) hundred_pads += Pad(std::to_string(i), "0", "0");
  const std::string designator = TextCosting('D', 999);
  struct Case {
    const char* description;
    std::string board;
    std::string first_left;
    size_t parts_holding_text;  // as pattern name, value or style
    size_t pads_per_part = 1;
  };
  const Case cases[] = {
      {"a definition's original name", Library(Pad("1", "0", "0"), "", text) + Design(placements("")), "R21", 20},
      {"a pad's number", Library(Pad(text, "0", "0")) + Design(placements("")), "R21", 0},
      {"an instance's pattern name", Library(Pad("1", "0", "0")) + instance(text, "10K") + Design(placements("U1")),
       "U1", 20},
      {"an instance's value", Library(Pad("1", "0", "0")) + instance("DEF", text) + Design(placements("U1")), "U1",
       20},
      {"the pad style read last", Library(Pad("1", "0", "0")) + style_read_last + Design(placements("")), "R21", 20},
      {"a designator in every pad", Library(hundred_pads) + Design(placements(designator)), designator, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    StartReadOutcome();
    Read(Header() + c.board);
    ASSERT_EQ(ComponentList.size(), 25u);
    EXPECT_EQ(PadList.size(), 20 * c.pads_per_part);
    EXPECT_EQ(LoggedStartingWith("Warning: more than 2000000 pads and outline items to place; "), 1);
    EXPECT_TRUE(Logged("Warning: more than 2000000 pads and outline items to place; " + c.first_left +
                       " and the parts after it keep their place without them"));
    size_t with_text = 0;
    for (const T_Component& part : ComponentList)
      with_text += part.Pattern == text || part.Comment == text || part.PackageRef == text;
    EXPECT_EQ(with_text, c.parts_holding_text);
    EXPECT_FALSE(ReadFailed());
  }
}

// A definition's original name is shared once where it is given; its lines,
// arcs and pads, and every pad placed from it, hold that shared text. A
// long name shared again for each of them cost a hash over it per item.
TEST_F(PcadReaderTest, OriginalNameIsSharedOnceForAllItsItems) {
  const std::string name(100'000, 'N');
  std::string items;
  for (int i = 1; i <= 20; ++i)
    items += Pad(std::to_string(i), "0", "0") + "        (line (pt 0 0) (pt 1 1) (width 0.1) )\n" +
             "        (arc (pt 0 0) (radius 1) (startAngle 0) (sweepAngle 90) (width 0.1) )\n";
  const size_t before = SharedText::BytesLookedUp();
  Read(Header() + Library(items, "", name) + Design(Placement("U1", "0 0") + Placement("U2", "5 5")));
  EXPECT_LT(SharedText::BytesLookedUp() - before, 2 * name.size());
  ASSERT_EQ(PadList.size(), 40u);
  EXPECT_EQ(PadList.back().Pattern, name);
  EXPECT_EQ(ComponentNamed("U2")->Pattern, name);
}

// A pad's style is its own: one that names none keeps the placeholders
// and logs no style, whatever style the pad before it named.
TEST_F(PcadReaderTest, PadWithoutAStyleKeepsItsPlaceholders) {
  Read(Header() + Library(Pad("1", "0", "0") + "        (pad (padNum 2) (pt 1 0) )\n") + Design(Placement("U1", "0 0")));
  const std::vector<const T_Pad*> pads = PadsOf("U1");
  ASSERT_EQ(pads.size(), 2u);
  EXPECT_FLOAT_EQ(pads[0]->SizeX, 3);
  EXPECT_FLOAT_EQ(pads[1]->SizeX, 2);
  EXPECT_FLOAT_EQ(pads[1]->SizeY, 2);
  EXPECT_FLOAT_EQ(pads[1]->Holesize, 0.1f);
  EXPECT_TRUE(Logged("PatternDef  2    1.00  0.00"));
}

TEST_F(PcadReaderTest, PadStyles) {
  const std::string library =
      "(library \"L\"\n"
      "  (padStyleDef \"(Default)\"\n    (holeDiam 35mil)\n"
      "    (padShape (layerNumRef 2) (padShapeType Oval) (shapeWidth 60mil) (shapeHeight 50mil) )\n  )\n"
      "  (padStyleDef \"NOHOLE\"\n    (startRange 1)\n    (endRange 2)\n"
      "    (padShape (layerNumRef 1) (padShapeType Ellipse) (shapeWidth 1) (shapeHeight 2) )\n  )\n"
      "  (padStyleDef \"POLY\"\n    (startRange 1)\n"
      "    (padShape (layerNumRef 1) (padShapeType Polygon) (shapeWidth 1) (shapeHeight 2) )\n  )\n"
      "  (patternDefExtended \"DEF_1\"\n    (originalName \"DEF\")\n    (multiLayer\n"
      "      (pad (padNum 1) (padStyleRef \"(Default)\") (pt 0 0))\n"
      "      (pad (padNum 2) (padStyleRef \"NOHOLE\") (pt 1 0))\n"
      "      (pad (padNum 3) (padStyleRef \"POLY\") (pt 2 0))\n    )\n  )\n)\n";
  Read(Header() + library + Design(Placement("U1", "0 0")));
  ASSERT_EQ(PadList.size(), 3u);
  const std::vector<const T_Pad*> pads = PadsOf("U1");
  // A shape right after the hole still makes the style.
  EXPECT_FLOAT_EQ(pads[0]->SizeX, 60 * kMil);
  EXPECT_FLOAT_EQ(pads[0]->SizeY, 50 * kMil);
  EXPECT_FLOAT_EQ(pads[0]->Holesize, 35 * kMil);
  EXPECT_TRUE(pads[0]->is_throughhole);
  EXPECT_EQ(pads[0]->Shape, "ROUND");
  EXPECT_EQ(pads[0]->Layer, "MUL");
  // A style without a hole is a surface pad, whatever the style before had.
  EXPECT_FALSE(pads[1]->is_throughhole);
  EXPECT_FLOAT_EQ(pads[1]->Holesize, 0);
  EXPECT_EQ(pads[1]->Layer, "TOP");
  EXPECT_FLOAT_EQ(pads[1]->SizeY, 2);
  // A polygon style makes no style: the pad keeps its placeholders.
  EXPECT_FLOAT_EQ(pads[2]->SizeX, 2);
  EXPECT_FLOAT_EQ(pads[2]->Holesize, 0.1f);
  EXPECT_EQ(ComponentList.front().Layer, "MUL");
}

// Pad styles as P-CAD writes them: every layer's shape on a line of its own.
std::string Style(const std::string& name, const std::string& hole, const std::string& plated,
                  const std::string& top_shape, const std::string& bottom_shape) {
  auto shape = [](const std::string& layer, const std::string& type) {
    return "    (padShape (" + layer + ") (padShapeType " + type + ") (shapeWidth 1.5) (shapeHeight 1.5) )\n";
  };
  return "  (padStyleDef \"" + name + "\"\n    (holeDiam " + hole + ")\n" + plated + "    (startRange 1)\n" +
         "    (endRange 2)\n" + shape("layerNumRef 1", top_shape) + shape("layerNumRef 2", bottom_shape) +
         shape("layerType Signal", top_shape) + shape("layerType Plane", "NoConnect") +
         shape("layerType NonSignal", "Ellipse") + "  )\n";
}

// A mounting or locating hole (unplated, no copper) says nothing of how its
// part is mounted: an SMD connector whose last pad was one was read as
// through-hole and left out of the program.
TEST_F(PcadReaderTest, BareHolesDoNotMakeAPartThroughHole) {
  const std::string unplated = "    (isHolePlated False)\n";
  const std::string styles =
      Style("SMD", "0", "", "Rect", "Ellipse") + Style("PIN", "0.8", "", "Ellipse", "Ellipse") +
      Style("LOCATE", "1.1", unplated, "MtHole", "MtHole") +
      // A single-sided board's pin: unplated, copper on one side.
      Style("SINGLE", "0.8", unplated, "MtHole", "Ellipse") + Style("PLATEDMT", "1.1", "", "MtHole", "MtHole");
  auto pad = [](int number, const std::string& style) {
    return "        (pad (padNum " + std::to_string(number) + ") (padStyleRef \"" + style + "\") (pt " +
           std::to_string(number) + " 0) )\n";
  };
  struct Case {
    std::string name;
    std::vector<std::string> pads;
    bool through_hole;
    std::string layer;
  } cases[] = {
      {"SMD connector, a locating hole last",
       {"SMD", "SMD", "SMD", "SMD", "SMD", "SMD", "SMD", "SMD", "LOCATE"}, false, "TOP"},
      {"locating holes between SMD pads", {"LOCATE", "SMD", "LOCATE", "SMD"}, false, "TOP"},
      {"DIP, locating holes last", {"PIN", "PIN", "PIN", "PIN", "LOCATE", "LOCATE"}, true, "MUL"},
      {"plated pin before the SMD pads", {"PIN", "SMD", "LOCATE"}, false, "MUL"},
      {"mounting hole alone", {"LOCATE"}, true, "MUL"},
      {"unplated hole under copper", {"SMD", "SMD", "SINGLE"}, true, "MUL"},
      {"plated hole without copper", {"SMD", "PLATEDMT"}, true, "MUL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pads;
    for (size_t i = 0; i < c.pads.size(); ++i) pads += pad(static_cast<int>(i), c.pads[i]);
    const std::string library = "(library \"L\"\n" + styles +
                                "  (patternDefExtended \"DEF_1\"\n    (originalName \"DEF\")\n"
                                "    (patternGraphicsDef\n      (multiLayer\n" +
                                pads + "      )\n    )\n  )\n)\n";
    StartReadOutcome();
    Read(Header() + library + Design(Placement("J1", "10 10")));
    EXPECT_FALSE(ReadFailed());
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_EQ(ComponentList.front().is_throughhole, c.through_hole);
    EXPECT_EQ(ComponentList.front().Layer, c.layer);
    // The holes stay on the board as they were.
    const std::vector<const T_Pad*> placed = PadsOf("J1");
    ASSERT_EQ(placed.size(), c.pads.size());
    for (size_t i = 0; i < c.pads.size(); ++i) {
      EXPECT_EQ(placed[i]->is_throughhole, c.pads[i] != "SMD") << i;
      EXPECT_FLOAT_EQ(placed[i]->SizeX, 1.5f) << i;
    }
  }
}

TEST_F(PcadReaderTest, EscapedQuotesInTextsReadWhole) {
  const std::string netlist =
      "(netlist \"Netlist_1\"\n"
      "  (compInst \"J1\"\n    (compRef \"DEF_1\")\n    (compValue \"12\\\" ruler\")\n  )\n"
      "  (compInst \"J2\"\n    (compRef \"DEF_1\")\n    (compValue \"C:\\\\\")\n  )\n)\n";
  // A text holding "\")))" in a definition: its brackets close nothing, so
  // the pad after it is still the definition's.
  const std::string extra =
      "      (layerContents (layerNumRef 6)\n"
      "        (attr \"Type\" \"1\\\")))\" (isVisible False))\n      )\n"
      "      (multiLayer\n" + Pad("2", "2", "0") + "      )\n";
  StartReadOutcome();
  Read(Header() + Library(Pad("1", "0", "0"), extra) + netlist +
       Design(Placement("J1", "5 5") + Placement("J2", "9 9")));
  EXPECT_FALSE(ReadFailed());
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(ComponentNamed("J1")->Comment, "12\" ruler");
  EXPECT_EQ(ComponentNamed("J2")->Comment, "C:\\");
  EXPECT_EQ(PadsOf("J1").size(), 2u);
  EXPECT_FLOAT_EQ(ComponentNamed("J1")->MidX, 6);
  // Cut inside the escaped text, the file is still cut.
  const std::string board = Header() + Library(Pad("1", "0", "0")) + netlist;
  const std::string cut = board.substr(0, board.find("ruler"));
  StartReadOutcome();
  Read(cut);
  EXPECT_TRUE(ReadFailed());
}

// A writer that does not escape backslashes ("C:\") had its whole board
// refused as ending early: escapes leave its brackets open at the end, and
// read plain they all close. Open either way, the file is cut.
TEST_F(PcadReaderTest, BackslashesOfAWriterThatDoesNotEscapeThemAreText) {
  const std::string netlist =
      "(netlist \"Netlist_1\"\n"
      "  (compInst \"J1\"\n    (compRef \"DEF_1\")\n    (compValue \"C:\\\")\n  )\n"
      "  (compInst \"J2\"\n    (compRef \"DEF_1\")\n    (compValue \"a \\ b\")\n  )\n)\n";
  const std::string board = Header() + Library(Pad("1", "0", "0")) + netlist +
                            Design(Placement("J1", "5 5") + Placement("J2", "9 9"), Outline(0, 0, 20, 10));
  StartReadOutcome();
  Read(board);
  EXPECT_FALSE(ReadFailed());
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(ComponentNamed("J1")->Comment, "C:\\");
  EXPECT_EQ(ComponentNamed("J2")->Comment, "a \\ b");
  EXPECT_FLOAT_EQ(ComponentNamed("J2")->MidX, 9);

  // Cut anywhere after the text, its brackets are open in both readings.
  for (const char* cut_after : {"(compRef \"DEF_1\")\n    (compValue \"a", "(refDesRef \"J2\")", "(width 0.1) )\n"}) {
    SCOPED_TRACE(cut_after);
    StartReadOutcome();
    Read(board.substr(0, board.find(cut_after) + std::string(cut_after).size()));
    EXPECT_TRUE(ReadFailed());
  }
  // An escaped quote and an unescaped backslash in one file: open either way.
  std::string both = board;
  both.replace(both.find("a \\ b"), 5, "12\\\" ruler");
  StartReadOutcome();
  Read(both);
  EXPECT_TRUE(ReadFailed());
}

// "True" and "False" in any case: "(isHolePlated false)" counted as plated,
// and "(isFlipped false)" as flipped.
TEST_F(PcadReaderTest, TrueAndFalseInAnyCase) {
  const std::string styles = Style("SMD", "0", "", "Rect", "Ellipse") +
                             Style("LOCATE", "1.1", "    (isHolePlated false)\n", "MtHole", "MtHole");
  const std::string library = "(library \"L\"\n" + styles +
                              "  (patternDefExtended \"DEF_1\"\n    (originalName \"DEF\")\n"
                              "    (patternGraphicsDef\n      (multiLayer\n"
                              "        (pad (padNum 1) (padStyleRef \"SMD\") (pt 0 0) )\n"
                              "        (pad (padNum 2) (padStyleRef \"LOCATE\") (pt 2 0) )\n      )\n    )\n  )\n)\n";
  Read(Header() + library +
       Design(Placement("J1", "10 10", "0.0", " (isFlipped false)") + Placement("J2", "20 10", "0.0", " (isFlipped TRUE)")));
  ASSERT_EQ(ComponentList.size(), 2u);
  // A locating hole: the connector stays a surface part.
  EXPECT_FALSE(ComponentNamed("J1")->is_throughhole);
  EXPECT_TRUE(ComponentNamed("J1")->is_top);
  EXPECT_FALSE(ComponentNamed("J2")->is_top);
}

TEST_F(PcadReaderTest, FileUnits) {
  struct Case {
    std::string units;
    float x;
    bool logged;
  } cases[] = {{"  (fileUnits mm)\n", 1000, false},
               {"  (fileUnits MIL)\n", 1000 * kMil, false},
               {"  (fileUnits Inch)\n", 25400, false},
               {"", 1000 * kMil, true},
               {"  (fileUnits Mils)\n", 1000 * kMil, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    Read(Header(c.units) + Library(Pad("1", "0", "0")) + Design(Placement("U1", "1000 0")));
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_FLOAT_EQ(ComponentList.front().MidX, c.x);
    EXPECT_EQ(LoggedStartingWith("No fileUnits"), c.logged ? 1 : 0);
  }
}

TEST_F(PcadReaderTest, PolygonInADefinitionDoesNotEndIt) {
  const std::string extra =
      "      (layerContents (layerNumRef 3)\n        (poly\n          (pt 0 0)\n          (pt 1 0)\n"
      "          (pt 1 1)\n        )\n        (line (pt 0 0) (pt 9 9) (width 0.1))\n      )\n";
  Read(Header() + Library(Pad("1", "0", "0"), extra) + Design(Placement("U1", "5 5"), Outline(0, 0, 20, 10)));
  EXPECT_EQ(CornerList.size(), 8u);  // the definition's layer 3 line is no board outline
  EXPECT_EQ(Form1->Edit30->Text(), " 20.00");
  ASSERT_EQ(TrackList.size(), 5u);
  EXPECT_EQ(LoggedStartingWith("Error in PatternDef"), 0);
}

TEST_F(PcadReaderTest, ReadingTwiceGivesTheSameLists) {
  const std::string board =
      Header() + Library(Pad("1", "0", "0")) + Design(Placement("U1", "1 1") + Placement("U2", "2 2"));
  Read(board);
  const std::vector<int> first = {ComponentList.front().ID, ComponentList.back().ID};
  Read(board);
  EXPECT_EQ((std::vector<int>{ComponentList.front().ID, ComponentList.back().ID}), first);
  EXPECT_EQ(first, (std::vector<int>{0, 1}));
  EXPECT_EQ(PadList.size(), 2u);
}

// A file cut off inside the tree is a failed read: before, the half of an
// outline line became a segment to (0, 0), and a placement cut before its
// designator a part without one at (0, 0).
TEST_F(PcadReaderTest, CutOffFilesFailTheRead) {
  const std::string board =
      Header() + Library(Pad("1", "0", "0")) + Design(Placement("U1", "1 1"), Outline(0, 0, 60, 10));
  struct Case {
    std::string cut_after;
    const char* section_line;  // the line naming the section it ends in, if one does
  } cases[] = {{"(pad (padNum 1)", "Error in PatternDef Line "},
               {"(refDesRef \"U1\") (pt 1 1) (rotation 0.0)\n", "Error in Pattern Line "},
               {"(holeDiam 0mm)\n", "Error in padStyleDef Line "},
               {"(pattern (patternRef \"DEF_1\") (refDesRef", "Error in Pattern Line "},
               {"(line (pt 60.000000 0.000000) (pt", "Error in layerContents Line "},
               {"(width 0.1) )\n  )\n", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut_after);
    const size_t at = board.find(c.cut_after);
    ASSERT_NE(at, std::string::npos);
    const std::string cut = board.substr(0, at + c.cut_after.size());
    StartReadOutcome();
    Read(cut);
    EXPECT_TRUE(ReadFailed());
    EXPECT_TRUE(Logged("the file ends early at line " + std::to_string(LastLineNumber(cut))));
    if (c.section_line) {
      EXPECT_EQ(LoggedStartingWith(c.section_line), 1);
    }
    EXPECT_EQ(LoggedStartingWith("File has: "), 1);
  }
  StartReadOutcome();
  Read(board);
  EXPECT_FALSE(ReadFailed());
}

TEST_F(PcadReaderTest, LongFilesAreReadToTheEnd) {
  std::string padding;
  for (int i = 0; i < 17000; ++i) padding += "  (net \"N" + std::to_string(i) + "\" (node \"U1\" \"1\"))\n";
  std::string placements;
  for (int i = 0; i < 50; ++i) placements += Placement("R" + std::to_string(i + 1), std::to_string(i) + " 5");
  const std::string board = Header() + Library(Pad("1", "0", "0")) + "(netlist \"N\"\n" + padding + ")\n" +
                            Design(placements, Outline(0, 0, 60, 10));
  const long lines = std::count(board.begin(), board.end(), '\n');
  Read(board + std::string(3000, 'x'));  // and a last line of 3000 characters, without a line end
  EXPECT_EQ(ComponentList.size(), 50u);
  EXPECT_EQ(Form1->Edit30->Text(), " 60.00");
  EXPECT_TRUE(Logged("File has: " + std::to_string(lines + 1) + " lines of code"));
}

TEST_F(PcadReaderTest, ReadingStopsAtThePrintSettings) {
  Read(Header() + Library(Pad("1", "0", "0")) + "(pcbDesign \"D\"\n  (pcbPrintSettings\n" +
       Design(Placement("U1", "1 1")) + ")\n");
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_EQ(LoggedStartingWith("Error in "), 0);
}
