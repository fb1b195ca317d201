// Polygons in .kicad_pcb boards: an outline drawn as one gr_poly (KiCad 6
// to 8, points on one line or one a line, arcs among them), drawing
// polygons on other layers and in footprints, and polygons cut short.
// Positions in the lists are after the reader's move: X from the outline's
// left edge, Y up from its lowest point.
#include <algorithm>
#include <cmath>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

class KicadPolygonTest : public BoardTest {
 protected:
  void Read(const std::string& text) {
    Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    ReadKicadPCB(text);
  }
  int LoggedStartingWith(const std::string& start) const {
    int n = 0;
    for (const std::string& l : LogLines()) n += l.rfind(start, 0) == 0;
    return n;
  }
};

struct Extent {
  float x_min, y_min, x_max, y_max;
};

// The corners keep the file's frame (Y down).
Extent CornerExtent() {
  Extent e{CornerList.front().X, CornerList.front().Y, CornerList.front().X, CornerList.front().Y};
  for (const T_Corner& c : CornerList)
    e = {std::min(e.x_min, c.X), std::min(e.y_min, c.Y), std::max(e.x_max, c.X), std::max(e.y_max, c.Y)};
  return e;
}

size_t TracksOn(const std::string& layer) {
  return static_cast<size_t>(
      std::count_if(TrackList.begin(), TrackList.end(), [&](const T_Track& t) { return t.Layer == layer; }));
}

const char kKicad6Head[] = "(kicad_pcb (version 20211014) (generator pcbnew)\n";
const char kKicad8Head[] = "(kicad_pcb\n\t(version 20240108)\n\t(generator \"pcbnew\")\n\t(generator_version \"8.0\")\n";

std::string Kicad6Footprint(const std::string& at, const std::string& inside = "") {
  return "  (footprint \"Lib:R_0805\" (layer \"F.Cu\")\n    (tedit 5A8D15A1) (tstamp 00000000-0000-0000-0000-000058f2ac1d)\n"
         "    (at " + at + ")\n"
         "    (fp_text reference \"R1\" (at 0 1.6) (layer \"F.SilkS\")\n      (effects (font (size 1 1)))\n"
         "      (tstamp 751f1eaa)\n    )\n    (fp_text value \"10k\" (at 0 -1.6) (layer \"F.Fab\")\n"
         "      (effects (font (size 1 1))))\n" + inside +
         "    (pad \"1\" smd rect (at 0 0) (size 1 1) (layers \"F.Cu\" \"F.Mask\") (tstamp 4db91c25))\n  )\n";
}

std::string Kicad8Footprint(const std::string& at, const std::string& inside = "") {
  return "\t(footprint \"Lib:R_0805\"\n\t\t(layer \"F.Cu\")\n\t\t(uuid \"00000000-0000-0000-0000-000058f2ac1d\")\n"
         "\t\t(at " + at + ")\n"
         "\t\t(property \"Reference\" \"R1\"\n\t\t\t(at 2 -5.3 0)\n\t\t\t(layer \"F.SilkS\")\n\t\t)\n"
         "\t\t(property \"Value\" \"10k\"\n\t\t\t(at 2.1 3.9 0)\n\t\t\t(layer \"F.Fab\")\n\t\t)\n" + inside +
         "\t\t(pad \"1\" smd rect\n\t\t\t(at 0 0)\n\t\t\t(size 1 1)\n\t\t\t(layers \"F.Cu\" \"F.Mask\")\n\t\t)\n\t)\n";
}

// The outline 100,50 to 180,110 (80 x 60) in the layouts the editors write;
// the footprint at 120,70 lands at 20,40 (Y up from the bottom edge).
TEST_F(KicadPolygonTest, OutlinePolygonGivesBoardSizeAndOrigin) {
  struct Case {
    const char* name;
    std::string board;
  } cases[] = {
      {"KiCad 5, four points a line",
       "(kicad_pcb (version 20171130) (host pcbnew 5.1.6)\n"
       "  (gr_poly (pts (xy 100 50) (xy 180 50) (xy 180 110) (xy 100 110)) (layer Edge.Cuts) (width 0.15))\n"
       "  (module Lib:R_0805 (layer F.Cu) (tedit 5A8D15A1)\n    (at 120 70)\n"
       "    (fp_text reference R1 (at 0 1.6) (layer F.SilkS))\n    (fp_text value 10k (at 0 -1.6) (layer F.Fab))\n"
       "    (pad 1 smd rect (at 0 0) (size 1 1) (layers F.Cu))\n  )\n)\n"},
      {"KiCad 6, one point a line",
       std::string(kKicad6Head) +
           "  (gr_poly\n    (pts\n      (xy 100 50)\n      (xy 180 50)\n      (xy 180 110)\n      (xy 100 110)\n"
           "    ) (layer \"Edge.Cuts\") (width 0.15) (fill none) (tstamp 8b2f1c3a-0000-0000-0000-000000000000))\n" +
           Kicad6Footprint("120 70") + ")\n"},
      {"KiCad 7, stroke before the layer",
       std::string(kKicad6Head) +
           "  (gr_poly\n    (pts\n      (xy 100 50)\n      (xy 180 50)\n      (xy 180 110)\n      (xy 100 110)\n"
           "    )\n\n    (stroke (width 0.15) (type solid)) (fill none) (layer \"Edge.Cuts\") (tstamp 8b2f1c3a))\n" +
           Kicad6Footprint("120 70") + ")\n"},
      {"KiCad 8, every group spread, points on one line",
       std::string(kKicad8Head) +
           "\t(gr_poly\n\t\t(pts\n\t\t\t(xy 100 50) (xy 180 50) (xy 180 110) (xy 100 110)\n\t\t)\n"
           "\t\t(stroke\n\t\t\t(width 0.15)\n\t\t\t(type solid)\n\t\t)\n\t\t(fill none)\n\t\t(layer \"Edge.Cuts\")\n"
           "\t\t(uuid \"8b2f1c3a-0000-0000-0000-000000000000\")\n\t)\n" +
           Kicad8Footprint("120 70") + ")\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int errors_before = LoggedStartingWith("Error in ");
    Read(c.board);
    EXPECT_EQ(LoggedStartingWith("Error in "), errors_before);
    ASSERT_EQ(CornerList.size(), 4u);
    Extent e = CornerExtent();
    EXPECT_FLOAT_EQ(e.x_min, 100);
    EXPECT_FLOAT_EQ(e.y_min, 50);
    EXPECT_FLOAT_EQ(e.x_max, 180);
    EXPECT_FLOAT_EQ(e.y_max, 110);
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 80);
    EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 60);
    EXPECT_EQ(Form1->Edit30->Text(), " 80.00");
    EXPECT_EQ(Form1->Edit37->Text(), " 60.00");
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_FLOAT_EQ(ComponentList.front().MidX, 20);
    EXPECT_FLOAT_EQ(ComponentList.front().MidY, 40);
    ASSERT_EQ(PadList.size(), 1u);
    EXPECT_FLOAT_EQ(PadList.front().X, 20);
    EXPECT_FLOAT_EQ(PadList.front().Y, 40);
    // Four edges, the last one closing the polygon, moved with the board.
    ASSERT_EQ(TracksOn("KEEPOUT"), 4u);
    const T_Track& closing = TrackList.back();
    EXPECT_FLOAT_EQ(closing.X1, 0);
    EXPECT_FLOAT_EQ(closing.Y1, 0);
    EXPECT_FLOAT_EQ(closing.X2, 0);
    EXPECT_FLOAT_EQ(closing.Y2, 60);
    EXPECT_FLOAT_EQ(closing.Width, 0.15f);
  }
}

// A board with a rounded right end: the arc through 50,0 and 50,20 around
// 50,10 reaches x = 60 between its written points, so the board is 60 wide.
// KiCad 7 writes the arc on one line, KiCad 8 spreads it.
TEST_F(KicadPolygonTest, ArcInsideTheOutlineReachesItsFurthestPoint) {
  const std::string arc_one_line = "      (arc (start 50 0) (mid 55 1.339746) (end 50 20))\n";
  const std::string arc_spread = "\t\t\t(arc\n\t\t\t\t(start 50 0)\n\t\t\t\t(mid 55 1.339746)\n\t\t\t\t(end 50 20)\n\t\t\t)\n";
  for (const std::string& arc : {arc_one_line, arc_spread}) {
    SCOPED_TRACE(arc);
    Read(std::string(kKicad8Head) + "\t(gr_poly\n\t\t(pts\n\t\t\t(xy 0 0)\n" + arc +
         "\t\t\t(xy 0 20)\n\t\t)\n\t\t(stroke\n\t\t\t(width 0.1)\n\t\t\t(type solid)\n\t\t)\n\t\t(fill none)\n"
         "\t\t(layer \"Edge.Cuts\")\n\t)\n" +
         Kicad8Footprint("30 5") + ")\n");
    ASSERT_FALSE(CornerList.empty());
    Extent e = CornerExtent();
    EXPECT_NEAR(e.x_min, 0, 1e-4);
    EXPECT_NEAR(e.y_min, 0, 1e-4);
    EXPECT_NEAR(e.x_max, 60, 1e-4);
    EXPECT_NEAR(e.y_max, 20, 1e-4);
    EXPECT_NEAR(PanelSettings.BoardSizeX, 60, 1e-4);
    EXPECT_NEAR(PanelSettings.BoardSizeY, 20, 1e-4);
    EXPECT_EQ(Form1->Edit30->Text(), " 60.00");
    EXPECT_EQ(Form1->Edit37->Text(), " 20.00");
    ASSERT_EQ(ArcList.size(), 1u);
    EXPECT_EQ(ArcList.front().Layer, "KEEPOUT");
    EXPECT_NEAR(ArcList.front().Radius, 10, 1e-4);
    EXPECT_NEAR(ArcList.front().X, 50, 1e-4);
    EXPECT_NEAR(ArcList.front().Y, 10, 1e-4);  // the centre, Y up from the bottom
    // 0,0 to the arc, the arc's end to 0,20, and back to 0,0.
    EXPECT_EQ(TracksOn("KEEPOUT"), 3u);
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_NEAR(ComponentList.front().MidX, 30, 1e-4);
    EXPECT_NEAR(ComponentList.front().MidY, 15, 1e-4);
  }
}

// A round outline of 2,000 points, one a line: far more lines than any
// group folded onto one line may take.
TEST_F(KicadPolygonTest, OutlineOfTwoThousandLines) {
  constexpr int kPoints = 2000;
  std::string board = std::string(kKicad6Head) + "  (gr_poly\n    (pts\n";
  for (int i = 0; i < kPoints; ++i) {
    double angle = 2 * 3.14159265358979323846 * i / kPoints;
    board += Format("      (xy %.6f %.6f)\n", 100 + 40 * std::cos(angle), 100 + 40 * std::sin(angle));
  }
  board += "    ) (layer \"Edge.Cuts\") (width 0.1) (fill none) (tstamp 8b2f1c3a))\n" + Kicad6Footprint("100 100") + ")\n";
  Read(board);
  ASSERT_EQ(CornerList.size(), static_cast<size_t>(kPoints));
  Extent e = CornerExtent();
  EXPECT_NEAR(e.x_min, 60, 1e-4);
  EXPECT_NEAR(e.y_min, 60, 1e-4);
  EXPECT_NEAR(e.x_max, 140, 1e-4);
  EXPECT_NEAR(e.y_max, 140, 1e-4);
  EXPECT_EQ(Form1->Edit30->Text(), " 80.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
  EXPECT_EQ(TracksOn("KEEPOUT"), static_cast<size_t>(kPoints));
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_NEAR(ComponentList.front().MidX, 40, 1e-4);
  EXPECT_NEAR(ComponentList.front().MidY, 40, 1e-4);
  EXPECT_EQ(LoggedStartingWith("Keepout Polygon: 2000 points"), 1);
}

// Off the outline a polygon is drawing: its edges become tracks on the
// layer a footprint line on that layer would get, and give no corners.
TEST_F(KicadPolygonTest, DrawingPolygonsBecomeTracksOnTheirLayer) {
  struct Case {
    const char* name;
    std::string board;
    const char* layer;
    // The triangle's first edge, after the board's move (no outline: Y
    // negated only).
    float x1, y1, x2, y2;
  } cases[] = {
      {"board gr_poly on F.SilkS",
       std::string(kKicad6Head) +
           "  (gr_poly (pts (xy 10 20) (xy 11 20) (xy 11 21)) (layer \"F.SilkS\") (width 0.12) (fill none))\n)\n",
       "TOPOVERLAY", 10, -20, 11, -20},
      {"KiCad 5 fp_poly, turned 90 degrees with its footprint",
       "(kicad_pcb (version 20171130) (host pcbnew 5.1.6)\n"
       "  (module Lib:Logo (layer F.Cu) (tedit 5A8D15A1)\n    (at 10 20 90)\n"
       "    (fp_text reference G1 (at 0 1.6) (layer F.SilkS))\n    (fp_text value Logo (at 0 -1.6) (layer F.Fab))\n"
       "    (fp_poly (pts (xy 0 0) (xy 1 0) (xy 1 1)) (layer F.SilkS) (width 0.12))\n  )\n)\n",
       "TOPOVERLAY", 10, -20, 10, -19},
      {"KiCad 8 fp_poly on B.SilkS, spread over lines",
       std::string(kKicad8Head) +
           Kicad8Footprint("10 20", "\t\t(fp_poly\n\t\t\t(pts\n\t\t\t\t(xy 0 0)\n\t\t\t\t(xy 1 0)\n\t\t\t\t(xy 1 1)\n"
                                    "\t\t\t)\n\t\t\t(stroke\n\t\t\t\t(width 0.12)\n\t\t\t\t(type solid)\n\t\t\t)\n"
                                    "\t\t\t(fill solid)\n\t\t\t(layer \"B.SilkS\")\n\t\t\t(uuid \"1234\")\n\t\t)\n") +
           ")\n",
       "BOTTOMOVERLAY", 10, -20, 11, -20},
      {"KiCad 6 fp_poly on F.Fab",
       std::string(kKicad6Head) +
           Kicad6Footprint("10 20", "    (fp_poly (pts\n        (xy 0 0)\n        (xy 1 0)\n        (xy 1 1)\n"
                                    "      ) (layer \"F.Fab\") (width 0.12) (fill solid) (tstamp 1234))\n") +
           ")\n",
       "DIRO", 10, -20, 11, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int errors_before = LoggedStartingWith("Error in ");
    Read(c.board);
    EXPECT_EQ(LoggedStartingWith("Error in "), errors_before);
    EXPECT_TRUE(CornerList.empty());
    ASSERT_EQ(TrackList.size(), 3u);
    EXPECT_EQ(TracksOn(c.layer), 3u);
    const T_Track& first = TrackList.front();
    EXPECT_FLOAT_EQ(first.X1, c.x1);
    EXPECT_FLOAT_EQ(first.Y1, c.y1);
    EXPECT_FLOAT_EQ(first.X2, c.x2);
    EXPECT_FLOAT_EQ(first.Y2, c.y2);
    EXPECT_FLOAT_EQ(first.Width, 0.12f);
    // The closing edge comes back to the first point.
    EXPECT_FLOAT_EQ(TrackList.back().X2, c.x1);
    EXPECT_FLOAT_EQ(TrackList.back().Y2, c.y1);
  }
}

// A custom pad's shape is drawn with gr_poly primitives; they belong to the
// pad, never to the board's outline or drawing, and the footprint goes on.
TEST_F(KicadPolygonTest, PadPrimitivesStayThePads) {
  std::string pad_with_primitives =
      "    (pad \"2\" smd custom (at 0.65 0 180) (size 1 0.5) (layers \"F.Cu\" \"F.Mask\")\n"
      "      (options (clearance outline) (anchor rect))\n      (primitives\n";
  // More primitive lines than a pad folded onto one line may take.
  for (int i = 0; i < 20; ++i)
    pad_with_primitives += "        (gr_poly\n          (pts\n            (xy 0.5 0.75)\n            (xy 0 0.75)\n"
                           "            (xy 0 -0.75)\n          )\n          (width 0) (fill yes))\n";
  pad_with_primitives += "      ) (tstamp 3076b9de))\n";
  std::string line = "    (fp_line (start 0 0) (end 1 0) (layer \"F.SilkS\") (width 0.12))\n";
  int errors_before = LoggedStartingWith("Error in ");
  Read(std::string(kKicad6Head) + Kicad6Footprint("10 20", pad_with_primitives + line) + ")\n");
  EXPECT_EQ(LoggedStartingWith("Error in "), errors_before);
  EXPECT_TRUE(CornerList.empty());
  ASSERT_EQ(TrackList.size(), 1u);  // the footprint line after the pad
  EXPECT_EQ(TrackList.front().Layer, "TOPOVERLAY");
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "R1");
  EXPECT_EQ(PadList.size(), 2u);
}

// A polygon whose point list never closes ends at the next item, which is
// read as usual; its points count when its layer came before that item. A
// file cut inside a polygon ends the read without it.
TEST_F(KicadPolygonTest, UnclosedAndCutPolygonsEndCleanly) {
  const std::string unclosed = std::string(kKicad6Head) +
                               "  (gr_poly\n    (pts\n      (xy 100 50)\n      (xy 180 50)\n      (xy 180 110)\n"
                               "      (xy 100 110)\n    (layer \"Edge.Cuts\") (width 0.15) (fill none))\n" +
                               Kicad6Footprint("120 70") + ")\n";
  int errors_before = LoggedStartingWith("Error in $POLYGON Line 2 ");
  Read(unclosed);
  EXPECT_EQ(LoggedStartingWith("Error in $POLYGON Line 2 "), errors_before + 1);
  EXPECT_EQ(CornerList.size(), 4u);
  EXPECT_EQ(Form1->Edit30->Text(), " 80.00");
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, 20);
  EXPECT_FLOAT_EQ(ComponentList.front().MidY, 40);

  const std::string cut = std::string(kKicad6Head) + Kicad6Footprint("120 70") +
                          "  (gr_poly\n    (pts\n      (xy 100 50)\n      (xy 180 50)\n      (xy 180";
  Read(cut);
  EXPECT_TRUE(CornerList.empty());
  EXPECT_EQ(PanelSettings.BoardSizeX, 0);
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FLOAT_EQ(ComponentList.front().MidX, 120);

  // Cut at every few bytes, the large polygon board never crashes, and
  // never gives more than its one component.
  std::string board = std::string(kKicad8Head) + "\t(gr_poly\n\t\t(pts\n";
  for (int i = 0; i < 300; ++i) board += Format("\t\t\t(xy %i %i)\n", i, (i * 7) % 50);
  board += "\t\t\t(arc\n\t\t\t\t(start 300 0)\n\t\t\t\t(mid 305 5)\n\t\t\t\t(end 300 10)\n\t\t\t)\n\t\t)\n"
           "\t\t(layer \"Edge.Cuts\")\n\t)\n" + Kicad8Footprint("10 10") + ")\n";
  for (size_t at = 0; at < board.size(); at += 97) {
    Read(board.substr(0, at));
    EXPECT_LE(ComponentList.size(), 1u);
  }
  Read(board);
  EXPECT_EQ(ComponentList.size(), 1u);
  EXPECT_NEAR(PanelSettings.BoardSizeX, 305, 1e-3);
}

}  // namespace
