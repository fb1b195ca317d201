// The KiCad s-expression board reader on small boards written for one
// behaviour each. Positions in the lists are after the reader's move: X
// from the outline's left edge, Y up from its lowest point (without an
// outline only Y is negated).
#include <algorithm>
#include <cmath>
#include <random>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "test_support.h"

namespace {

class KicadReaderTest : public BoardTest {
 protected:
  void Read(const std::string& text) {
    Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    ReadKicadPCB(text);
  }
  bool Logged(const std::string& line) const {
    std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int LoggedStartingWith(const std::string& start) const {
    int n = 0;
    for (const std::string& l : LogLines()) n += l.rfind(start, 0) == 0;
    return n;
  }
};

std::string Board(const std::string& body) {
  return "(kicad_pcb (version 4) (host pcbnew 4.0.7)\n" + body + ")\n";
}

std::string Module(const std::string& at, const std::string& inside, const std::string& layer = "F.Cu") {
  return "  (module Lib:R_0805 (layer " + layer + ") (tedit 5A8D15A1) (tstamp 5A5581E9)\n    (at " + at +
         ")\n    (fp_text reference R1 (at 0 1.6) (layer F.SilkS)\n      (effects (font (size 1 1) (thickness "
         "0.15)))\n    )\n    (fp_text value 10k (at 0 -1.6) (layer F.Fab)\n      (effects (font (size 1 1)))\n    )\n" +
         inside + "  )\n";
}

TEST_F(KicadReaderTest, PadTurnsWithItsFootprintAtRightAngles) {
  struct Case {
    int orientation;
    float x, y;  // in the file's frame (Y down)
  } cases[] = {{0, 99.05f, 50}, {90, 100, 50.95f}, {180, 100.95f, 50}, {270, 100, 49.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    Read(Board(Module("100 50 " + std::to_string(c.orientation),
                      "    (pad 1 smd rect (at -0.95 0) (size 0.8 0.9) (layers F.Cu F.Paste F.Mask))\n")));
    ASSERT_EQ(PadList.size(), 1u);
    const T_Pad& pad = PadList.front();
    EXPECT_FLOAT_EQ(pad.X, c.x);
    EXPECT_FLOAT_EQ(pad.Y, -c.y);
    EXPECT_FLOAT_EQ(pad.SizeX, 0.8f);
    EXPECT_FLOAT_EQ(pad.SizeY, 0.9f);
    EXPECT_EQ(pad.Shape, "RECTANGLE");
    EXPECT_EQ(pad.Layer, "TOP");
    EXPECT_TRUE(pad.is_top);
    EXPECT_FALSE(pad.is_throughhole);
    EXPECT_EQ(pad.Holesize, 0);
    EXPECT_EQ(pad.Designator, "R1");
    ASSERT_EQ(ComponentList.size(), 1u);
    const T_Component& part = ComponentList.front();
    EXPECT_EQ(part.Rotation, c.orientation);
    EXPECT_FLOAT_EQ(part.PadSizeX, 0.8f);
    EXPECT_FLOAT_EQ(part.PadSizeY, 0.9f);
    EXPECT_FLOAT_EQ(part.PadX, c.x);
    EXPECT_FLOAT_EQ(part.PadY, -c.y);
  }
}

// Each pad holds a copy of its footprint's designator: a designator of a
// good part of the file, copied into each of many pads, counts one item per
// 32 bytes against the budget; past it, pads are left out, the footprint
// itself kept.
TEST_F(KicadReaderTest, LongDesignatorCopiedIntoEveryPadIsBudgeted) {
  const std::string designator(2'000'000, 'D');  // 62,500 items a copy: 32 copies fit
  std::string pads;
  for (int i = 0; i < 40; ++i) pads += "    (pad 1 smd rect (at 0 0) (size 0.8 0.9) (layers F.Cu))\n";
  std::string module = Module("100 50", pads);
  module.replace(module.find("reference R1"), 12, "reference " + designator);
  Read(Board(module + Module("10 10", "    (pad 1 smd rect (at 0 0) (size 0.8 0.9) (layers F.Cu))\n")));
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(PadList.size(), 32u);
  for (const T_Pad& pad : PadList) EXPECT_EQ(pad.Designator, designator);
  EXPECT_TRUE(Logged("Warning: more than 2000000 pads and outline items to place; " + designator +
                     " and the parts after it keep their place without them"));
}

TEST_F(KicadReaderTest, ModuleLineGivesTheComponent) {
  Read(Board(Module("100 50 90", "    (pad 1 smd rect (at -0.95 0) (size 0.8 0.9) (layers F.Cu F.Paste F.Mask))\n")));
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& c = ComponentList.front();
  EXPECT_EQ(c.Designator, "R1");
  EXPECT_EQ(c.Comment, "10k");
  EXPECT_EQ(c.Pattern, "R_0805");
  EXPECT_EQ(c.Layer, "TOP");
  EXPECT_TRUE(c.is_top);
  EXPECT_FALSE(c.is_throughhole);
  EXPECT_EQ(c.Holesize, 0);
  EXPECT_FLOAT_EQ(c.MidX, 100);
  EXPECT_FLOAT_EQ(c.MidY, -50);
  EXPECT_FLOAT_EQ(c.RefX, 100);
  EXPECT_FLOAT_EQ(c.RefY, -50);
  EXPECT_EQ(c.PadArea, 100);
  EXPECT_EQ(c.ID, 1);
  EXPECT_TRUE(Logged("R1  10k  R_0805  100.000  50.000  90 "));
}

TEST_F(KicadReaderTest, ThroughHolePadAndBottomFootprint) {
  Read(Board(Module("10 20", "    (pad 2 thru_hole circle (at 2.54 0) (size 1.6 1.6) (drill 0.8) (layers *.Cu *.Mask))\n",
                    "B.Cu")));
  ASSERT_EQ(PadList.size(), 1u);
  const T_Pad& pad = PadList.front();
  EXPECT_EQ(pad.Shape, "ROUND");
  EXPECT_EQ(pad.Layer, "MULTILAYER");
  EXPECT_TRUE(pad.is_throughhole);
  EXPECT_TRUE(pad.is_top);
  EXPECT_FLOAT_EQ(pad.Holesize, 0.8f);
  ASSERT_EQ(ComponentList.size(), 1u);
  const T_Component& c = ComponentList.front();
  EXPECT_EQ(c.Layer, "BOT");
  EXPECT_FALSE(c.is_top);
  EXPECT_TRUE(c.is_throughhole);
  EXPECT_EQ(c.Holesize, 10);
}

// Before: the side came from whatever the last pad, graphic or a later
// board text left in the layer register.
TEST_F(KicadReaderTest, SideComesFromTheFootprintsOwnLayer) {
  std::string board = Board(Module("10 20", "    (pad 1 smd rect (at 0 0) (size 1 1) (layers B.Cu B.Mask))\n", "F.Cu") +
                            Module("30 20", "    (pad 1 smd rect (at 0 0) (size 1 1) (layers F.Cu F.Mask))\n    (fp_line (start 0 0) (end 1 0) (layer F.SilkS) (width 0.1))\n", "B.Cu") +
                            "  (gr_text TEXT (at 5 5) (layer F.SilkS)\n    (effects (font (size 1 1) (thickness 0.15)) (justify left))\n  )\n");
  Read(board);
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_TRUE(ComponentList.front().is_top);
  EXPECT_EQ(ComponentList.back().Layer, "BOT");
  EXPECT_FALSE(ComponentList.back().is_top);
}

TEST_F(KicadReaderTest, FootprintLineTurnedOntoTheBoard) {
  struct Case {
    const char* layer;
    const char* word;
  } cases[] = {{"F.SilkS", "TOPOVERLAY"}, {"F.Fab", "DIRO"}, {"Edge.Cuts", "KEEPOUT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    Read(Board(Module("100 50 90", std::string("    (fp_line (start -1 -0.5) (end 1 -0.5) (layer ") + c.layer +
                                       ") (width 0.12))\n")));
    ASSERT_EQ(TrackList.size(), 1u);
    const T_Track& t = TrackList.front();
    EXPECT_FLOAT_EQ(t.X1, 99.5f);
    EXPECT_FLOAT_EQ(t.Y1, -51);
    EXPECT_FLOAT_EQ(t.X2, 99.5f);
    EXPECT_FLOAT_EQ(t.Y2, -49);
    EXPECT_FLOAT_EQ(t.Width, 0.12f);
    EXPECT_EQ(t.Layer, c.word);
    EXPECT_FALSE(t.is_top);
  }
}

TEST_F(KicadReaderTest, FootprintArcsAndCircles) {
  struct Case {
    const char* line;
    size_t arcs;
    float start, end, radius;
  } cases[] = {
      {"(fp_circle (center 0 0) (end 1 0) (layer F.SilkS) (width 0.1))", 1, 0, 359.999f, 1},
      {"(fp_circle (center 0 0) (end 1 0) (layer F.Fab) (width 0.1))", 0, 0, 0, 0},
      {"(fp_arc (start 0 0) (end 1 0) (angle 90) (layer F.SilkS) (width 0.1))", 1, -90, 0, 1},
      {"(fp_arc (start 0 0) (end 0 1) (angle 90) (layer F.SilkS) (width 0.1))", 1, -180, -90, 1},
      // KiCad 4 and 5 write arcs that turn the other way with a negative
      // sweep: the ends are exchanged, so the arc spans its sweep. Before, it
      // was the rest of the circle.
      {"(fp_arc (start 0 0) (end 1 0) (angle -90) (layer F.SilkS) (width 0.1))", 1, 0, 90, 1},
      {"(fp_arc (start 0 0) (end 0 1) (angle -18.4) (layer F.SilkS) (width 0.1))", 1, -90, -71.6f, 1},
      // KiCad 6 on: three points on the arc, the same quarter as above.
      {"(fp_arc (start 1 0) (mid 0.7071068 0.7071068) (end 0 1) (layer \"F.SilkS\") (width 0.1))", 1, -90, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Read(Board(Module("10 10", std::string("    ") + c.line + "\n")));
    ASSERT_EQ(ArcList.size(), c.arcs);
    if (!c.arcs) continue;
    const T_Arc& a = ArcList.front();
    EXPECT_FLOAT_EQ(a.X, 10);
    EXPECT_FLOAT_EQ(a.Y, -10);
    EXPECT_NEAR(a.Radius, c.radius, 1e-5);
    EXPECT_NEAR(a.StartAngle, c.start, 1e-3);
    EXPECT_NEAR(a.EndAngle, c.end, 1e-3);
  }
}

// A turned footprint on the bottom: KiCad writes its graphics mirrored, a
// negative sweep for an arc that turns counter-clockwise on the board. The
// arc from (1, 0) turned by 90 degrees begins straight up (90 degrees, Y up).
TEST_F(KicadReaderTest, ArcsOfTurnedBottomFootprintsSpanTheirSweep) {
  struct Case {
    const char* angle;
    float start, end;  // degrees, from 0 up to 360
  } cases[] = {{"-45", 90, 135}, {"45", 45, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Read(Board(Module("10 10 90", std::string("    (fp_arc (start 0 0) (end 1 0) (angle ") + c.angle +
                                      ") (layer B.SilkS) (width 0.1))\n",
                      "B.Cu")));
    ASSERT_EQ(ArcList.size(), 1u);
    const T_Arc& a = ArcList.front();
    EXPECT_NEAR(std::fmod(a.StartAngle + 360.0f, 360.0f), c.start, 1e-3);
    EXPECT_NEAR(std::fmod(a.EndAngle + 360.0f, 360.0f), c.end, 1e-3);
  }
}

// A line's corners are its two points; an arc adds its ends and the points
// where it reaches furthest out, a circle its four extremes, so the corners
// span the whole shape and nothing beyond it: an arc's centre is no corner.
// Before, a round board came out 0 mm high, a board with rounded ends too
// narrow, and a notch whose centre lies off the board grew the board to it.
TEST_F(KicadReaderTest, OutlineGraphicsGiveCornersTracksAndArcs) {
  struct Box {
    float x_min, y_min, x_max, y_max;
  };
  struct Case {
    const char* line;
    std::vector<T_Corner> corners;
    Box extent;
    float start, end, radius;  // of the arc, when there is one
  } cases[] = {
      {"(gr_line (start 0 0) (end 100 0) (angle 90) (layer Edge.Cuts) (width 0.15))", {{0, 0}, {100, 0}}, {0, 0, 100, 0}, 0, 0, 0},
      {"(gr_arc (start 10 10) (end 20 10) (angle 90) (layer Edge.Cuts) (width 0.15))", {{20, 10}}, {10, 10, 20, 20}, -90, 0, 10},
      {"(gr_arc (start 10 10) (end 10 20) (angle 90) (layer Edge.Cuts) (width 0.15))", {{10, 20}}, {0, 10, 10, 20}, -180, -90, 10},
      {"(gr_arc (start 10 10) (end 20 10) (angle -90) (layer Edge.Cuts) (width 0.15))", {{20, 10}}, {10, 0, 20, 10}, 0, 90, 10},
      // Half a circle from the top round the right side to the bottom.
      {"(gr_arc (start 10 10) (end 10 0) (angle 180) (layer Edge.Cuts) (width 0.15))", {{10, 0}}, {10, 0, 20, 20}, -90, -270, 10},
      {"(gr_arc (start 10 0) (mid 20 10) (end 10 20) (layer Edge.Cuts) (width 0.15))", {{10, 0}, {10, 20}}, {10, 0, 20, 20}, -90, -270, 10},
      // A notch below the centre (25, -2): the centre is off the shape.
      {"(gr_arc (start 25 -2) (end 20 0) (angle -136.397182) (layer Edge.Cuts) (width 0.15))", {{20, 0}}, {20, 0, 30, 3.385165f}, -158.198591f, -21.801409f, 5.385165f},
      {"(gr_arc (start 20 0) (mid 25 3.385165) (end 30 0) (layer Edge.Cuts) (width 0.15))", {{20, 0}, {30, 0}}, {20, 0, 30, 3.385165f}, -158.198591f, -21.801409f, 5.385165f},
      {"(gr_circle (center 50 50) (end 60 50) (layer Edge.Cuts) (width 0.15))", {{60, 50}}, {40, 40, 60, 60}, 0, 360, 10},
      {"(gr_line (start 0 0) (end 100 0) (layer F.SilkS) (width 0.15))", {}, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Read(Board(std::string("  ") + c.line + "\n"));
    ASSERT_GE(CornerList.size(), c.corners.size());
    if (c.corners.empty()) {
      EXPECT_TRUE(CornerList.empty());
    }
    for (size_t i = 0; i < c.corners.size(); ++i) {
      EXPECT_FLOAT_EQ(std::next(CornerList.begin(), i)->X, c.corners[i].X);
      EXPECT_FLOAT_EQ(std::next(CornerList.begin(), i)->Y, c.corners[i].Y);
    }
    if (!c.corners.empty()) {
      Box box{CornerList.front().X, CornerList.front().Y, CornerList.front().X, CornerList.front().Y};
      for (const T_Corner& corner : CornerList) {
        box = {std::min(box.x_min, corner.X), std::min(box.y_min, corner.Y), std::max(box.x_max, corner.X),
               std::max(box.y_max, corner.Y)};
      }
      EXPECT_NEAR(box.x_min, c.extent.x_min, 1e-4);
      EXPECT_NEAR(box.y_min, c.extent.y_min, 1e-4);
      EXPECT_NEAR(box.x_max, c.extent.x_max, 1e-4);
      EXPECT_NEAR(box.y_max, c.extent.y_max, 1e-4);
    }
    if (c.radius > 0) {
      ASSERT_EQ(ArcList.size(), 1u);
      EXPECT_NEAR(ArcList.front().Radius, c.radius, 1e-4);
      EXPECT_NEAR(ArcList.front().StartAngle, c.start, 1e-3);
      EXPECT_NEAR(ArcList.front().EndAngle, c.end, 1e-3);
      EXPECT_FLOAT_EQ(ArcList.front().Width, 0.15f);
      EXPECT_EQ(ArcList.front().Layer, "KEEPOUT");
    } else if (!c.corners.empty()) {
      ASSERT_EQ(TrackList.size(), 1u);
      EXPECT_EQ(TrackList.front().Layer, "KEEPOUT");
      EXPECT_FLOAT_EQ(TrackList.front().Width, 0.15f);
      EXPECT_EQ(LoggedStartingWith("Keepout Tracks: "), 1);
    } else {
      EXPECT_TRUE(TrackList.empty());
    }
  }
}

TEST_F(KicadReaderTest, BoardMovesToTheOutlinesBottomLeftCornerWithYUp) {
  Read(Board("  (gr_line (start 100 50) (end 200 130) (layer Edge.Cuts) (width 0.15))\n" +
             Module("150 80", "    (pad 1 smd rect (at 0 0) (size 1 1) (layers F.Cu))\n")));
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, 50);
  EXPECT_FLOAT_EQ(ComponentList.front().MidY, 50);
  // Before: the reference point stayed in the file's frame (Y down, page
  // origin), so the PIK list's Ref X/Y sat beside Mid X/Y of another frame.
  EXPECT_FLOAT_EQ(ComponentList.front().RefX, 50);
  EXPECT_FLOAT_EQ(ComponentList.front().RefY, 50);
  EXPECT_FLOAT_EQ(PadList.front().X, 50);
  EXPECT_FLOAT_EQ(PadList.front().Y, 50);
  EXPECT_FLOAT_EQ(TrackList.front().X1, 0);
  EXPECT_FLOAT_EQ(TrackList.front().Y1, 80);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 100);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 80);
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
  // The corners keep the file's frame.
  EXPECT_FLOAT_EQ(CornerList.front().X, 100);
  EXPECT_FLOAT_EQ(CornerList.front().Y, 50);
}

// A KiCad 5 board with a notch in its top edge whose centre lies 2 mm
// above the board: the board's corner is the outline's, not the centre's.
TEST_F(KicadReaderTest, NotchWithItsCentreOffTheBoardLeavesTheOutline) {
  Read(Board("  (gr_line (start 0 0) (end 20 0) (layer Edge.Cuts) (width 0.15))\n"
             "  (gr_arc (start 25 -2) (end 20 0) (angle -136.397182) (layer Edge.Cuts) (width 0.15))\n"
             "  (gr_line (start 30 0) (end 50 0) (layer Edge.Cuts) (width 0.15))\n"
             "  (gr_line (start 50 0) (end 50 30) (layer Edge.Cuts) (width 0.15))\n"
             "  (gr_line (start 50 30) (end 0 30) (layer Edge.Cuts) (width 0.15))\n"
             "  (gr_line (start 0 30) (end 0 0) (layer Edge.Cuts) (width 0.15))\n" +
             Module("25 10", "    (pad 1 smd rect (at 0 0) (size 1 1) (layers F.Cu))\n")));
  EXPECT_NEAR(PanelSettings.BoardSizeX, 50, 1e-4);
  EXPECT_NEAR(PanelSettings.BoardSizeY, 30, 1e-4);
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_NEAR(ComponentList.front().MidX, 25, 1e-4);
  EXPECT_NEAR(ComponentList.front().MidY, 20, 1e-4);
}

// Groups a board line's scan does not use, before its layer: the flag
// "locked" (KiCad 6 and 7), "(locked yes)" (KiCad 8 on) and a group of a
// newer editor. Before, each ended the scan, and the outline line was lost.
TEST_F(KicadReaderTest, GroupsTheScanDoesNotUseKeepTheOutlineLine) {
  for (const char* between : {"", "locked", "(locked yes)", "(locked no)", "(future_group (deeper \"(layer F.Cu)\") 1)"}) {
    SCOPED_TRACE(between);
    ClearBoardLists();
    Read(Board(std::string("  (gr_line (start 0 0) (end 40 0) ") + between +
               " (stroke (width 0.1) (type solid)) (layer \"Edge.Cuts\") (uuid \"a1\"))\n"
               "  (gr_line (start 40 0) " + between + " (end 40 20) (layer \"Edge.Cuts\") (width 0.1))\n"));
    ASSERT_EQ(TrackList.size(), 2u);
    EXPECT_EQ(TrackList.front().Layer, "KEEPOUT");
    EXPECT_FLOAT_EQ(TrackList.front().Width, 0.1f);
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 40);
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 20);
    EXPECT_EQ(LoggedStartingWith("Error in"), 0);
  }
}

TEST_F(KicadReaderTest, EmptyComponentIsErased) {
  std::string empty = "  (module \"\" (layer F.Cu)\n    (at 1 2)\n    (fp_text reference \"\" (at 0 0) (layer F.SilkS))\n"
                      "    (fp_text value \"\" (at 0 0) (layer F.Fab))\n  )\n";
  Read(Board(empty + Module("3 4", "")));
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "R1");
  EXPECT_EQ(LoggedStartingWith("Imaginery Component erased"), 1);
}

TEST_F(KicadReaderTest, BoardWithoutFootprintsHasNoComponents) {
  Read(Board("  (gr_line (start 0 0) (end 10 10) (layer Edge.Cuts) (width 0.1))\n"));
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_EQ(Form1->Edit30->Text(), " 10.00");
}

// KiCad 6 quotes names and layers; KiCad 8 spreads every group over lines
// and gives reference and value as properties. Before, such a board read
// as empty and the read still reported success.
TEST_F(KicadReaderTest, CurrentFormatsReadLikeTheOldOne) {
  std::string kicad6 =
      "(kicad_pcb (version 20211014) (generator pcbnew)\n"
      "  (footprint \"Lib:R_0805\" (layer \"B.Cu\")\n    (tedit 5A8D15A1) (tstamp 00000000-0000-0000-0000-000058f2ac1d)\n"
      "    (at 100 50 90)\n    (property \"Sheetfile\" \"a.kicad_sch\")\n"
      "    (fp_text reference \"R 1\" (at 0 1.6) (layer \"B.SilkS\")\n      (effects (font (size 1 1)) (justify mirror))\n"
      "      (tstamp 751f1eaa)\n    )\n    (fp_text value \"10k\" (at 0 -1.6) (layer \"B.Fab\")\n"
      "      (effects (font (size 1 1))))\n"
      "    (pad \"1\" smd roundrect (at -0.95 0 90) (size 0.8 0.9) (layers \"B.Cu\" \"B.Paste\" \"B.Mask\") (roundrect_rratio 0.25)\n"
      "      (net 1 \"GND\") (pintype \"passive\") (tstamp 4db91c25))\n  )\n)\n";
  std::string kicad8 =
      "(kicad_pcb\n\t(version 20240108)\n\t(generator \"pcbnew\")\n\t(generator_version \"8.0\")\n"
      "\t(footprint \"Lib:R_0805\"\n\t\t(layer \"B.Cu\")\n\t\t(uuid \"00000000-0000-0000-0000-000058f2ac1d\")\n"
      "\t\t(at 100 50 90)\n\t\t(property \"Reference\" \"R 1\"\n\t\t\t(at 2 -5.3 0)\n\t\t\t(layer \"B.SilkS\")\n"
      "\t\t\t(effects\n\t\t\t\t(font\n\t\t\t\t\t(size 1 1)\n\t\t\t\t)\n\t\t\t)\n\t\t)\n"
      "\t\t(property \"Value\" \"10k\"\n\t\t\t(at 2.1 3.9 0)\n\t\t\t(layer \"B.Fab\")\n\t\t)\n"
      "\t\t(fp_line\n\t\t\t(start -1 -0.5)\n\t\t\t(end 1 -0.5)\n\t\t\t(stroke\n\t\t\t\t(width 0.12)\n\t\t\t\t(type solid)\n"
      "\t\t\t)\n\t\t\t(layer \"B.SilkS\")\n\t\t)\n"
      "\t\t(pad \"1\" smd roundrect\n\t\t\t(at -0.95 0 90)\n\t\t\t(size 0.8 0.9)\n\t\t\t(layers \"B.Cu\" \"B.Paste\" \"B.Mask\")\n"
      "\t\t\t(net 28 \"/C1-\")\n\t\t)\n\t)\n)\n";
  for (const std::string& board : {kicad6, kicad8}) {
    Read(board);
    ASSERT_EQ(ComponentList.size(), 1u);
    const T_Component& c = ComponentList.front();
    EXPECT_EQ(c.Designator, "R 1");
    EXPECT_EQ(c.Comment, "10k");
    EXPECT_EQ(c.Pattern, "R_0805");
    EXPECT_EQ(c.Layer, "BOT");
    EXPECT_FALSE(c.is_top);
    EXPECT_FLOAT_EQ(c.MidX, 100);
    EXPECT_FLOAT_EQ(c.MidY, -50);
    EXPECT_EQ(c.Rotation, 90);
    ASSERT_EQ(PadList.size(), 1u);
    EXPECT_EQ(PadList.front().Name, "1");
    EXPECT_EQ(PadList.front().Layer, "BOTTOM");
    EXPECT_FLOAT_EQ(PadList.front().X, 100);
    EXPECT_FLOAT_EQ(PadList.front().Y, -50.95f);
    EXPECT_EQ(LoggedStartingWith("Error in $MODULE"), 0);
  }
}

// Before: the pad reader stopped at "locked" (KiCad 6 writes it after the
// shape), so the pad took position, size, drill and layer of the pad
// before it, turned once more.
TEST_F(KicadReaderTest, FlagWordsInAPadAreSkippedAndNoPadTakesAnothersValues) {
  Read(Board(Module("100 50 90",
                    "    (pad \"2\" thru_hole circle (at 2.54 0) (size 1.6 1.6) (drill 0.8) (layers *.Cu *.Mask))\n"
                    "    (pad \"1\" smd roundrect locked (at -0.95 0.5 90) (size 0.8 0.9) (layers \"B.Cu\" \"B.Paste\")"
                    " (roundrect_rratio 0.25)\n      (net 1 \"GND (x)\") (pintype \"passive\") (tstamp 4db91c25))\n"
                    "    (pad \"3\" smd oval (at 1 1) locked (size 0.4 0.3) (some_new_flag) (layers \"F.Cu\"))\n")));
  ASSERT_EQ(PadList.size(), 3u);
  const T_Pad& locked = *std::next(PadList.begin());
  EXPECT_FLOAT_EQ(locked.X, 100.5f);
  EXPECT_FLOAT_EQ(locked.Y, -50.95f);
  EXPECT_FLOAT_EQ(locked.SizeX, 0.8f);
  EXPECT_FLOAT_EQ(locked.SizeY, 0.9f);
  EXPECT_EQ(locked.Rotation, 90);
  EXPECT_EQ(locked.Layer, "BOTTOM");
  EXPECT_EQ(locked.Shape, "RECTANGLE");
  EXPECT_FALSE(locked.is_throughhole);
  EXPECT_EQ(locked.Holesize, 0);
  const T_Pad& late_flag = PadList.back();
  EXPECT_FLOAT_EQ(late_flag.X, 101);
  EXPECT_FLOAT_EQ(late_flag.Y, -49);
  EXPECT_FLOAT_EQ(late_flag.SizeX, 0.4f);
  EXPECT_EQ(late_flag.Shape, "ROUND");
  EXPECT_EQ(late_flag.Layer, "TOP");
  EXPECT_EQ(late_flag.Rotation, 0);
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FLOAT_EQ(ComponentList.front().PadX, 100.5f);
  EXPECT_FLOAT_EQ(ComponentList.front().PadY, -50.95f);
}

// Before: a folded line over 1,450 characters was one "word" ("Warning:
// Line to Long", then "Error in $MODULE") and over 80 lines or 6,000
// characters it was cut: the custom pad and the pads after it were lost.
TEST_F(KicadReaderTest, CustomPadOfThousandsOfCharactersIsReadWhole) {
  std::string custom = "    (pad \"1\" smd custom locked (at 2 3 180) (size 0.8 8) (layers \"F.Cu\" \"F.Mask\")\n"
                       "      (net 72 \"/PACK+\") (zone_connect 2)\n      (options (clearance outline) (anchor circle))\n"
                       "      (primitives\n        (gr_poly (pts\n";
  for (int i = 0; i < 200; ++i) custom += "            (xy -0.4 " + std::to_string(i * 0.01) + ")\n";
  custom += "          ) (width 0) (fill yes))\n      ) (tstamp 3bf2173c-fb34-449f-9cf4-29855fc08bad))\n";
  ASSERT_GT(custom.size(), 3000u);
  Read(Board(Module("100 50", custom + "    (pad \"2\" smd rect (at -2 0) (size 1 1) (layers \"F.Cu\"))\n")));
  EXPECT_EQ(LoggedStartingWith("Warning"), 0);
  EXPECT_EQ(LoggedStartingWith("Error"), 0);
  ASSERT_EQ(PadList.size(), 2u);
  const T_Pad& pad = PadList.front();
  EXPECT_EQ(pad.Name, "1");
  EXPECT_FLOAT_EQ(pad.X, 102);
  EXPECT_FLOAT_EQ(pad.Y, -53);
  EXPECT_FLOAT_EQ(pad.SizeY, 8);
  EXPECT_EQ(pad.Rotation, 180);
  EXPECT_EQ(pad.Shape, "ROUND");
  EXPECT_FLOAT_EQ(PadList.back().X, 98);
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FLOAT_EQ(ComponentList.front().PadX, 102);
}

// Before: revision, company and comments of a title block each gave
// "Error in $GENERAL ... Unexpected input", and a blank line after a board
// text folded onto one line "Error in $OVERVIEW".
TEST_F(KicadReaderTest, TitleBlockAndBlankLinesLogNoError) {
  Read("(kicad_pcb (version 20211014) (generator pcbnew)\n\n  (general\n    (thickness 1.6)\n  )\n\n"
       "  (paper \"A4\")\n  (title_block\n    (title \"Board\")\n    (date \"2022-11-21\")\n    (rev \"v0.3\")\n"
       "    (company \"Maker (Ltd)\")\n    (comment 1 \"one\")\n    (comment 2 \"two\")\n    (comment 3 \"three\")\n"
       "    (comment 4 \"four\")\n  )\n\n"
       "  (gr_text \"REV\" (at 10 20) (layer \"F.SilkS\") (tstamp 1)\n    (effects (font (size 1 1) (thickness 0.15)))\n  )\n\n"
       "  (gr_line (start 0 0) (end 10 10) (layer \"Edge.Cuts\") (width 0.1) (tstamp 2))\n\n)\n");
  EXPECT_EQ(LoggedStartingWith("Error"), 0);
  EXPECT_TRUE(Logged("Title: \"Board\") "));
  EXPECT_EQ(Form1->Edit30->Text(), " 10.00");
}

// Found by fuzzing: a dimension point beyond the int range was cast to int
// (undefined behaviour); it now clamps.
TEST_F(KicadReaderTest, DimensionPointBeyondTheIntRangeClamps) {
  Read(Board("  (dimension 50 (width 0.3) (layer Dwgs.User)\n    (feature1 (xy 8888888888 -8888888888) (xy 1 2))\n  )\n"));
  ASSERT_EQ(TrackList.size(), 1u);
  EXPECT_FLOAT_EQ(TrackList.front().X1, 2147483647.0f);
  EXPECT_FLOAT_EQ(TrackList.front().Y1, 2147483647.0f);  // -(-2147483648) after the move
  EXPECT_FLOAT_EQ(TrackList.front().X2, 1);
}

// Copper zones are passed over without reading their points; what follows
// a zone is read with its own line numbers (a CR alone in the zone ends a
// line too), and the lines of a footprint after a zone inside it belong to
// the footprint, not to the zone.
TEST_F(KicadReaderTest, ZonesArePassedOverAndWhatFollowsIsRead) {
  std::string zone = "  (zone (net 1) (net_name GND) (layer F.Cu) (tstamp 0) (hatch edge 0.508)\n"
                     "    (polygon\n      (pts\n        (xy 0 0) (xy 10 0) (xy 10 \"(\" 10)\n      )\n    )\n"
                     "    (filled_polygon\r\n      (pts\n        (xy 0 0) (xy 10 0)\r (xy 5 5)\n      )\n    )\n  )\n";
  std::string footprint_zone = "    (zone (net 0) (net_name \"\") (layers *.Cu) (hatch full 0.508)\n"
                               "      (polygon (pts (xy 0 0) (xy 1 0)\n        (xy 1 1))\n      )\n    )\n"
                               "    (fp_line (start 0 0) (end 1 0) (layer F.SilkS) (width 0.1))\n";
  Read(Board(zone + "  (gr_text T (at 1 1) (layer F.SilkS)\n    (effects (font (size 1 1)))\n  )\n  junk\n" +
             Module("10 20", footprint_zone)));
  EXPECT_TRUE(Logged("Error in $OVERVIEW Line: 18 Unexpected input:   junk "));
  ASSERT_EQ(ComponentList.size(), 1u);
  ASSERT_EQ(TrackList.size(), 1u);
  EXPECT_EQ(TrackList.front().Layer, "TOPOVERLAY");
}

// Before: orientations were cut to whole degrees (22.5 read as 22).
TEST_F(KicadReaderTest, OrientationsKeepTheirFraction) {
  Read(Board(Module("10 20 22.5", "    (pad 1 smd rect (at 1 0 22.5) (size 1 1) (layers F.Cu))\n")));
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FLOAT_EQ(ComponentList.front().Rotation, 22.5f);
  EXPECT_FLOAT_EQ(PadList.front().Rotation, 22.5f);
  float x = 1, y = 0;
  RotateFootprintOffset(x, y, 22.5f);
  EXPECT_NEAR(x, std::cos(22.5 * M_PI / 180), 1e-6);
  EXPECT_NEAR(y, -std::sin(22.5 * M_PI / 180), 1e-6);
}

TEST(KicadAngleText, AsPrintfWritesIt) {
  for (float degrees : {0.0f, -0.0f, 90.0f, -90.0f, 180.0f, 22.5f, 359.999f, 0.1f, 1e7f, -123456.0f, 1e-7f}) {
    std::string text;
    AppendKicadAngle(text, degrees);
    EXPECT_EQ(text, Format("%g", degrees)) << degrees;
  }
}

// Before: a fiducial slot took an unrelated register of another reader.
TEST_F(KicadReaderTest, FiducialsAtTheirPadsMovedWithTheBoard) {
  std::string fid = "  (module Fiducial (layer F.Cu)\n    (at 10 20)\n    (fp_text reference FID1 (at 0 0) (layer F.SilkS))\n"
                    "    (pad 1 smd circle (at 1 0) (size 1 1) (layers F.Cu))\n  )\n";
  std::string fid2 = "  (module Fiducial (layer F.Cu)\n    (at 80 40)\n    (fp_text reference FID2 (at 0 0) (layer F.SilkS))\n"
                     "    (pad 1 smd circle (at 0 0) (size 1 1) (layers F.Cu))\n  )\n";
  Read(Board("  (gr_line (start 0 0) (end 100 50) (layer Edge.Cuts) (width 0.1))\n" + fid + fid2));
  EXPECT_FLOAT_EQ(Fiducial1X, 11);
  EXPECT_FLOAT_EQ(Fiducial1Y, 30);
  EXPECT_FLOAT_EQ(Fiducial2X, 80);
  EXPECT_FLOAT_EQ(Fiducial2Y, 10);
  EXPECT_FALSE(FirstFiducialPending);
  EXPECT_FALSE(SecondFiducialPending);
}

// Before: a footprint without pad "1" took the first-pad values of the
// footprint before it, or of an earlier read.
TEST_F(KicadReaderTest, FirstPadBelongsToItsOwnFootprint) {
  Read(Board(Module("10 20", "    (pad 1 smd rect (at 1 0) (size 2 3) (layers F.Cu))\n")));
  Read(Board(Module("10 20", "    (pad 1 smd rect (at 1 0) (size 2 3) (layers F.Cu))\n") +
             Module("30 20", "    (pad A smd rect (at 1 0) (size 4 5) (layers F.Cu))\n")));
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_FLOAT_EQ(ComponentList.front().PadSizeX, 2);
  EXPECT_FLOAT_EQ(ComponentList.front().PadX, 11);
  EXPECT_FLOAT_EQ(ComponentList.back().PadSizeX, 0);
  EXPECT_FLOAT_EQ(ComponentList.back().PadX, 0);
}

TEST_F(KicadReaderTest, Utf8TextSurvives) {
  std::string board = Board("  (module Lib:C (layer F.Cu)\n    (at 1 2)\n    (fp_text reference \"C\xC2\xB5" "1\" (at 0 0) (layer F.SilkS))\n"
                            "    (fp_text value 10\xC2\xB5" "F (at 0 0) (layer F.Fab))\n  )\n");
  Read(board);
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "C\xC2\xB5" "1");
  EXPECT_EQ(ComponentList.front().Comment, "10\xC2\xB5" "F");
}

// Before: a line of 1512 characters or more stopped the read without
// reaching the end of the file, or kept it from ending.
TEST_F(KicadReaderTest, LongLinesAreReadWholeAndTheReadGoesOn) {
  for (size_t length : {1400u, 1511u, 1512u, 40000u}) {
    SCOPED_TRACE(length);
    std::string descr = "    (descr \"" + std::string(length, 'x') + "\")\n";
    Read(Board(Module("10 20", descr) + Module("30 40", "")));
    ASSERT_EQ(ComponentList.size(), 2u);
    EXPECT_FLOAT_EQ(ComponentList.back().MidX, 30);
  }
}

TEST_F(KicadReaderTest, HeaderLinesTheReaderDoesNotKnowAreLogged) {
  Read("(kicad_pcb (version 4) (host pcbnew 4.0.7)\n  (general\n    (links 65)\n    (modules 3)\n  )\n"
       "  (setup\n    (last_trace_width 0.25)\n    (brand_new_rule 1)\n  )\n  (net_class Default \"x\"\n    (odd 1)\n  )\n)\n");
  EXPECT_TRUE(Logged("Components: 3 "));
  EXPECT_TRUE(Logged("Error in $SETUP Line 8 Unexpected input     (brand_new_rule 1)"));
  EXPECT_TRUE(Logged("Error in $NET_CLASS Line 11 Unexpected input (odd"));
}

TEST_F(KicadReaderTest, DimensionFeatureLeavesAMireTrack) {
  Read(Board("  (dimension 50 (width 0.3) (layer Dwgs.User)\n    (gr_text \"50 mm\" (at 1 2) (layer Dwgs.User)\n"
             "      (effects (font (size 1.5 1.5) (thickness 0.3)))\n    )\n"
             "    (feature1 (start 10.7 0.2) (end 10.7 -1.9))\n  )\n"));
  EXPECT_TRUE(Logged("Mire Tracks:  10.00,   0.00,  10.00,  -1.00"));
  ASSERT_EQ(TrackList.size(), 1u);
  EXPECT_EQ(TrackList.front().Layer, "DIRO");
  EXPECT_EQ(LoggedStartingWith("Error in $DIMENSION"), 0);
}

TEST_F(KicadReaderTest, TraceThatCannotBeOpenedStopsTheRead) {
  Form1->ComboBox5->SetText(ScratchFile("no_such_folder/board.kicad_pcb"));
  ReadKicadPCB(Board(Module("1 2", "")));
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_EQ(LoggedStartingWith("cannot open file "), 1);
}

TEST_F(KicadReaderTest, TruncatedAndRandomInputEndsCleanly) {
  std::string board = ReadFile(TestDataPath("kicad/tomu.kicad_pcb"));
  ASSERT_FALSE(board.empty());
  for (size_t cut = 0; cut < board.size(); cut += board.size() / 40 + 1) {
    Read(board.substr(0, cut));
    EXPECT_LE(ComponentList.size(), 17u);
  }
  std::mt19937 random(7);
  const std::string alphabet = "()\" \n\t\r.-0123456789abcdefxyz_:*\x1a\xff";
  for (int round = 0; round < 30; ++round) {
    std::string noise = "(kicad_pcb\n";
    for (int i = 0; i < 20000; ++i) noise += alphabet[random() % alphabet.size()];
    Read(noise);
  }
  // Keywords in random order with random values.
  const char* words[] = {"(module", "(footprint", "(pad", "(at", "(fp_text", "(property", "(gr_text", "(gr_arc",
                         "(fp_arc", "(mid", "(layers", "(drill", "(size", "(feature1", "(zone", "(dimension", ")", "(effects",
                         "(gr_poly", "(fp_poly", "(pts", "(xy", "(arc", "(start", "(end", "(layer"};
  for (int round = 0; round < 30; ++round) {
    std::string noise;
    for (int i = 0; i < 3000; ++i) {
      noise += words[random() % std::size(words)];
      noise += (random() % 5 == 0) ? "\n" : " ";
      if (random() % 3 == 0) noise += std::to_string(static_cast<int>(random() % 2000) - 1000) + " ";
    }
    Read(noise);
  }
}

}  // namespace

namespace {

// Inputs far from any board: one huge line, parentheses nested a million
// deep, and a spread-out (KiCad 8) board cut at every few hundred bytes.
TEST_F(KicadReaderTest, HugeLinesDeepNestingAndCutBoardsEndCleanly) {
  std::string huge_line = "(kicad_pcb (module A (layer F.Cu) (at 1 2)";
  while (huge_line.size() < 10'000'000) huge_line += " (pad 1 smd rect (at 1 2) (size 1 1) (layers F.Cu))";
  Read(huge_line + "\n");
  Read("(kicad_pcb\n" + std::string(1'000'000, '(') + "\n  (module A (layer F.Cu)\n    (at 1 2)\n" +
       std::string(1'000'000, ')') + "\n)\n");
  std::string spread(200'000, '\n');
  Read("(kicad_pcb\n\t(footprint \"A\"\n\t\t(pad \"1\" smd rect" + spread + "(at 1 2))\n\t)\n)\n");

  std::string kicad8 = ReadFile(TestDataPath("kicad/bms-c1_kicad8.kicad_pcb"));
  ASSERT_FALSE(kicad8.empty());
  for (size_t cut = 0; cut < kicad8.size(); cut += kicad8.size() / 20 + 7) {
    Read(kicad8.substr(0, cut));
    EXPECT_LE(ComponentList.size(), 209u);
  }
}

}  // namespace
