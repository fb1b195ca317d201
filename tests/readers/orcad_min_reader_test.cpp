// The OrCAD Layout MIN reader on small records written by hand, one
// behaviour each: obstacles and the board outline, padstacks, components,
// symbols, the assembly that places them, and what it does with bad input.
// 1 mm is 2363 file units.
#include <algorithm>
#include <cmath>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

class OrcadMinReaderTest : public BoardTest {
 protected:
  void Read(const std::string& text) {
    Form1->ComboBox5->SetText(ScratchFile("board.MIN"));
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    ReadOrcadMIN(text);
  }
  std::string Trace() { return ReadFile(ScratchFile("board.TST")); }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  size_t LoggedStartingWith(const std::string& start) const {
    const std::vector<std::string> lines = LogLines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  const T_Component& Component(const std::string& designator) {
    for (const T_Component& c : ComponentList)
      if (c.Designator == designator) return c;
    ADD_FAILURE() << designator << " not read";
    static T_Component none;
    return none;
  }
  const T_Pad& Pad(int symbol, int pin) {
    for (const T_Pad& pad : PadList)
      if (pad.SymbolNumber == symbol && pad.PinNumber == pin) return pad;
    ADD_FAILURE() << "pin " << pin << " of symbol " << symbol << " not read";
    static T_Pad none;
    return none;
  }
  std::vector<const T_Track*> Tracks(const std::string& layer) {
    std::vector<const T_Track*> found;
    for (const T_Track& t : TrackList)
      if (t.Layer == layer) found.push_back(&t);
    return found;
  }
};

// A surface-mount stack 2 (0.5 x 0.3 mm on the top) and a symbol of that
// number with pins at (1, 0) and (-1, 0) mm, and its component.
std::string SmdStack() { return "(THRU 2 N \"S\"\n (DirectHit Off)\n (L 1 Rect 1181 709 0 0))\n (L 2 UNDEF))\n)\n"; }
std::string Symbol(int number, const std::string& name = "R0805_1", const std::string& pins = "") {
  const std::string body = pins.empty() ? " (P 1 x \"1\" 2363 0 2)\n (P 2 x \"2\" -2363 0 2)\n" : pins;
  return "(SYM " + std::to_string(number) + " N \"" + name + "\" Uid 0 0 1 2 3\n" + body + ")\n";
}
std::string Comp(int symbol, const std::string& designator, const std::string& words) {
  return "(COMP 1 N \"" + designator + "\" Sym " + std::to_string(symbol) + " " + words + "))\n";
}

TEST_F(OrcadMinReaderTest, ObstaclesGiveOutlineAndSymbolOutlines) {
  struct Case {
    const char* name;
    const char* text;
    size_t keepout, overlay, corners;
  } cases[] = {
      {"outline on one line", "(Obs 1 N 0 L 0 0 0 1000 0 1000 1000))\n", 2, 0, 2},
      {"outline over three lines", "(Obs 1 N 0 L 0\n 0 0 1000 0\n 1000 1000))\n", 2, 0, 2},
      {"symbol outline", "(Obs 7 N 7 Comp 3 L 5 0 0 1000 0 1000 1000))\n", 0, 2, 0},
      {"outline that is its own symbol's", "(Obs 1 N 1 L 0 0 0 1000 0 1000 1000))\n", 2, 2, 2},
      {"other obstacle", "(Obs 4 N 9 0 0 1000 0 1000 1000))\n", 0, 0, 0},
      // Only the first N counts; R stands alone, so its value starts the points.
      {"second N and R", "(Obs 7 N 7 N 8 R 0 0 1000 0))\n", 0, 1, 0},
      {"no point list", "(Obs 1 N 0 L 0 W))\n", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read(c.text);
    EXPECT_EQ(Tracks("KEEPOUT").size(), c.keepout);
    EXPECT_EQ(Tracks("TOPOVERLAY").size(), c.overlay);
    EXPECT_EQ(CornerList.size(), c.corners);
  }

  Read("(Obs 1 N 0 L 0\n 0 0 1000 0\n 1000 1000 0 0))\n");
  const std::vector<const T_Track*> outline = Tracks("KEEPOUT");
  ASSERT_EQ(outline.size(), 3u);
  EXPECT_FLOAT_EQ(outline[0]->X2, 1000 / 2363.0f);
  EXPECT_FLOAT_EQ(outline[1]->Y2, 1000 / 2363.0f);
  EXPECT_EQ(outline[0]->SymbolNumber, -1);
  EXPECT_FLOAT_EQ(CornerList.front().X, 1000 / 2363.0f);
  EXPECT_TRUE(Logged("KEEPOUT LAYER:  0.00  0.00  0.42  0.00)"));
  EXPECT_TRUE(Logged("File has: 3 lines of code"));

  Read("(Obs 7 N 7 Comp 3 L 5 0 0 1000 0 1000 1000))\n");
  for (const T_Track* t : Tracks("TOPOVERLAY")) {
    EXPECT_EQ(t->ComponentIndex, 7);
    EXPECT_EQ(t->SymbolNumber, 7);
    EXPECT_EQ(t->LibraryRef, "3");
  }
  EXPECT_TRUE(Logged("TOPOVERLAY:  0.42  0.00  0.42  0.42)"));
}

TEST_F(OrcadMinReaderTest, BoardSizeIsTheOutlinesExtent) {
  // (50, 20) to (150, 100) mm.
  Read("(Obs 1 N 0 L 0 118150 47260 354450 47260 354450 236300 118150 236300 118150 47260))\n");
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
  EXPECT_EQ(CornerList.size(), 4u);

  Read("");
  EXPECT_EQ(Form1->Edit30->Text(), "  0.00");
  EXPECT_EQ(Form1->Edit37->Text(), "  0.00");
  EXPECT_TRUE(Logged("File has: 0 lines of code"));
}

// The outline's lower-left corner becomes 0,0, and every position moves
// with it: parts, their references, pads and outlines, the board outline.
TEST_F(OrcadMinReaderTest, TheBoardMovesToItsOutlinesLowerLeftCorner) {
  // (-50, -40) to (50, 40) mm, and R1 at (-30, -20) mm with an outline
  // from (-2, -1) to (2, -1) mm around its centre.
  const std::string outline = "(Obs 1 N 0 L 0 -118150 -94520 118150 -94520 118150 94520 -118150 94520))\n";
  const std::string part = SmdStack() + "(Obs 3 N 3 -4726 -2363 4726 -2363))\n" + Symbol(3) + Comp(3, "R1", "-70890 -47260");
  Read(outline + part);
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
  const T_Component& r1 = Component("R1");
  EXPECT_NEAR(r1.MidX, 20, 1e-4);
  EXPECT_NEAR(r1.MidY, 20, 1e-4);
  EXPECT_NEAR(r1.RefX, 20, 1e-4);
  EXPECT_NEAR(r1.PadY, 20, 1e-4);
  EXPECT_NEAR(Pad(3, 1).X, 21, 1e-4);
  EXPECT_NEAR(Pad(3, 2).X, 19, 1e-4);
  EXPECT_NEAR(Pad(3, 2).Y, 20, 1e-4);
  const std::vector<const T_Track*> overlay = Tracks("TOPOVERLAY");
  ASSERT_EQ(overlay.size(), 1u);
  EXPECT_NEAR(overlay[0]->X1, 18, 1e-4);
  EXPECT_NEAR(overlay[0]->Y2, 19, 1e-4);
  const std::vector<const T_Track*> keepout = Tracks("KEEPOUT");
  ASSERT_EQ(keepout.size(), 3u);
  EXPECT_NEAR(keepout[0]->X1, 0, 1e-4);
  EXPECT_NEAR(keepout[0]->X2, 100, 1e-4);
  EXPECT_NEAR(keepout[1]->Y2, 80, 1e-4);
  const auto [low_x, high_x] = std::minmax_element(CornerList.begin(), CornerList.end(),
                                                   [](const T_Corner& a, const T_Corner& b) { return a.X < b.X; });
  EXPECT_NEAR(low_x->X, 0, 1e-4);
  EXPECT_NEAR(high_x->X, 100, 1e-4);

  // Without an outline the file's own frame stays.
  Read(part);
  EXPECT_NEAR(Component("R1").MidX, -30, 1e-4);
  EXPECT_NEAR(Component("R1").MidY, -20, 1e-4);
  EXPECT_NEAR(Pad(3, 1).X, -29, 1e-4);
}

TEST_F(OrcadMinReaderTest, NetsAreReadToTheirEndAndDropped) {
  // The net's lines never reach the keyword test: its "(Obs" line is no obstacle.
  Read("(Net 1 N \"GND\"\n(Obs 1 N 0 0 0 1000 0\n 1000 1000\n ))\n(Weight 3)\n(Obs 1 N 0 0 0 5 5 0 0))\n");
  EXPECT_EQ(TrackList.size(), 2u);
  EXPECT_FLOAT_EQ(TrackList.front().X2, 5 / 2363.0f);
}

TEST_F(OrcadMinReaderTest, PadStacks) {
  struct Case {
    const char* name;
    const char* stack;
    const char* radstack_line;
    const char* layer;
    bool through_hole;
  } cases[] = {
      {"round on both sides",
       "(THRU 5 N \"T60\" Uid 1234\n (DirectHit Off) (BlockHolder Off) (TestPt Off) (LgThermal Off) NonPlated Off\n"
       " (L 1 Round 1860))\n (L 2 Round 1860))\n (L 3 UNDEF))\n",
       "Radstack 1.574 1.574 T60, MUL, ROUND", "MUL", true},
      {"rectangle on the top", "(THRU 5 N \"S\"\n (DirectHit Off)\n (L 1 Rect 1181 709 0 0))\n (L 2 UNDEF))\n",
       "Radstack 0.500 0.300 S, TOP, RECTANGLE", "TOP", false},
      {"oblong and square", "(THRU 5 N \"Q\"\n\n (L 1 Oblong 500 500 0 0))\n (L 2 Square 500))\n (L 3 UNDEF))\n",
       "Radstack 0.212 0.212 Q, MUL, RECTANGLE", "MUL", true},
      // Nothing of the stack read before: size 0 and a round shape.
      {"undefined on the top at once", "(THRU 5 N \"B\"\n (DirectHit Off)\n (L 1 UNDEF)\n",
       "Radstack 0.000 0.000 B, BOTTOM, ROUND", "BOTTOM", false},
      {"undefined on both sides", "(THRU 5 N \"U\"\n\n (L 1 UNDEF L 2 UNDEF)\n",
       "Radstack 0.000 0.000 U, MUL, ROUND", "MUL", true},
  };
  const std::string before = "(THRU 9 N \"BIG\"\n\n (L 1 Rect 9000 9000 0 0))\n (L 2 UNDEF))\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read(before + c.stack + ")\n(SYM 1 N \"X\"\n (P 1 x \"1\" 0 0 5)\n)\n");
    EXPECT_TRUE(Logged(c.radstack_line));
    EXPECT_EQ(LoggedStartingWith("Error in $PADSTACKS"), 0u);
    ASSERT_EQ(PadList.size(), 1u);
    EXPECT_EQ(PadList.front().Layer, c.layer);
    EXPECT_EQ(PadList.front().is_throughhole, c.through_hole);
  }
  Read(cases[0].stack);
  EXPECT_TRUE(Logged("THRU  T60 Off "));
}

TEST_F(OrcadMinReaderTest, PadStackErrorsAreLoggedOncePerLineAndTheStackKept) {
  Read("(THRU 5 N \"E\" Bogus Other\n\n (L 1 Round 100 7))\n (L 2 Round 100))\n (L 3 UNDEF))\n");
  EXPECT_EQ(LoggedStartingWith("Error in $PADSTACKS Line 2 Unexpected input (THRU 5 N \"E\" Bogus Other"), 1u);
  // The extra value before the brackets ends the record at that line.
  EXPECT_TRUE(Logged("Error in $PADSTACKS Line 3 Unexpected input  (L 1 Round 100 7))"));
  EXPECT_TRUE(Logged("Radstack 0.085 0.085 E, MUL, ROUND"));
}

// A layer line whose value carries the closing brackets lets the record go
// on; the next stack's header is still read as a stack.
TEST_F(OrcadMinReaderTest, AStackThatNeverClosesLeavesTheNextStack) {
  Read("(THRU 5 N \"A\"\n\n (L 1 Round 100)))\n(THRU 6 N \"B\"\n\n (L 1 Round 200))\n (L 2 UNDEF))\n");
  EXPECT_EQ(LoggedStartingWith("Radstack"), 2u);
  EXPECT_TRUE(Logged("Radstack 0.169 0.169 B, TOP, ROUND"));
}

TEST_F(OrcadMinReaderTest, Rotations) {
  struct Case {
    const char* r;
    float degrees;
  } cases[] = {{"5400", 90}, {"-5400", 270}, {"5430", 90.5f}, {"59", 59 / 60.0f}, {"21600", 0}, {"-90", 358.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Read(Comp(1, "U1", std::string("R ") + c.r + " 0 0"));
    EXPECT_NEAR(Component("U1").Rotation, c.degrees, 1e-4);
  }
}

TEST_F(OrcadMinReaderTest, PatternFromTheSymbolName) {
  struct Case {
    const char* symbol;
    const char* stored;  // the symbol's name without brackets
    const char* pattern;
  } cases[] = {{"(QFP44)_1", "QFP44_1", "QFP44"},
               {"SO_8_N", "SO_8_N", "SO_8"},
               {"(DIP8)", "DIP8", "DIP8"},
               {"SOT23", "SOT23", "SOT23"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    Read(SmdStack() + Symbol(3, c.symbol) + Comp(3, "U1", "1000 1000"));
    EXPECT_EQ(Component("U1").Pattern, c.pattern);
    EXPECT_TRUE(Logged(std::string("SYMDEF: ") + c.stored + "  U1"));
  }
}

TEST_F(OrcadMinReaderTest, SymbolsAreCentredOnTheirPins) {
  Read(SmdStack() + Symbol(3, "OFF", " (P 1 x \"1\" -2363 0 2) (P 2 x \"2\" 7089 0 2)\n"));
  EXPECT_TRUE(Logged("P 1 1 -1.00  0.00 Padstack:2 "));
  EXPECT_TRUE(Logged("SYM 3 \"OFF\"  1.00  0.00 Padstack:2 "));
  EXPECT_TRUE(Logged("Error in SYM 3 \"OFF\" MidX not centred"));
  EXPECT_FALSE(Logged("Error in SYM 3 \"OFF\" MidY not centred"));
  EXPECT_FLOAT_EQ(Pad(3, 1).X, -2);
  EXPECT_FLOAT_EQ(Pad(3, 2).X, 2);

  Read(SmdStack() + Symbol(3, "LEFT", " (P 1 x \"1\" -7089 0 2)\n (P 2 x \"2\" 2363 0 2)\n"));
  EXPECT_EQ(LoggedStartingWith("Error in SYM"), 0u);
}

TEST_F(OrcadMinReaderTest, SymbolHeaderAndBody) {
  // Derived names the header line only; a body line's Derived hides the
  // rest of it; glued brackets go with their words.
  Read(SmdStack() + "(SYM 4 N \"R0805_4\") Derived \"R0805\" Uid 2363 0 1 2 3 P 9 ) \n"
                    " (P 1 x \"1\" 2363 0 2) (ExitRule 4) (P 2 x \"(A)\" -2363 0 2))\n"
                    " (Derived x (P 3 x \"3\" 0 0 2)\n"
                    ")\n\n(SYM 5 N \"TWO\"\n (P 1 x \"1\" 0 0 2)\n)\n");
  EXPECT_TRUE(Logged("SYM 4 \"\"R0805\"\"  1.00  0.00   "));
  EXPECT_EQ(Pad(4, 2).Name, "A");
  EXPECT_EQ(Pad(4, 1).Pattern, "R0805_4");
  EXPECT_EQ(PadList.size(), 3u);
  // The blank line between two symbols costs the second nothing.
  EXPECT_EQ(Pad(5, 1).Pattern, "TWO");
}

// A symbol's name is the N of its own header: one without N has none,
// whatever the symbol or package read before it was named.
TEST_F(OrcadMinReaderTest, SymbolWithoutANameTakesNoneFromBefore) {
  const std::string nameless = "(SYM 4 Uid 0 0 1 2 3\n (P 1 x \"1\" 0 0 2)\n)\n";
  struct Case {
    const char* before;
    std::string text;
  } cases[] = {{"a symbol", Symbol(3, "NAMED_3")}, {"a package", "(Package 1 a \"SO8\" b 4 c)\n)\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Read(SmdStack() + c.text + nameless);
    EXPECT_EQ(Pad(4, 1).Pattern, "");
    EXPECT_TRUE(Logged("SYM 4 \"\"  0.00  0.00 Padstack:2 "));
  }
}

// A symbol's name is shared once for all its pins: a long one shared again
// for every pin cost a hash over it per pin.
TEST_F(OrcadMinReaderTest, SymbolNameIsSharedOnceForAllItsPins) {
  const std::string name(100'000, 'N');
  std::string pins;
  for (int p = 1; p <= 50; ++p) pins += " (P " + std::to_string(p) + " x \"1\" 0 0 2)\n";
  const size_t before = SharedText::BytesLookedUp();
  Read(SmdStack() + Symbol(3, name, pins));
  EXPECT_LT(SharedText::BytesLookedUp() - before, 2 * name.size());
  EXPECT_EQ(Pad(3, 50).Pattern, name);
}

TEST_F(OrcadMinReaderTest, ComponentRecords) {
  Read("(COMP 3 N \"C1\" N \"C2\" Uid 77 Enabled 1 Fixed Locked NonElectric NotMirrored ~FV VIA Sym 6\n"
       "  Value \"10 uF\" Package \"CAP 0805\" R 5400 4726 -2363 99))\n"
       "(COMP 4 N \"C3\" Sym 7 Value 1n))\n");
  const T_Component& c1 = Component("C1");
  EXPECT_EQ(c1.Comment, "10 uF");
  EXPECT_EQ(c1.SymbolNumber, 6);
  EXPECT_FLOAT_EQ(c1.MidX, 2);
  EXPECT_FLOAT_EQ(c1.MidY, -1);
  EXPECT_FLOAT_EQ(c1.Rotation, 90);
  EXPECT_FALSE(c1.Mirrored);
  EXPECT_TRUE(c1.is_top);
  EXPECT_EQ(c1.Layer, "TOP");
  EXPECT_TRUE(Logged("COMP 3 \"C1\"  2.00 -1.00 \"10 uF\" Sym:6, Package:\"CAP 0805\""));
  EXPECT_NE(Trace().find("COMP 3 \"C1\"  2.00 -1.00 \"10 uF\" Sym:6, Package:\"CAP 0805\"\r\n"), std::string::npos);

  // No position: it is not placed (before, it stood at 0, 0), and it takes
  // no package of the record before.
  EXPECT_EQ(ComponentList.size(), 1u);
  EXPECT_TRUE(Logged("COMP 4 \"C3\"  0.00  0.00 \"1n\" Sym:7, Package:"));
  EXPECT_TRUE(Logged("Error in COMP Line 3 C3 has no position; it is not placed"));
}

// A quoted value holding "))" ends the record early: the position on the
// line after it is never read, and the part is not placed at 0, 0.
TEST_F(OrcadMinReaderTest, RecordEndedEarlyByAValueIsNotPlaced) {
  Read("(COMP 1 N \"A2\" Sym 3 Value \"x))\"\n 2363 2363))\n(COMP 2 N \"A3\" Sym 3 2363 0))\n");
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "A3");
  EXPECT_EQ(LoggedStartingWith("Error in COMP Line 1 A2 has no position; it is not placed"), 1u);
}

TEST_F(OrcadMinReaderTest, ComponentErrorsGoToTheTrace) {
  Read("(COMP 1 N \"R1\" 0 0))\n(COMPX 2))\n");
  EXPECT_EQ(ComponentList.size(), 1u);
  EXPECT_NE(Trace().find("Error in COMP Line 2 Unexpected input  COMPX 2  \r\n"), std::string::npos);
}

TEST_F(OrcadMinReaderTest, PartsAreTurnedAndMirroredAroundTheirCentre) {
  struct Case {
    const char* words;
    float pin1_dx, pin1_dy;  // offset of pin 1, at (1, 0) mm in the symbol
    float size_x, size_y;
  } cases[] = {
      {"R 0", 1, 0, 0.5f, 0.3f},
      {"R 5400", 0, 1, 0.3f, 0.5f},
      {"R 10800", -1, 0, 0.5f, 0.3f},
      {"R 16200", 0, -1, 0.3f, 0.5f},
      {"R 0 Mirrored", -1, 0, 0.5f, 0.3f},
      {"R 5400 Mirrored", 0, -1, 0.3f, 0.5f},
      {"R 2700", std::sqrt(0.5f), std::sqrt(0.5f), 0.5f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Read(SmdStack() + Symbol(3) + "(Obs 3 N 3 4726 0 7089 0))\n" + Comp(3, "R1", std::string(c.words) + " 23630 47260"));
    const T_Component& r1 = Component("R1");
    EXPECT_FLOAT_EQ(r1.MidX, 10);
    EXPECT_FLOAT_EQ(r1.MidY, 20);
    const T_Pad& pin1 = Pad(3, 1);
    EXPECT_NEAR(pin1.X - r1.MidX, c.pin1_dx, 1e-5);
    EXPECT_NEAR(pin1.Y - r1.MidY, c.pin1_dy, 1e-5);
    EXPECT_NEAR(pin1.SizeX, c.size_x, 1e-3);
    EXPECT_NEAR(pin1.SizeY, c.size_y, 1e-3);
    EXPECT_FLOAT_EQ(pin1.Rotation, r1.Rotation);
    // The outline from (2, 0) to (3, 0) turns with the pads.
    const T_Track& outline = *Tracks(r1.Mirrored ? "BOTTOMOVERLAY" : "TOPOVERLAY").at(0);
    EXPECT_NEAR(outline.X1 - r1.MidX, 2 * c.pin1_dx, 1e-4);
    EXPECT_NEAR(outline.Y1 - r1.MidY, 2 * c.pin1_dy, 1e-4);
  }
}

// The symbol's centre offset turns and mirrors as its pads do, so the part's
// centre stays the centre of its placed pads.
TEST_F(OrcadMinReaderTest, OffCentreSymbolsMoveThePartsCentreWithTheTurn) {
  const std::string pins = " (P 1 x \"1\" 0 0 2)\n (P 2 x \"2\" 4726 0 2)\n";
  Read(SmdStack() + Symbol(3, "OFF", pins) + Comp(3, "R1", "R 5400 Mirrored 23630 47260"));
  const T_Component& r1 = Component("R1");
  EXPECT_FLOAT_EQ(r1.RefX, 10);
  EXPECT_FLOAT_EQ(r1.RefY, 20);
  EXPECT_NEAR(r1.MidX, 10, 1e-5);
  EXPECT_NEAR(r1.MidY, 19, 1e-5);
  EXPECT_NEAR((Pad(3, 1).Y + Pad(3, 2).Y) / 2, r1.MidY, 1e-5);
}

TEST_F(OrcadMinReaderTest, Sides) {
  const std::string library = SmdStack() + "(THRU 1 N \"T\"\n\n (L 1 Round 900))\n (L 2 Round 900))\n (L 3 UNDEF))\n)\n" +
                              Symbol(3) + Symbol(4, "TH_1", " (P 1 x \"1\" 0 0 1)\n") + Symbol(5, "NOPADS", "\n");
  Read(library + Comp(3, "R1", "0 0") + Comp(4, "J1", "Mirrored 0 0") + Comp(3, "R2", "Mirrored 0 0") +
       Comp(5, "X1", "Mirrored 0 0"));
  struct Case {
    const char* designator;
    bool is_top, through_hole;
    const char* layer;
  } cases[] = {{"R1", true, false, "TOP"}, {"J1", false, true, "MUL"}, {"X1", false, false, "BOTTOM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designator);
    EXPECT_EQ(Component(c.designator).is_top, c.is_top);
    EXPECT_EQ(Component(c.designator).is_throughhole, c.through_hole);
    EXPECT_EQ(Component(c.designator).Layer, c.layer);
  }
  // R2 shares R1's symbol: its pads are moved again and flipped to the bottom.
  EXPECT_EQ(Component("R2").Layer, "BOTTOM");
  EXPECT_FALSE(Component("R2").is_top);
}

TEST_F(OrcadMinReaderTest, ViasAndBoardFeaturesAreDropped) {
  Read("(THRU 3 N \"VIA20\"\n\n (L 1 Round 100))\n (L 2 Round 100))\n (L 3 UNDEF))\n" + SmdStack() +
       Symbol(3, "FV1") + Symbol(4, "TESTPCB") + Symbol(5, "MTHOLE") + Symbol(6, "FIDUCIAL") +
       Symbol(7, "R_7", " (P 1 x \"1\" 0 0 3)\n (P 2 x \"2\" 0 0 8)\n") + Comp(6, "F1", "0 0") +
       Comp(7, "V1", "Value \"VIA12\" 0 0") + Comp(7, "R7", "0 0"));
  EXPECT_TRUE(Logged("No of pads erased: 6"));
  EXPECT_TRUE(Logged("padstack VIA erased"));
  EXPECT_TRUE(Logged("No of padstacks erased: 1"));
  // The pins on the via stack and on no stack at all go too.
  EXPECT_TRUE(Logged("No of pads in list: 2"));
  EXPECT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(PadList.size(), 2u);
  for (const T_Pad& pad : PadList) EXPECT_EQ(pad.SymbolNumber, 6);
}

TEST_F(OrcadMinReaderTest, FrameSectionsAndTrace) {
  Read("(MIN\n(Version 1)\n(LAYER 1 N \"TOP\"\nObs 1 N 0 0 0 5 5))\n)\nObs 1 N 0 0 0 9 9))\n"
       "(Package 1 a \"SO8\" b 4 c)\n   (P 1 x \"1\" 2 3 d e)\n(Package 2 a \"VIA1\" b 4 c)\n)\n"
       "(COMP 1 N \"R1\"\n 0 0))\n");
  // The layer section's lines are passed over, and so is every line after
  // ")" until the next keyword.
  EXPECT_TRUE(TrackList.empty());
  EXPECT_TRUE(Logged("Package 1 a SO8 b 4"));
  EXPECT_EQ(LoggedStartingWith("Package 2"), 0u);
  EXPECT_EQ(ComponentList.size(), 1u);
  const std::string trace = Trace();
  EXPECT_NE(trace.find("(LAYER 1 N \"TOP\"\r\n"), std::string::npos);
  EXPECT_NE(trace.find("(Package 1 a \"SO8\" b 4 c)\r\nPackage 1 a SO8 b 4\r\nP 1 x 1 2 3 d e \r\n"), std::string::npos);
  EXPECT_NE(trace.find(")\r\n"), std::string::npos);
}

// A record cut off by the end of the file fails the read, as does a file
// framed by "(MIN" that ends before its closing ")".
TEST_F(OrcadMinReaderTest, FilesCutOffFailTheRead) {
  const std::string framed = "(MIN\n(Version 10)\n(COMP 1 N \"R1\" 0 0))\n";
  struct Case {
    const char* name;
    std::string text;
    const char* record_line;  // the line naming the record cut, if one is
    int last_line;
  } cases[] = {
      {"COMP", "(COMP 1 N \"R1\" Sym 3\n 1000 1000", "the file ends inside the COMP record of line 1", 2},
      {"SYM", "(SYM 3 N \"R_1\"\n (P 1 x \"1\" 0 0 2)", "the file ends inside the SYM record of line 1", 2},
      {"padstack", SmdStack().substr(0, 40), "the file ends inside the padstack record of line 1", 3},
      {"padstack header", "(THRU 2 N \"S\"", "the file ends inside the padstack record of line 1", 1},
      {"obstacle", "\n(Obs 1 N 0 0 0 1000 0", "the file ends inside the obstacle record of line 2", 2},
      {"net", "(Net 1\n(C 2", "the file ends inside the net record of line 1", 2},
      {"framed, between records", framed, nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read(c.text);
    EXPECT_TRUE(ReadFailed());
    EXPECT_EQ(LoggedStartingWith("the file ends inside"), c.record_line ? 1u : 0u);
    if (c.record_line) {
      EXPECT_TRUE(Logged(c.record_line));
    }
    EXPECT_EQ(LoggedStartingWith("the file ends early at line "), 1u);
    EXPECT_TRUE(Logged("the file ends early at line " + std::to_string(c.last_line)));
  }
  // Whole files: blank lines at the end of a section are no record, and
  // a framed file ends with its ")".
  for (const std::string& whole : {std::string("(COMP 1 N \"R1\" 0 0))\n\n\n"), framed + ")\n"}) {
    Read(whole);
    EXPECT_FALSE(ReadFailed()) << whole;
    EXPECT_EQ(ComponentList.size(), 1u);
  }
}

TEST_F(OrcadMinReaderTest, MegabyteLinesAreReadWhole) {
  std::string outline = "(Obs 1 N 0";
  const int points = 150'000;
  for (int i = 0; i < points; ++i) outline += " " + std::to_string(i % 2363) + " " + std::to_string(i / 2363);
  outline += "))\n";
  ASSERT_GT(outline.size(), 1'000'000u);
  const std::string value(1'000'000, 'x');
  Read(outline + "(COMP 1 N \"R1\" Value \"" + value + "\" 2363 4726))\n");
  EXPECT_EQ(CornerList.size(), static_cast<size_t>(points - 1));
  EXPECT_EQ(Component("R1").Comment, value);
  EXPECT_FLOAT_EQ(Component("R1").MidY, 2);
  EXPECT_EQ(LoggedStartingWith("Warning"), 0u);
}

// Thousands of parts on one symbol would move its pads millions of times;
// past a limit far above real boards the rest are left unplaced, once said.
TEST_F(OrcadMinReaderTest, PartsSharingOneSymbolHaveALimit) {
  std::string pins;
  for (int p = 1; p <= 1000; ++p) pins += " (P " + std::to_string(p) + " x \"1\" 0 0 2)\n";
  std::string board = SmdStack() + Symbol(3, "BIG_1", pins);
  for (int i = 0; i < 2100; ++i) board += Comp(3, "U" + std::to_string(i), "0 0");
  Read(board);
  EXPECT_EQ(ComponentList.size(), 2100u);
  EXPECT_EQ(LoggedStartingWith("Warning: more than 2000000 pads and outline items to place; "), 1u);
  EXPECT_TRUE(Logged("Warning: more than 2000000 pads and outline items to place; U1996 and the parts after it keep "
                     "their place without them"));
}

// A part matches every symbol of its number, and the line for each match
// shows the part's designator and value: a long one shown for thousands of
// symbols counts one item per 32 bytes for each line against the budget.
// Each match costs 100,000 here, so twenty fit.
TEST_F(OrcadMinReaderTest, LongTextsShownForEverySymbolOfAPartCountAgainstTheBudget) {
  const std::string text(32 * 99'999, 'L');
  std::string symbols;
  for (int i = 0; i < 25; ++i) symbols += Symbol(1, "X", " ");
  struct Case {
    const char* description;
    std::string designator, value;
  };
  const Case cases[] = {{"a designator", text, "10K"}, {"a value", "R1", text}};
  // Twenty lines of 3 MB: more than the window's log keeps, all counted.
  Form1->Memo1->Lines.SetByteBound(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Read(symbols + "(COMP 1 N \"" + c.designator + "\" Value \"" + c.value + "\" Sym 1 0 0))\n");
    EXPECT_EQ(LoggedStartingWith("SYMDEF:"), 20u);
    EXPECT_TRUE(Logged("Warning: more than 2000000 pads and outline items to place; " + c.designator +
                       " and the parts after it keep their place without them"));
  }
}

// Symbols of one number each move all its pins: the symbol refused is
// named by its number and name.
TEST_F(OrcadMinReaderTest, SymbolPastTheBudgetIsNamedByItsLine) {
  std::string pins;
  for (int p = 1; p <= 1000; ++p) pins += " (P " + std::to_string(p) + " x \"1\" 0 0 2)\n";
  std::string board = Symbol(1, "BIG_1", pins);
  for (int i = 1; i < 2000; ++i) board += Symbol(1, "BIG_1", " ");
  Read(board + Symbol(1, "LAST_1", " "));
  EXPECT_TRUE(Logged("Warning: more than 2000000 pads and outline items to place; symbol 1 \"LAST_1\" and the parts "
                     "after it keep their place without them"));
}

TEST_F(OrcadMinReaderTest, EveryReadStartsAfresh) {
  Read(SmdStack() + Symbol(3) + Comp(3, "R1", "0 0"));
  Read(Symbol(3) + Comp(3, "R1", "0 0"));
  // Without a stack in this file the pads have none to match.
  EXPECT_TRUE(PadList.empty());
  EXPECT_TRUE(Logged("No of pads in list: 0"));
}

}  // namespace
