// The KiCad legacy board reader on small boards written by hand, one
// behaviour each. Positions in the lists are after the reader's move: X
// from the outline's left edge, Y up from its lowest point (without an
// outline only Y is negated).
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

// Drives the KiCad legacy reader on small hand-written boards and checks the lists and log it
// fills. Read points ComboBox5 at a scratch path and then hands the text to ReadKicadBRD, so
// anything the reader writes beside its input lands in the scratch directory. Board, Module, Pad
// and DrawSegment build the text from the outside in: Board wraps modules and segments, and Module
// wraps pads and drawings. The helpers keep most fields fixed, so each test changes only the one
// it is about. Logged and LoggedContaining read the shared log, and Trace reads the trace file.
class KicadLegacyTest : public BoardTest {
 protected:
  // Setting ComboBox5 first matters because the reader takes its input name from there, and Trace
  // expects a file with the same base name.
  void Read(const std::string& text) {
    Form1->ComboBox5->SetText(ScratchFile("board.brd"));
    ReadKicadBRD(text);
  }
  // Reads the ".TST" file beside the scratch board; only the zone and track tests look at it.
  std::string Trace() { return ReadFile(ScratchFile("board.TST")); }
  // Matches one whole log line exactly, so trailing blanks in the expected text count.
  bool Logged(const std::string& line) const {
    std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Matches any substring; the tests use it for words such as "Unexpected" that must appear
  // nowhere.
  bool LoggedContaining(const std::string& part) const {
    for (const std::string& line : LogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

// A board in 0.0001 inch, or in mm after "Units mm".
std::string Board(const std::string& body, bool mm = false) {
  // Board() is in 0.0001 inch unless mm is set, which adds a $GENERAL section with "Units mm".
  std::string head = "PCBNEW-BOARD Version 1 date Sat 10 Sep 2011\n\n";
  if (mm) head += "$GENERAL\nUnits mm\n$EndGENERAL\n";
  return head + body + "$EndBOARD\n";
}

// Position is "X Y orientation layer". In these tests layer 15 gives a top part and 0 a bottom
// part. T0 carries the reference and T1 the value, which stays quoted unless the caller passes it
// bare.
std::string Module(const std::string& position, const std::string& inside, const std::string& ref = "R1",
                   const std::string& value = "\"10 uF\"") {
  return "$MODULE R_0805\nPo " + position + " 4E6BDBAB 4E6BEAEC ~~\nLi R_0805\nSc 4E6BEAEC\n" +
         "T0 0 0 600 600 0 120 N V 21 N \"" + ref + "\"\nT1 0 0 600 600 0 120 N V 21 N " + value + "\n" + inside +
         "$EndMODULE R_0805\n";
}

std::string Pad(const std::string& orientation, const std::string& attribute = "SMD N 00888000") {
  return "$PAD\nSh \"1\" R 600 500 0 0 " + orientation + "\nDr 0 0 0\nAt " + attribute +
         "\nNe 0 \"\"\nPo -750 0\n.ZoneConnection 1\n.SolderPaste 0\n$EndPAD\n";
}

// Po holds shape, start and end (or centre and point on the circle) and width; De holds the layer
// first, then the sweep in tenths of a degree.
std::string DrawSegment(const std::string& position, const std::string& description) {
  return "$DRAWSEGMENT\nPo " + position + "\nDe " + description + "\n$EndDRAWSEGMENT\n";
}

TEST_F(KicadLegacyTest, PadSizeAndPlaceInDecimils) {
  struct Case {
    const char* orientation;
    float size_x, size_y, rotation;
  } cases[] = {{"0", 1.524f, 1.27f, 0}, {"900", 1.27f, 1.524f, 90}, {"1800", 1.524f, 1.27f, 180},
               {"2700", 1.27f, 1.524f, 270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    Read(Board(Module("0 0 0 15", Pad(c.orientation))));
    ASSERT_EQ(PadList.size(), 1u);
    const T_Pad& pad = PadList.front();
    EXPECT_EQ(pad.Name, "1");
    EXPECT_EQ(pad.Shape, "RECTANGLE");
    EXPECT_EQ(pad.Layer, "TOP");
    EXPECT_FALSE(pad.is_throughhole);
    // -750 times 0.00254 mm gives -1.905; the module sits at 0, 0 with no outline, so only Y could
    // change sign and it is 0.
    EXPECT_NEAR(pad.X, -1.905f, 1e-5);
    EXPECT_NEAR(pad.Y, 0, 1e-5);
    EXPECT_NEAR(pad.SizeX, c.size_x, 1e-5);
    EXPECT_NEAR(pad.SizeY, c.size_y, 1e-5);
    EXPECT_FLOAT_EQ(pad.Rotation, c.rotation);
    ASSERT_EQ(ComponentList.size(), 1u);
    const T_Component& part = ComponentList.front();
    EXPECT_NEAR(part.PadX, -1.905f, 1e-5);
    EXPECT_NEAR(part.PadSizeX, c.size_x, 1e-5);
    EXPECT_NEAR(part.PadSizeY, c.size_y, 1e-5);
  }
  EXPECT_FALSE(LoggedContaining("Unexpected"));
}

TEST_F(KicadLegacyTest, ModuleTextsOrientationSideAndHoles) {
  // C1 sits at 10000, 20000 on layer 0 with orientation 2255, which means 225.5 degrees. Its pad
  // is a plated "STD" pad and it has a silkscreen arc on layer 21.
  Read(Board(Module("10000 20000 2255 0", Pad("0", "STD N 00E0FFFF") + "DA 0 0 100 0 900 50 21\n", "C1") +
             Module("0 0 900 15", Pad("0"), "R2", "\"4k7\"")));
  ASSERT_EQ(ComponentList.size(), 2u);
  const T_Component& c1 = ComponentList.front();
  EXPECT_EQ(c1.Designator, "C1");
  EXPECT_EQ(c1.Comment, "10 uF");  // the quoted text whole
  EXPECT_EQ(c1.Pattern, "R_0805");
  EXPECT_FLOAT_EQ(c1.Rotation, 225.5f);
  // Its side is its layer (0), whatever its silkscreen arc says.
  EXPECT_FALSE(c1.is_top);
  EXPECT_TRUE(c1.is_throughhole);
  // 10000 and 20000 in 0.0001 inch are 25.4 and 50.8 mm; without an outline Y is only negated,
  // giving -50.8.
  EXPECT_NEAR(c1.MidX, 25.4f, 1e-4);
  EXPECT_NEAR(c1.MidY, -50.8f, 1e-4);
  const T_Component& r2 = ComponentList.back();
  EXPECT_TRUE(r2.is_top);
  EXPECT_FALSE(r2.is_throughhole);  // the flag is the module's own
  EXPECT_EQ(r2.Comment, "4k7");
}

// A module marked "At SMD" with an SMD pad stays surface-mount whatever
// plated holes it has (thermal vias, a connector's pegs); before, any drilled
// pad made it through-hole.
TEST_F(KicadLegacyTest, ModuleMarkedSmdWithSmdPadIsSurfaceMount) {
  // Each case puts the first module's "At" mark and pads in varying order, and a second module P2,
  // with no mark, always follows.
  const std::string smd_pad = Pad("0"), plated_pad = Pad("0", "STD N 00E0FFFF");
  struct Case {
    const char* what;
    std::string inside;
    bool through_hole;
  } cases[] = {
      {"marked, SMD pad and plated peg", "At SMD \n" + smd_pad + plated_pad, false},
      {"marked and virtual, plated peg first", "At SMD VIRTUAL\n" + plated_pad + smd_pad, false},
      {"unmarked, SMD pad and plated leg", smd_pad + plated_pad, true},
      {"marked, plated pads only", "At SMD \n" + plated_pad, true},
      {"marked, SMD pads only", "At SMD \n" + smd_pad, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lists are cleared each round so the two components of one case are the only ones
    // checked.
    ClearBoardLists();
    // The mark must not reach the next module.
    Read(Board(Module("0 0 0 15", c.inside) + Module("0 0 0 15", smd_pad + plated_pad, "P2")));
    ASSERT_EQ(ComponentList.size(), 2u);
    EXPECT_EQ(ComponentList.front().is_throughhole, c.through_hole);
    EXPECT_TRUE(ComponentList.back().is_throughhole);
  }
  EXPECT_FALSE(LoggedContaining("Unexpected"));
}

// A module's texts are its own, whatever the module before it became (a
// target ("MIRE"), a skipped "REF**" module): a module without a value has
// none.
TEST_F(KicadLegacyTest, ModuleWithoutAValueTakesNoneFromTheModuleBefore) {
  // A module with a reference line but no T1 line; its Comment must come out empty.
  const std::string without_value = "$MODULE C_0603\nPo 0 0 0 15 0 0 ~~\nT0 0 0 600 600 0 120 N V 21 N \"C2\"\n"
                                    "$EndMODULE C_0603\n";
  for (const char* before : {"R1", "MIRE", "REF**", "XCXCX"}) {
    SCOPED_TRACE(before);
    ClearBoardLists();
    // With this box checked the "REF**" module is dropped, so the test only asserts the list is
    // not empty and then reads its last entry.
    Form1->CheckBox28->SetChecked(true);  // "REF**" modules are left out
    Read(Board(Module("0 0 0 15", "", before, "\"LEFT\"") + without_value));
    ASSERT_FALSE(ComponentList.empty());
    EXPECT_EQ(ComponentList.back().Designator, "C2");
    EXPECT_EQ(ComponentList.back().Comment, "");
  }
}

// A pad's name is its own: a "$PAD" without an "Sh" line has none. It used
// to take the name of the pad before it.
TEST_F(KicadLegacyTest, PadWithoutAShapeLineTakesNoName) {
  // The second pad has no "Sh" line, so it has no name; PadX still follows pad "1", the first pad
  // read.
  Read(Board(Module("0 0 0 15", Pad("0") + "$PAD\nAt SMD N 00888000\nPo 750 0\n$EndPAD\n")));
  ASSERT_EQ(PadList.size(), 2u);
  EXPECT_EQ(PadList.front().Name, "1");
  EXPECT_EQ(PadList.back().Name, "");
  EXPECT_NEAR(ComponentList.front().PadX, -1.905f, 1e-5);  // pad "1" is still the first pad
}

// Each line puts the reference text in a different form after the same fixed fields.
TEST_F(KicadLegacyTest, ReferenceAndValueInEveryTextForm) {
  struct Case {
    const char* line;
    const char* designator;
  } cases[] = {
      {"T0 0 -10 160 160 2700 40 N V 21 N\"C1\"", "C1"},   // glued to the italic letter
      {"T0 0 -10 160 160 2700 40 N V 21 I \"C2\"", "C2"},  // italic
      {"T0 0 -10 160 160 2700 40 N V 21 \"C3\"", "C3"},    // no italic letter
      {"T0 0 -10 160 160 2700 40 N V 21 N C4", "C4"},      // unquoted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each module has only a Po line and one T0 line, so the designator and the pattern from
    // "$MODULE SM0402" are all there is to check.
    Read(Board(std::string("$MODULE SM0402\nPo 0 0 0 15 0 0 ~~\n") + c.line + "\n$EndMODULE SM0402\n"));
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_EQ(ComponentList.front().Designator, c.designator);
    EXPECT_EQ(ComponentList.front().Pattern, "SM0402");
  }
}

// Layer 28 is the outline: it yields a keepout track and corners. Layer 15 yields a TOPOVERLAY
// track and no corners. Layers 21 and 16 yield nothing here.
TEST_F(KicadLegacyTest, OutlineSegmentsByLayerAndShape) {
  struct Case {
    const char* po;
    const char* de;
    size_t tracks, corners, arcs;
    const char* layer;
    float size_x, size_y;
  } cases[] = {
      {"0 0 0 10000 0 150", "28 0 900 0 0", 1, 2, 0, "KEEPOUT", 25.4f, 0},
      {"0 0 0 10000 0 150", "21 0 900 0 0", 0, 0, 0, "", 0, 0},
      {"0 0 0 10000 0 150", "15 0 900 0 0", 1, 0, 0, "TOPOVERLAY", 0, 0},
      {"0 0 0 10000 0 150", "16 0 900 0 0", 0, 0, 0, "", 0, 0},
      // A circle: the round board's size is its diameter.
      {"3 0 0 10000 0 150", "28 0 900 0 0", 0, 6, 1, "", 50.8f, 50.8f},
      // A half circle from (25.4, 0) around (0, 0), 180 degrees.
      {"2 0 0 10000 0 150", "28 0 1800 0 0", 0, 5, 1, "", 50.8f, 25.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.po) + " / " + c.de);
    Read(Board(DrawSegment(c.po, c.de)));
    EXPECT_EQ(TrackList.size(), c.tracks);
    EXPECT_EQ(CornerList.size(), c.corners);
    EXPECT_EQ(ArcList.size(), c.arcs);
    if (!TrackList.empty()) {
      const T_Track& t = TrackList.front();
      EXPECT_EQ(t.Layer, c.layer);
      EXPECT_NEAR(t.X2 - t.X1, 25.4f, 1e-4);
      EXPECT_NEAR(t.Width, 0.381f, 1e-5);
    }
    EXPECT_NEAR(PanelSettings.BoardSizeX, c.size_x, 1e-3);
    EXPECT_NEAR(PanelSettings.BoardSizeY, c.size_y, 1e-3);
    EXPECT_FALSE(LoggedContaining("Unexpected"));
  }
  // Read again alone so the log line for the single keepout segment can be matched whole, blanks
  // included.
  Read(Board(DrawSegment("0 0 0 10000 0 150", "28 0 900 0 0")));
  EXPECT_TRUE(Logged("Keepout Tracks:   0.00,   0.00,  25.40,   0.00"));
}

TEST_F(KicadLegacyTest, ModuleOutlineTurnsWithTheModule) {
  struct Case {
    const char* orientation;
    float x1, y1, x2, y2;  // file frame (Y down)
  } cases[] = {{"900", 0, -1, 2, -1}, {"1800", -1, 0, -1, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    // In mm the drawing runs from 1, 0 to 1, 2 around the module origin; turned by 900 it runs
    // from 0, -1 to 2, -1 in the file frame, then Y is negated.
    Read(Board(Module(std::string("0 0 ") + c.orientation + " 15", "DS 1 0 1 2 0.15 21\n"), true));
    ASSERT_EQ(TrackList.size(), 1u);
    const T_Track& t = TrackList.front();
    EXPECT_EQ(t.Layer, "TOPOVERLAY");
    EXPECT_TRUE(t.is_top);
    EXPECT_NEAR(t.X1, c.x1, 1e-5);
    EXPECT_NEAR(t.Y1, -c.y1, 1e-5);
    EXPECT_NEAR(t.X2, c.x2, 1e-5);
    EXPECT_NEAR(t.Y2, -c.y2, 1e-5);
  }
}

// An arc from (1, 0) around the module's origin: a negative sweep turns the
// other way, and the arc spans its sweep, not the rest of the circle.
TEST_F(KicadLegacyTest, ModuleArcSpansItsOwnSweep) {
  struct Case {
    const char* sweep;  // tenths of a degree
    float start, end;   // degrees, Y up
  } cases[] = {{"900", -90, 0}, {"-900", 0, 90}, {"-184", 0, 18.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweep);
    // With the point at 1, 0 and a 90 degree sweep the arc runs from -90 to 0 in the Y-up frame; a
    // -184 sweep gives 0 to 18.4.
    Read(Board(Module("0 0 0 15", std::string("DA 0 0 1 0 ") + c.sweep + " 0.15 21\n"), true));
    ASSERT_EQ(ArcList.size(), 1u);
    EXPECT_NEAR(ArcList.front().StartAngle, c.start, 1e-3);
    EXPECT_NEAR(ArcList.front().EndAngle, c.end, 1e-3);
  }
}

TEST_F(KicadLegacyTest, BoardMovesToItsOutline) {
  // The outline spans 0, 0 to 100, 80 mm. The module at 10, 20 keeps X = 10 and gets Y = 80 - 20 =
  // 60, measured up from the lowest edge.
  Read(Board(Module("10 20 0 15", "") + DrawSegment("0 0 0 100 80 0.15", "28 0 0 0 0"), true));
  EXPECT_TRUE(Logged("Units mm "));
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_NEAR(ComponentList.front().MidX, 10, 1e-4);
  EXPECT_NEAR(ComponentList.front().MidY, 60, 1e-4);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 100);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 80);
  // Edit37 shows the board height, 80, formatted to a width of six characters.
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
}

// A notch in the top edge: an arc whose centre lies 0.04 inch above the
// board. Before, the centre counted as an outline corner: the board came
// out 0.04 inch too high and every part that much off its place.
TEST_F(KicadLegacyTest, NotchWithItsCentreOffTheBoardLeavesTheOutline) {
  // The rectangle is 10000 by 5000 (25.4 by 12.7 mm). The arc runs around 5000, -400 from 4000, 0
  // with a sweep of -1364, so its centre lies outside the rectangle.
  const std::string outline = DrawSegment("0 0 0 4000 0 150", "28 0 900 0 0") +
                              DrawSegment("2 5000 -400 4000 0 150", "28 0 -1364 0 0") +
                              DrawSegment("0 6000 0 10000 0 150", "28 0 900 0 0") +
                              DrawSegment("0 10000 0 10000 5000 150", "28 0 900 0 0") +
                              DrawSegment("0 10000 5000 0 5000 150", "28 0 900 0 0") +
                              DrawSegment("0 0 5000 0 0 150", "28 0 900 0 0");
  Read(Board(Module("5000 2000 0 15", "") + outline));
  EXPECT_NEAR(PanelSettings.BoardSizeX, 25.4, 1e-3);
  EXPECT_NEAR(PanelSettings.BoardSizeY, 12.7, 1e-3);
  ASSERT_EQ(ComponentList.size(), 1u);
  // The module at 5000, 2000 sits 5000 from the left edge (12.7 mm) and 5000 - 2000 = 3000 above
  // the bottom (7.62 mm).
  EXPECT_NEAR(ComponentList.front().MidX, 12.7, 1e-3);
  EXPECT_NEAR(ComponentList.front().MidY, 7.62, 1e-3);
  // The arc is kept whole, around its own centre.
  ASSERT_EQ(ArcList.size(), 1u);
  // The radius is the distance from 5000, -400 to 4000, 0: the square root of 1000 squared plus
  // 400 squared, about 1077 units, which is 2.7357 mm.
  EXPECT_NEAR(ArcList.front().Radius, 2.7357, 1e-3);
}

// X = 10000 is 25.4 mm in 0.0001 inch and 10000 as read in mm. "inch" is accepted in either case.
TEST_F(KicadLegacyTest, LengthUnitFromGeneralAndSetup) {
  struct Case {
    const char* section;
    float x;
  } cases[] = {
      {"", 25.4f},
      {"$GENERAL\nUnits mm\n$EndGENERAL\n", 10000},
      {"$SETUP\nInternalUnit 0.000100 inch\n$EndSETUP\n", 25.4f},
      {"$SETUP\nInternalUnit 0.000100 INCH\n$EndSETUP\n", 25.4f},
      {"$SETUP\nInternalUnit mm\n$EndSETUP\n", 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    Read(Board(std::string(c.section) + Module("10000 0 0 15", "")));
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_NEAR(ComponentList.front().MidX, c.x, 1e-3);
  }
}

// A copper zone with four outline corners and two filled-polygon points; the test expects it only
// in the trace, with no tracks and no corners.
TEST_F(KicadLegacyTest, ZoneOutlineContourIsTraced) {
  Read(Board("$CZONE_OUTLINE\nZInfo 4E6BE5C9 0 \"GND\"\nZLayer 0\nZAux 4 E\nZMinThickness 100\n"
             "ZCorner 0 0 0\nZCorner 10000 0 0\nZCorner 10000 10000 0\nZCorner 0 10000 1\n"
             "$POLYSCORNERS\n100 200 0 0\n300 400 1 0\n$endPOLYSCORNERS\n$endCZONE_OUTLINE\n$EndCZONE_OUTLINE\n"));
  const std::string trace = Trace();
  // Trace lines end in CR LF.
  for (const char* line : {"DS 0 0 25 0 100 0\r\n", "DS 25 0 25 25 100 0\r\n", "DS 25 25 0 25 100 0\r\n",
                           "DS 0 0 100 0\r\n", "DS 100 200 300 400 100 0\r\n"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  EXPECT_TRUE(TrackList.empty());
  EXPECT_TRUE(CornerList.empty());
  EXPECT_FALSE(LoggedContaining("Unexpected"));
}

TEST_F(KicadLegacyTest, TracksGiveOnlyTheOutline) {
  // Four segments: one on layer 15, one via (shape 2) from 100, 200 to 100, 200, and two on layer
  // 28. Only one track is kept, on DIMENSION, 100 wide, which is 0.254 mm.
  Read(Board("$TRACK\nPo 0 0 0 10000 0 100 -1\nDe 15 0 1 0 0\nPo 2 100 200 100 200 300 -1\nDe 15 1 1 0 0\n"
             "Po 0 0 0 10000 0 100 -1\nDe 28 0 0 0 0\nPo 0 0 0 10000 0 100 -1\nDe 28 1 0 0 0\n$EndTRACK\n"));
  ASSERT_EQ(TrackList.size(), 1u);
  EXPECT_EQ(TrackList.front().Layer, "DIMENSION");
  EXPECT_NEAR(TrackList.front().Width, 0.254f, 1e-5);
  EXPECT_EQ(CornerList.size(), 2u);
  // The test expects the via to leave a warning in the trace at its place.
  EXPECT_NE(Trace().find(" Warning at XY ( 0 , 0 ) blind or buried vias not allowed in Quorvantel"),
            std::string::npos);
}

TEST_F(KicadLegacyTest, UnexpectedLinesAreReportedWithTheirNumber) {
  Read(Board(Module("0 0 0 15", "Zz what\n") + "$PAD\nQq 1\n$EndPAD\n"));
  EXPECT_TRUE(Logged("Error in $MODULE Line 9 Unexpected input Zz what"));
  EXPECT_TRUE(Logged("Error in $PAD Line 12 Unexpected input Qq 1"));
}

TEST_F(KicadLegacyTest, EndBoardAddsNoGhostComponent) {
  // A board that ends properly must yield exactly its one module, with no extra component and no
  // early-end message.
  Read(Board(Module("0 0 0 15", "")));
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FALSE(LoggedContaining("Imaginery"));
  EXPECT_FALSE(LoggedContaining("ends early"));
}

TEST_F(KicadLegacyTest, CutOffFileKeepsItsOpenModule) {
  const std::string whole = Board(Module("0 0 0 15", ""));
  // The text is cut just before "$EndMODULE", so the module is still open when the input runs out.
  const std::string cut = whole.substr(0, whole.find("$EndMODULE"));
  Read(cut);
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "R1");
  // The count of LF characters in the cut text is the number of its last whole line, which the
  // message must report.
  int last_line = static_cast<int>(std::count(cut.begin(), cut.end(), '\n'));
  EXPECT_TRUE(Logged("the file ends early at line " + std::to_string(last_line)));
}

TEST_F(KicadLegacyTest, MegabyteLineIsReadToItsEnd) {
  // A description line of 1048576 characters; the second module, R9, must still be read after it.
  std::string huge = "Cd " + std::string(1 << 20, 'x') + "\n";
  Read(Board(Module("0 0 0 15", huge) + Module("0 0 0 15", "", "R9")));
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(ComponentList.back().Designator, "R9");
  EXPECT_FALSE(LoggedContaining("Unexpected"));
}

}  // namespace

namespace {

// Runs the full process from the button on a board in the test data, with every output path
// pointing into the scratch directory.
TEST_F(KicadLegacyTest, ProcessReadsTheBoardAndWritesItsOutputs) {
  const std::string input = ScratchFile("hand_board.brd");
  WriteFile(input, ReadFile(TestDataPath("kicad/legacy/hand_board.brd")));
  // The selections and the check box are set before the click because the process reads them when
  // it starts.
  Form1->ComboBox3->UserSelect(2);
  Form1->ComboBox4->UserSelect(1);
  Form1->ComboBox5->SetText(input);
  Form1->CheckBox5->SetChecked(false);
  Form1->Edit2->SetText(ScratchFile("out.PRG"));
  Form1->Edit4->SetText(ScratchFile("out.PIK"));
  Form1->Edit5->SetText(ScratchFile("out.BOM"));
  Form1->Edit6->SetText(ScratchFile("out.CSV"));
  Form1->BitBtn1->Click();
  EXPECT_TRUE(Logged("scanning Kicad BRD file..."));
  EXPECT_FALSE(LoggedContaining("not available yet"));
  EXPECT_FALSE(LoggedContaining("Unexpected"));
  // Edit30 and Edit37 show the board's two sizes as formatted text; Edit37 is the height, as in
  // BoardMovesToItsOutline.
  EXPECT_EQ(Form1->Edit30->Text(), "101.60");
  EXPECT_EQ(Form1->Edit37->Text(), " 50.80");
  EXPECT_TRUE(std::filesystem::exists(ScratchFile("out.PIK")));
  std::map<std::string, const T_Component*> parts;
  for (const T_Component& c : ComponentList) parts[c.Designator] = &c;
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_TRUE(parts.count("R1") && parts.count("P1"));
  EXPECT_TRUE(parts["R1"]->is_top);
  EXPECT_FLOAT_EQ(parts["R1"]->Rotation, 90);
  EXPECT_NEAR(parts["R1"]->MidX, 25.4f, 1e-3);
  EXPECT_NEAR(parts["R1"]->MidY, 38.1f, 1e-3);
  EXPECT_FALSE(parts["P1"]->is_top);
  EXPECT_TRUE(parts["P1"]->is_throughhole);
}

}  // namespace
