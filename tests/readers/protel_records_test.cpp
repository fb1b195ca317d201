// The record steps of the Protel reader: board, component, tracks, arcs,
// pads and texts.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "protel_test_support.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

// Adds nothing to BoardTest; each test feeds text to ReadProtelPCB and then checks the globals it
// fills, such as BoardInfo, ComponentList, TrackList, PadList and PanelSettings.
class ProtelRecordsTest : public BoardTest {};

// VERSION decides which coordinates a Board record sets. With 3.00, ORIGINX and ORIGINY are read
// (1000 mil × 0.0254 = 25.4) and the VP fields stay 0. With 5.00, the VP fields are read instead:
// 10000000 also gives 25.4, so VP values are 10,000 times finer. Version gains TRUE where VP.LX is
// nonzero but not where VP.LX=0. The inexact 5.0 and the lower-case record name leave every field
// empty.
TEST_F(ProtelRecordsTest, BoardVersionsSetOriginRule) {
  struct Case {
    const char* line;
    const char* version;
    float origin_x, origin_y, vplx, vphy;
  } cases[] = {
      {"|RECORD=Board|VERSION=3.00|ORIGINX=1000|ORIGINY=500|VP.LX=10000000", "3.00TRUE", 25.4f, 12.7f, 0, 0},
      {"|RECORD=Board|VERSION=5.00|VP.LX=10000000|VP.LY=5000000|VP.HX=20000000|VP.HY=10000000", "5.00TRUE", 0, 0,
       25.4f, 25.4f},
      {"|RECORD=Board|VERSION=5.00|VP.LX=0|VP.HY=10000000", "5.00", 0, 0, 0, 25.4f},
      {"|RECORD=Board|VERSION=5.0|ORIGINX=1000", "", 0, 0, 0, 0},
      {"|RECORD=board|VERSION=3.00|ORIGINX=1000", "", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ReadProtelPCB(std::string(c.line) + "|DATE=11/12/2026|TIME=10:00\n");
    EXPECT_EQ(BoardInfo.Version, c.version) << c.line;
    EXPECT_FLOAT_EQ(BoardInfo.OriginX, c.origin_x) << c.line;
    EXPECT_FLOAT_EQ(BoardInfo.OriginY, c.origin_y) << c.line;
    EXPECT_FLOAT_EQ(BoardInfo.VPLX, c.vplx) << c.line;
    EXPECT_FLOAT_EQ(BoardInfo.VPHY, c.vphy) << c.line;
  }
  // Date and time are kept as the text given.
  ReadProtelPCB("|RECORD=Board|VERSION=3.00|DATE=11/12/2026|TIME=10:00\n");
  EXPECT_EQ(BoardInfo.Date, "11/12/2026");
  EXPECT_EQ(BoardInfo.Time, "10:00");
}

// Only TOP gives a top-side part, and BOTTOM or its short form BOT gives a bottom surface-mount
// part. A lower-case top and MULTILAYER both read as through-hole with is_top false, while Layer
// keeps the text as written.
TEST_F(ProtelRecordsTest, ComponentLayerDecidesSide) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Component|ID=4|LAYER=TOP|X=1000|Y=2000|ROTATION=90|PATTERN=0805|HEIGHT=12.7",
      "|RECORD=Component|ID=5|LAYER=BOTTOM|ROTATION=450",
      "|RECORD=Component|ID=6|LAYER=BOT",
      "|RECORD=Component|ID=7|LAYER=top",
      "|RECORD=Component|ID=8|LAYER=MULTILAYER",
  }));
  ASSERT_EQ(ComponentList.size(), 5u);
  const T_Component& top = ComponentAt(0);
  EXPECT_EQ(top.ID, 4);
  EXPECT_TRUE(top.is_top);
  EXPECT_FALSE(top.is_throughhole);
  // X=1000 lands in RefX and Y=2000 in MidY, both converted as mil × 0.0254.
  EXPECT_FLOAT_EQ(top.RefX, 25.4f);
  EXPECT_FLOAT_EQ(top.MidY, 50.8f);
  EXPECT_FLOAT_EQ(top.Rotation, 90);
  // HEIGHT=12.7 is stored as the whole number 12.
  EXPECT_EQ(top.Height, 12);
  EXPECT_EQ(top.Pattern, "0805");
  EXPECT_TRUE(top.Comment.empty() && top.Designator.empty());
  // Before any pad, the component is flagged Firstpad, and with no comment its Comment_Value holds
  // 1e-15.
  EXPECT_TRUE(top.Firstpad);
  EXPECT_FLOAT_EQ(top.Comment_Value, 1e-15f);
  // ROTATION=450 is kept as given, not reduced to 90.
  EXPECT_FLOAT_EQ(ComponentAt(1).Rotation, 450);
  for (size_t i : {1u, 2u}) EXPECT_FALSE(ComponentAt(i).is_top || ComponentAt(i).is_throughhole) << i;
  for (size_t i : {3u, 4u}) EXPECT_TRUE(!ComponentAt(i).is_top && ComponentAt(i).is_throughhole) << i;
  EXPECT_EQ(ComponentAt(3).Layer, "top");
}

// A pad named FID sets the first fiducial at 1000, 500 mil. A later component with pattern
// LAYER(INFO) puts Fiducial1X back to 0 but leaves Y at 12.7, and it is still added as a
// component.
TEST_F(ProtelRecordsTest, LayerInfoComponentClearsFirstFiducialX) {
  ReadProtelPCB(ProtelLines({"|RECORD=Pad|NAME=FID|X=1000|Y=500", "|RECORD=Component|ID=1|PATTERN=LAYER(INFO)"}));
  EXPECT_EQ(Fiducial1X, 0);
  EXPECT_FLOAT_EQ(Fiducial1Y, 12.7f);
  EXPECT_EQ(ComponentList.size(), 1u);
}

// Four keepout tracks around a 4000 × 3000 mil rectangle give a board box at 0, 0 sized 101.6 ×
// 76.2. The TOP track without a component, the lower-case keepout track and the keepout arc are
// not stored, and their corners at -5000 and 9000 leave the box alone.
TEST_F(ProtelRecordsTest, KeepoutTracksMakeTheBoardBox) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Track|LAYER=KEEPOUT|X1=4000|Y1=3000|X2=0|Y2=3000|WIDTH=10",
      "|RECORD=Track|LAYER=KEEPOUT|X1=0|Y1=3000|X2=0|Y2=0|COMPONENT=2",
      "|RECORD=Track|LAYER=KEEPOUT|X1=0|Y1=0|X2=4000|Y2=0",
      "|RECORD=Track|LAYER=KEEPOUT|X1=4000|Y1=0|X2=4000|Y2=3000",
      "|RECORD=Track|LAYER=TOP|X1=-5000|Y1=-5000|X2=9000|Y2=9000",
      "|RECORD=Track|LAYER=keepout|X1=-5000|Y1=-5000|X2=9000|Y2=9000",
      "|RECORD=Arc|LAYER=KEEPOUT|LOCATION.X=-5000|LOCATION.Y=-5000|RADIUS=100",
  }));
  ASSERT_EQ(TrackList.size(), 4u);
  EXPECT_FLOAT_EQ(TrackAt(0).Width, 10);  // mil, unconverted
  EXPECT_EQ(TrackAt(0).Layer, "KEEPOUT");
  // The COMPONENT number is stored on a keepout track even though no component 2 was read.
  EXPECT_EQ(TrackAt(1).ComponentIndex, 2);
  EXPECT_FLOAT_EQ(PanelSettings.BoardBottomLeftX, 0);
  EXPECT_FLOAT_EQ(PanelSettings.BoardBottomLeftY, 0);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 101.6f);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, 76.2f);
  EXPECT_TRUE(ArcList.empty());
  EXPECT_TRUE(CornerList.empty());
}

// The first keepout track sets the box from its ends as they run. (X1, Y1) = (3000, -1000) gives
// the bottom-left 76.2, -25.4, and (X2, Y2) = (1000, -2000) goes unchanged into the size fields as
// 25.4 and -50.8, with no sorting and no subtraction.
TEST_F(ProtelRecordsTest, FirstKeepoutTrackIsTakenAsItRuns) {
  ReadProtelPCB("|RECORD=Track|LAYER=KEEPOUT|X1=3000|Y1=-1000|X2=1000|Y2=-2000\n");
  EXPECT_FLOAT_EQ(PanelSettings.BoardBottomLeftX, 76.2f);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 25.4f);
  EXPECT_FLOAT_EQ(PanelSettings.BoardBottomLeftY, -25.4f);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeY, -50.8f);
}

// An overlay track is placed once for each component with its number already read. The first track
// comes before component 1 and is dropped, and the two ID 1 components double the others.
// Component 2 is never read, COMPONENT=1mil counts as 1, and the mixed-case TopOverlay is not
// matched.
TEST_F(ProtelRecordsTest, OverlayTracksBelongToComponentsReadBefore) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Track|LAYER=TOPOVERLAY|COMPONENT=1|X1=0|Y1=0|X2=100|Y2=0",  // before its component
      "|RECORD=Component|ID=1|LAYER=TOP",
      "|RECORD=Component|ID=1|LAYER=TOP",
      "|RECORD=Track|LAYER=TOPOVERLAY|COMPONENT=1|X1=1000|Y1=0|X2=100|Y2=0|WIDTH=10",
      "|RECORD=Track|LAYER=SIGN1|COMPONENT=2|X1=0|Y1=0|X2=100|Y2=0",
      "|RECORD=Track|LAYER=BOTTOMOVERLAY|COMPONENT=1mil|X1=0|Y1=0|X2=100|Y2=0",
      "|RECORD=Track|LAYER=TopOverlay|COMPONENT=1|X1=0|Y1=0|X2=100|Y2=0",
  }));
  ASSERT_EQ(TrackList.size(), 4u);  // two copies of each matching track
  // Indexes 0 and 1 are the two copies of the X1=1000 track.
  EXPECT_FLOAT_EQ(TrackAt(0).X1, 25.4f);
  EXPECT_FLOAT_EQ(TrackAt(1).Width, 10);
  EXPECT_TRUE(TrackAt(0).is_top);
  EXPECT_EQ(TrackAt(2).Layer, "BOTTOMOVERLAY");
  // is_top follows the track's overlay layer, not its owner: the BOTTOMOVERLAY copy of a TOP
  // component is not top.
  EXPECT_FALSE(TrackAt(2).is_top);
  EXPECT_FLOAT_EQ(PanelSettings.BoardSizeX, 0);
}

// Only two of the five arcs are kept: the TOPOVERLAY arc of component 3, though no component 3 was
// read, and the BOTTOMOVERLAY arc with POLYGON=1. The TOPOVERLAY arc with POLYGON=0 and no
// component, the TOP arc and the upper-case RECORD=ARC are dropped.
TEST_F(ProtelRecordsTest, OverlayArcsOnly) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Arc|LAYER=TOPOVERLAY|COMPONENT=3|LOCATION.X=1000|LOCATION.Y=500mil|RADIUS=50|STARTANGLE=270|"
      "ENDANGLE=90|WIDTH=10",
      "|RECORD=Arc|LAYER=BOTTOMOVERLAY|POLYGON=1",
      "|RECORD=Arc|LAYER=TOPOVERLAY|POLYGON=0",
      "|RECORD=Arc|LAYER=TOP",
      "|RECORD=ARC|LAYER=TOPOVERLAY",
  }));
  ASSERT_EQ(ArcList.size(), 2u);
  const T_Arc& arc = ArcList.front();
  EXPECT_EQ(arc.ComponentIndex, 3);
  EXPECT_FLOAT_EQ(arc.X, 25.4f);
  // LOCATION.Y=500mil reads as 500 with the unit text ignored.
  EXPECT_FLOAT_EQ(arc.Y, 12.7f);
  // RADIUS 50 is converted to 1.27, while Width below stays 10 and the angles are kept as given.
  EXPECT_FLOAT_EQ(arc.Radius, 1.27f);
  EXPECT_FLOAT_EQ(arc.StartAngle, 270);
  EXPECT_FLOAT_EQ(arc.EndAngle, 90);
  EXPECT_FLOAT_EQ(arc.Width, 10);
  EXPECT_TRUE(arc.is_top);
  EXPECT_FALSE(ArcList.back().is_top);
  EXPECT_EQ(ArcList.back().Layer, "BOTTOMOVERLAY");
}

// A pad takes its side from its component, and it is through-hole only for the exact text
// MULTILAYER. MIDXSIZE switches both sizes to the mid sizes, so pad 1 gets 40 mil = 1.016 and
// SizeY 0 with no MIDYSIZE. Pad 3, with only MIDYSIZE, keeps its outer 60 × 80 mil.
TEST_F(ProtelRecordsTest, PadTakesComponentSideAndSizes) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Pad|COMPONENT=1|X=0|Y=0",  // before its component: nothing
      "|RECORD=Component|ID=1|LAYER=BOTTOM",
      "|RECORD=Pad|COMPONENT=1|NAME=2|LAYER=TOP|X=1000|Y=500|XSIZE=60|YSIZE=80|SHAPE=ROUND|ROTATION=45|HOLESIZE=0",
      "|RECORD=Pad|COMPONENT=1|NAME=1|LAYER=MULTILAYER|X=1000|Y=500|XSIZE=60|YSIZE=80|MIDXSIZE=40|HOLESIZE=35",
      "|RECORD=Pad|COMPONENT=1|NAME=3|LAYER=MULTILAYER|XSIZE=60|YSIZE=80|MIDYSIZE=40|HOLESIZE=28",
      "|RECORD=Pad|COMPONENT=1|NAME=a|LAYER=MultiLayer|X=3000|XSIZE=60|YSIZE=80",
  }));
  ASSERT_EQ(PadList.size(), 4u);
  const T_Pad& top = PadAt(0);
  EXPECT_EQ(top.ComponentIndex, 1);
  EXPECT_FALSE(top.is_top);  // the component's side, not the pad's layer
  EXPECT_FALSE(top.is_throughhole);
  EXPECT_FLOAT_EQ(top.X, 25.4f);
  EXPECT_FLOAT_EQ(top.SizeX, 1.524f);
  EXPECT_FLOAT_EQ(top.SizeY, 2.032f);
  EXPECT_FLOAT_EQ(top.Rotation, 45);
  EXPECT_EQ(top.Shape, "ROUND");
  EXPECT_EQ(top.Name, "2");
  EXPECT_TRUE(PadAt(1).is_throughhole);
  EXPECT_FLOAT_EQ(PadAt(1).SizeX, 1.016f);
  EXPECT_EQ(PadAt(1).SizeY, 0);
  EXPECT_FLOAT_EQ(PadAt(2).SizeX, 1.524f);  // no MIDXSIZE: outer sizes
  EXPECT_FALSE(PadAt(3).is_throughhole);    // "MultiLayer" is not MULTILAYER
  const T_Component& c = ComponentAt(0);
  EXPECT_FALSE(c.Firstpad);
  EXPECT_FLOAT_EQ(c.PadArea, 1.524f * 2.032f);
  // 0.889 is pin 1's 35 mil hole; pin 3's 28 mil is not taken.
  EXPECT_FLOAT_EQ(c.Holesize, 0.889f);
  EXPECT_FLOAT_EQ(c.PadX, 25.4f);  // pin "1", not the first pad, not "a"
  EXPECT_FLOAT_EQ(c.PadY, 12.7f);
  // MinX and MaxX span every pad's X: pad 3 has none and counts as 0, and pad a sits at 3000 mil =
  // 76.2.
  EXPECT_FLOAT_EQ(c.MinX, 0);
  EXPECT_FLOAT_EQ(c.MaxX, 76.2f);
}

// With CheckBox10 ticked, a pad large enough against the others collapses MinX and MaxX onto its
// own X. The 17 mil side, 2.89 times the area of a 10 mil pad, is not enough, so there the extent
// keeps every pad.
TEST_F(ProtelRecordsTest, BigPadCentresThePart) {
  struct Case {
    bool option;
    std::vector<int> sides;  // square pads at x = 0, 1000, 2000 mil
    bool big_pad;
    float min_x, max_x;
  } cases[] = {
      {true, {10, 10, 20}, true, 50.8f, 50.8f},  // areas 1, 1, 4: on the third pad
      {true, {20, 10, 10}, true, 0, 0},          // areas 4, 1, 1: stops at the first
      {true, {10, 17}, false, 0, 25.4f},         // areas 1, 2.89: no big pad
      {true, {0, 10, 10}, true, 50.8f, 50.8f},   // first area 0: last positive pad
      {false, {10, 10, 20}, false, 0, 50.8f},
  };
  for (const Case& c : cases) {
    Form1->CheckBox10->SetChecked(c.option);
    std::string bytes = "|RECORD=Component|ID=1|LAYER=TOP\n";
    for (size_t i = 0; i < c.sides.size(); ++i)
      bytes += "|RECORD=Pad|COMPONENT=1|X=" + std::to_string(i * 1000) + "|XSIZE=" + std::to_string(c.sides[i]) +
               "|YSIZE=" + std::to_string(c.sides[i]) + "\n";
    ReadProtelPCB(bytes);
    const T_Component& component = ComponentAt(0);
    EXPECT_EQ(component.BigPad, c.big_pad) << c.sides.size() << " option " << c.option;
    EXPECT_FLOAT_EQ(component.MinX, c.min_x) << c.sides[0];
    EXPECT_FLOAT_EQ(component.MaxX, c.max_x) << c.sides[0];
  }
}

// Pads named FID or fid fill the three fiducials in order, while FID1 and the mixed-case Fid are
// passed over. So the third comes from the pad at 4000 mil (101.6), not the one at 3000.
TEST_F(ProtelRecordsTest, FiducialPadsFillThreePositions) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Pad|NAME=FID|X=1000|Y=1000",
      "|RECORD=Pad|NAME=fid|X=2000|Y=2000",
      "|RECORD=Pad|NAME=FID1|X=9000|Y=9000",
      "|RECORD=Pad|NAME=Fid|X=3000|Y=3000",
      "|RECORD=Pad|NAME=FID|X=4000|Y=4000",
  }));
  EXPECT_FLOAT_EQ(Fiducial1X, 25.4f);
  EXPECT_FLOAT_EQ(Fiducial2Y, 50.8f);
  EXPECT_FLOAT_EQ(Fiducial3X, 101.6f);
  EXPECT_TRUE(PadList.empty());  // no component 0
}

// Each pad is placed once per component with its number, each copy taking side and designator from
// its own owner. A designator or comment text reaches every owner, so the pad read before the R12
// text is renamed in both copies. Only the flag written True counts: component 4's true and TRUE
// leave it unnamed.
TEST_F(ProtelRecordsTest, SharedComponentNumbersReachEveryOwner) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Component|ID=3|LAYER=TOP",
      "|RECORD=Component|ID=3|LAYER=BOTTOM",
      "|RECORD=Component|ID=4|LAYER=TOP",
      "|RECORD=Pad|COMPONENT=3|NAME=1|X=1000",
      "|RECORD=Pad|COMPONENT=4|NAME=1|X=1000",
      "|RECORD=Text|COMPONENT=3|DESIGNATOR=True|TEXT=R12",
      "|RECORD=Pad|COMPONENT=3|NAME=2|X=2000",
      "|RECORD=Text|COMPONENT=3|COMMENT=True|TEXT=10k",
      "|RECORD=Text|COMPONENT=4|COMMENT=true|DESIGNATOR=TRUE|TEXT=X",
      "|RECORD=Text|DESIGNATOR=True|TEXT=NoComponent",
      "|RECORD=Text|COMPONENT=|DESIGNATOR=True|TEXT=EmptyNotLast",
  }));
  ASSERT_EQ(PadList.size(), 5u);
  EXPECT_EQ(PadAt(0).Designator, "R12");
  EXPECT_FALSE(PadAt(0).is_top == PadAt(1).is_top);  // each copy from its own owner
  EXPECT_EQ(PadAt(2).Designator, "");                 // component 4
  EXPECT_EQ(PadAt(3).Designator, "R12");              // read after the text
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(ComponentAt(i).Designator, "R12");
    EXPECT_EQ(ComponentAt(i).Comment, "10k");
  }
  EXPECT_TRUE(ComponentAt(2).Designator.empty() && ComponentAt(2).Comment.empty());
}

// An empty COMPONENT= at the end of the line reads as number 0, so it names the component with ID
// 0.
TEST_F(ProtelRecordsTest, EmptyComponentAtLineEndMeansNumberZero) {
  ReadProtelPCB(ProtelLines({"|RECORD=Component|ID=0|LAYER=TOP", "|RECORD=Text|DESIGNATOR=True|TEXT=U0|COMPONENT="}));
  EXPECT_EQ(ComponentAt(0).Designator, "U0");
}

}  // namespace

namespace {

TEST_F(ProtelRecordsTest, OneNumberNamesAtMost64Components) {
  // A file that gave one number to every component copied each pad once per
  // component, so a small file could fill the memory.
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += "|RECORD=Component|ID=5|LAYER=TOP\n";
  bytes += "|RECORD=Pad|COMPONENT=5|X=1000\n|RECORD=Text|COMPONENT=5|DESIGNATOR=True|TEXT=U5\n";
  ReadProtelPCB(bytes);
  // All 100 components are kept, but only the first 64 owners, indexes 0 to 63, get the pad copy
  // and the designator.
  EXPECT_EQ(ComponentList.size(), 100u);
  EXPECT_EQ(PadList.size(), 64u);
  EXPECT_EQ(ComponentAt(63).Designator, "U5");
  EXPECT_EQ(ComponentAt(64).Designator, "");
  EXPECT_TRUE(HasLine(LogLines(), "Warning: more than 64 components have the number 5; later ones get no pads or texts"));
}

// Each pad and overlay track is placed once for every owner of its
// number, each pad with a copy of its owner's designator and of its own
// name: the copies share the budget of two million items, long texts one
// item per 32 bytes.
// Past it, nothing more is placed or renamed.
TEST_F(ProtelRecordsTest, OwnersOfOneNumberShareTheItemBudget) {
  const std::string long_name(2'000'000, 'D');     // a pad of it counts 1 + 62,500 items
  const std::string shorter_name(319'968, 'E');  // and of this one 1 + 9,999
  auto repeat = [](const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += line;
    return lines;
  };
  // With two owners, the second designator copy takes 62,500 of the 2,000,000, leaving 1,937,500;
  // each pad copy costs 62,501, so 30 fit and the track goes. 64 owners need 63 × 62,500, so
  // nothing fits. A long pad name fits 2,000,000 / 62,501 = 31 copies, and 200 pads of 10,000
  // items fill the budget exactly. After 40 plain pads, 31 renames fit.
  struct Case {
    const char* name;
    std::string bytes;
    size_t pads, tracks, pads_named;
    // The text the warning names as the first item left out: a component number, or the long text
    // itself.
    std::string first_left_out;
  } cases[] = {
      // The second owner's copy of the designator takes 62,500 items.
      {"two owners of a long designator", repeat("|RECORD=Component|ID=5|LAYER=TOP\n", 2) +
                                              "|RECORD=Text|COMPONENT=5|DESIGNATOR=True|TEXT=" + long_name + "\n" +
                                              repeat("|RECORD=Pad|COMPONENT=5|X=1000\n", 20) +
                                              "|RECORD=Track|COMPONENT=5|LAYER=TOPOVERLAY\n",
       30, 0, 30, long_name},
      {"64 owners of a long designator", repeat("|RECORD=Component|ID=5|LAYER=TOP\n", 64) +
                                             "|RECORD=Text|COMPONENT=5|DESIGNATOR=True|TEXT=" + long_name + "\n" +
                                             "|RECORD=Pad|COMPONENT=5|X=1000\n" +
                                             "|RECORD=Track|COMPONENT=5|LAYER=TOPOVERLAY\n",
       0, 0, 0, "component 5"},
      {"64 owners of a pad with a long name", repeat("|RECORD=Component|ID=5|LAYER=TOP\n", 64) +
                                                  "|RECORD=Pad|COMPONENT=5|NAME=" + long_name + "|X=1000\n",
       31, 0, 0, "component 5"},
      {"an owner no text has named yet", "|RECORD=Component|ID=1|LAYER=TOP\n"
                                         "|RECORD=Text|COMPONENT=1|DESIGNATOR=True|TEXT=" + shorter_name + "\n" +
                                         repeat("|RECORD=Pad|COMPONENT=1|X=1000\n", 200) +
                                         "|RECORD=Component|ID=2|LAYER=TOP\n" +
                                         repeat("|RECORD=Pad|COMPONENT=2|X=1000\n", 3),
       200, 0, 200, "component 2"},
      {"a long designator renaming earlier pads", "|RECORD=Component|ID=1|LAYER=TOP\n" +
                                                      repeat("|RECORD=Pad|COMPONENT=1|X=1000\n", 40) +
                                                      "|RECORD=Text|COMPONENT=1|DESIGNATOR=True|TEXT=" + long_name +
                                                      "\n",
       40, 0, 31, long_name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is cleared so each case's warning is its own.
    Form1->Memo1->Lines.Clear();
    ReadProtelPCB(c.bytes);
    EXPECT_EQ(PadList.size(), c.pads);
    EXPECT_EQ(TrackList.size(), c.tracks);
    EXPECT_EQ(std::count_if(PadList.begin(), PadList.end(), [](const T_Pad& pad) { return !pad.Designator.empty(); }),
              static_cast<long>(c.pads_named));
    EXPECT_TRUE(HasLine(LogLines(), "Warning: more than 2000000 pads and outline items to place; " + c.first_left_out +
                                        " and the parts after it keep their place without them"));
  }
}

// The first owner of a number takes a text line's text; the copies into
// the owners after it count against the budget, so one long text given to
// 64 owners stops at it. Owners past it keep the text they had.
TEST_F(ProtelRecordsTest, TextCopiedIntoFurtherOwnersCountsAgainstTheBudget) {
  const std::string long_text(2'000'000, 'T');  // a copy counts 62,500 items
  // The first owner takes the text for free and each further copy costs 62,500, so 32 copies fit
  // and 33 owners are named. With both fields, each copy costs 125,000, so 16 copies fit and 17
  // owners are named.
  struct Case {
    const char* name;
    const char* fields;
    size_t named;
  } cases[] = {
      {"a designator", "DESIGNATOR=True", 33},
      {"a comment", "COMMENT=True", 33},
      {"both at once count twice", "DESIGNATOR=True|COMMENT=True", 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Memo1->Lines.Clear();
    std::string bytes;
    for (int i = 0; i < 64; ++i) bytes += "|RECORD=Component|ID=5|LAYER=TOP\n";
    bytes += "|RECORD=Text|COMPONENT=5|" + std::string(c.fields) + "|TEXT=" + long_text + "\n";
    ReadProtelPCB(bytes);
    ASSERT_EQ(ComponentList.size(), 64u);
    EXPECT_EQ(std::count_if(ComponentList.begin(), ComponentList.end(),
                            [&](const T_Component& component) {
                              return component.Designator == long_text || component.Comment == long_text;
                            }),
              static_cast<long>(c.named));
    EXPECT_TRUE(HasLine(LogLines(), "Warning: more than 2000000 pads and outline items to place; component 5 and "
                                    "the parts after it keep their place without them"));
  }
}

// Each designator text renames every pad of its number read so far, so pads 1 and 2 end as R2. Pad
// 3 is placed for both ID 1 components, giving 4 pads.
TEST_F(ProtelRecordsTest, LaterDesignatorRenamesEveryEarlierPad) {
  ReadProtelPCB(ProtelLines({
      "|RECORD=Component|ID=1|LAYER=TOP",
      "|RECORD=Pad|COMPONENT=1|NAME=1",
      "|RECORD=Text|COMPONENT=1|DESIGNATOR=True|TEXT=R1",
      "|RECORD=Pad|COMPONENT=1|NAME=2",
      "|RECORD=Text|COMPONENT=1|DESIGNATOR=True|TEXT=R2",
      "|RECORD=Component|ID=1|LAYER=TOP",  // a late twin: its pads start unnamed
      "|RECORD=Pad|COMPONENT=1|NAME=3",
  }));
  ASSERT_EQ(PadList.size(), 4u);
  EXPECT_EQ(PadAt(0).Designator, "R2");
  EXPECT_EQ(PadAt(1).Designator, "R2");
  EXPECT_EQ(PadAt(2).Designator, "R2");  // copied from the first component
  EXPECT_EQ(PadAt(3).Designator, "");    // copied from the twin
}

}  // namespace
