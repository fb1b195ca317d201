// What the board view records and the pad view file it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"
#include "viewer/board_picture.h"
#include "viewer/board_recorder.h"
#include "viewer/draw_pcb_view.h"
#include "viewer/view_state.h"
#include "viewer/view_transform.h"

namespace {

using Kind = PrimitiveKind;

// Sets only the fields the view reads; the name defaults to "2" so a pad gets the pin-one label
// and dot only when a test asks for it.
T_Pad Pad(float x, float y, float sx, float sy, const char* shape, const char* layer, const char* name = "2") {
  T_Pad pad;
  pad.X = x;
  pad.Y = y;
  pad.SizeX = sx;
  pad.SizeY = sy;
  pad.Shape = shape;
  pad.Layer = layer;
  pad.Name = name;
  return pad;
}

// Every part sits at (10, 10), which the view maps to (-393, 393) in picture units, so the mark
// and label positions checked below are offsets from that point.
T_Component Part(const char* designator, float rotation, const char* layer = "TOP") {
  T_Component part;
  part.Designator = designator;
  part.MidX = 10;
  part.MidY = 10;
  part.Rotation = rotation;
  part.Layer = layer;
  return part;
}

// Draws the board lists into Viewer.Picture and reads back the pad view file, named after the
// input with a .PAD extension: board.kicad_pcb gives board.PAD in the same folder.
class BoardRecorderTest : public BoardTest {
 protected:
  // The lists filled by each test stand for a board PROCESS read whole: the
  // view writes its pad file only for such a board.
  void SetUp() override {
    BoardTest::SetUp();
    Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    NoteBoardReadWhole(Form1->ComboBox5->Text());
  }
  void Draw() { DrawPCBView(); }
  const BoardPicture& Picture() { return *Viewer.Picture; }
  std::string PadFile() { return ReadFile(ScratchFile("board.PAD")); }
  // Keeps recording order, so index 0 is the first primitive of that kind drawn.
  std::vector<Primitive> Of(Kind kind) {
    std::vector<Primitive> found;
    for (const Primitive& p : Picture().Primitives)
      if (p.Kind == kind) found.push_back(p);
    return found;
  }
  // The strokes after the board box (4 lines) and the designator.
  std::vector<Primitive> MarkLines() {
    std::vector<Primitive> lines = Of(Kind::Line);
    return {lines.begin() + 4, lines.end()};
  }
};

// A 100 by 50 board gives an X extent of -3936 and a Y extent of 1968, each centre half its
// extent; X runs negative, about 39.36 picture units per board unit.
TEST_F(BoardRecorderTest, TheBoardBoxSetsTheViewAndEmptyListsGiveOnlyTheBox) {
  PanelSettings.BoardSizeX = 100;
  PanelSettings.BoardSizeY = 50;
  Draw();
  EXPECT_EQ(Viewer.ViewExtentX, -3936);
  EXPECT_EQ(Viewer.ViewCentreX, -1968);
  EXPECT_EQ(Viewer.ViewExtentY, 1968);
  EXPECT_EQ(Viewer.ViewCentreY, 984);
  EXPECT_EQ(Viewer.ViewOffsetX, -1968);
  EXPECT_TRUE(Viewer.BoardDrawn);
  const std::vector<Primitive>& all = Picture().Primitives;
  ASSERT_EQ(all.size(), 4u);
  // Each corner is the extents shifted by +1: X runs from 1 to -3935 and Y from 1 to 1969.
  const int corners[4][4] = {{1, 1, 1, 1969}, {1, 1969, -3935, 1969}, {-3935, 1969, -3935, 1}, {-3935, 1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(all[i].X1, corners[i][0]);
    EXPECT_EQ(all[i].Y1, corners[i][1]);
    EXPECT_EQ(all[i].X2, corners[i][2]);
    EXPECT_EQ(all[i].Y2, corners[i][3]);
    EXPECT_EQ(all[i].Pen, colours::Purple);
  }
  // With empty lists the pad file holds only its header line, with CRLF endings.
  EXPECT_EQ(PadFile(), "#Pad View File\r\n");
  const auto lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "generating Pad View file...");
  // rfind(prefix, 0) == 0 is a starts-with test; the status bar must show this same last line.
  EXPECT_EQ(lines.back().rfind("VOROzuvav took: ", 0), 0u) << lines.back();
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), lines.back());
}

TEST_F(BoardRecorderTest, RectanglePadsAreFilledByLayerAndWrittenToThePadViewFile) {
  PadList = {Pad(10, 20, 2, 1, "RECTANGLE", "TOP"), Pad(10, 20, 2, 1, "RECTANGLE", "KEEPOUT"),
             Pad(10, 20, 2, 1, "RECTANGLE", "BOTTOM"), Pad(10, 20, 2, 1, "RECTANGLE", "MULTILAYER")};
  // Turned by 90 degrees, the pad's width and height trade places in its file line.
  PadList.back().Rotation = 90;
  Draw();
  // Worked numbers for the first line: centre (10, 20) maps to (-393, 787). Half of size 2 is 39
  // units and half of size 1 is 19, giving -393+39=-354, 787-19=768, -393-39=-432 and 787+19=806.
  // The turned pad swaps the halves: -374 748 -412 826.
  EXPECT_EQ(PadFile(),
            "#Pad View File\r\n"
            "pGMetaCanvas->FillRect:-354 768 -432 806\r\n"
            "pGMetaCanvas->FillRect:-354 768 -432 806\r\n"
            "pGMetaCanvas->FillRect:-354 768 -432 806\r\n"
            "pGMetaCanvas->FillRect:-374 748 -412 826\r\n");
  // TOP fills red, BOTTOM blue and MULTILAYER gray, in the order the pads were listed.
  const std::vector<Primitive> rects = Of(Kind::FillRect);
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[0].Fill, colours::Red);
  EXPECT_EQ(rects[1].Fill, colours::Red) << "a layer no rule names keeps the colours in force";
  EXPECT_EQ(rects[2].Fill, colours::Blue);
  EXPECT_EQ(rects[3].Fill, colours::Gray);
}

TEST_F(BoardRecorderTest, RoundPadsAreCirclesByLayerWithoutAFileLine) {
  PadList = {Pad(10, 20, 1.6f, 1.6f, "ROUND", "MULTILAYER"), Pad(0, 0, 2, 1, "OCTAGONAL", "HOLE"),
             Pad(0, 0, 1, 1, "ROUND", "SOMETHING")};
  Draw();
  EXPECT_EQ(PadFile(), "#Pad View File\r\n");
  const std::vector<Primitive> round = Of(Kind::RoundRect);
  ASSERT_EQ(round.size(), 3u);
  EXPECT_EQ(round[0].Fill, colours::Gray);
  // A 1.6 wide round pad has a half size of 0.8, which is 31 units, so its corner is 62 and the
  // rounded rectangle is a circle.
  EXPECT_EQ(round[0].Corner, 2 * 31);
  // The octagonal 2 by 1 pad: half of its shorter side 1 is 19 units, so the corner is 38.
  EXPECT_EQ(round[1].Fill, colours::Maroon);
  EXPECT_EQ(round[1].Corner, 2 * 19) << "the shorter side makes the corner";
  EXPECT_EQ(round[2].Fill, colours::Red);
}

TEST_F(BoardRecorderTest, ThePadNamedOneGetsItsLabelAtTheCentreAndAGreenDot) {
  PadList = {Pad(10, 20, 2, 1, "RECTANGLE", "TOP", "1"), Pad(10, 20, 2, 1, "RECTANGLE", "TOP", "2"),
             Pad(0, 0, 1, 1, "SQUARISH", "TOP", "3")};
  Draw();
  const std::vector<Primitive> texts = Of(Kind::Text);
  // Each of the three pads gets a label. Pad "1" has its label at the centre (-393, 787); the
  // others are offset by (+4, +13) picture units.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(Picture().Texts[texts[0].TextIndex], "1");
  EXPECT_EQ(texts[0].X1, -393);
  EXPECT_EQ(texts[0].Y1, 787);
  EXPECT_EQ(texts[1].X1, -393 + 4);
  EXPECT_EQ(texts[1].Y1, 787 + 13);
  EXPECT_EQ(texts[1].Fill, colours::Red) << "labels sit on the fill in force";
  const std::vector<Primitive> dots = Of(Kind::Dot);
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0].X1, -393);
  EXPECT_EQ(dots[0].Y1, 787);
  EXPECT_EQ(dots[0].Pen, colours::Green);
  EXPECT_EQ(dots[0].Corner, 10);
  // Only the two RECTANGLE pads give filled rectangles; the SQUARISH one adds just its label.
  EXPECT_EQ(Of(Kind::FillRect).size(), 2u) << "another shape draws only its label";
}

TEST_F(BoardRecorderTest, TracksTakeTheirLayerColourAndTheThroughHoleChoiceDropsThemAll) {
  T_Track track;
  track.X2 = 10;
  track.Y2 = 5;
  // One track per layer, all from (0, 0) to (10, 5); the expected pens below follow the same
  // order.
  for (const char* layer : {"DIMENSION", "BOTTOM", "KEEPOUT", "TOPOVERLAY", "SIGN1", "BOTTOMOVERLAY"}) {
    track.Layer = layer;
    TrackList.push_back(track);
  }
  T_Arc arc;
  arc.Radius = 1;
  ArcList = {arc};
  Draw();
  std::vector<Primitive> lines = Of(Kind::Line);
  ASSERT_EQ(lines.size(), 4u + 6u);
  const Rgb expected[] = {colours::Yellow, colours::Yellow, colours::Teal, colours::Green, colours::Red, colours::Aqua};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[4 + i].Pen, expected[i]) << i;
  // X2 10 maps to -393 and Y2 5 to 196, the same scale as the pads, cut toward zero.
  EXPECT_EQ(lines[4].X2, -393);
  EXPECT_EQ(lines[4].Y2, 196);

  // With item 4 of ComboBox1 chosen, every track is left out and only the four box lines remain.
  Form1->ComboBox1->SetItemIndex(4);
  Draw();
  EXPECT_EQ(Of(Kind::Line).size(), 4u);
  EXPECT_EQ(Of(Kind::Arc).size(), 1u) << "arcs are never filtered";
  // With item 2 chosen, all tracks but the BOTTOMOVERLAY one are drawn.
  Form1->ComboBox1->SetItemIndex(2);
  Draw();
  EXPECT_EQ(Of(Kind::Line).size(), 4u + 5u) << "the top side leaves out the bottom overlay";
}

TEST_F(BoardRecorderTest, ArcsRunCounterclockwiseFromStartToEnd) {
  T_Arc arc;
  arc.X = 10;
  arc.Y = 20;
  arc.Radius = 2;
  arc.Layer = "TOPOVERLAY";
  // (0, 90) spans 90 degrees, (270, 90) wraps past 360 for a span of 180, and equal start and end
  // span the whole circle.
  for (auto [start, end] : {std::pair{0.f, 90.f}, {270.f, 90.f}, {45.f, 45.f}}) {
    arc.StartAngle = start;
    arc.EndAngle = end;
    ArcList.push_back(arc);
  }
  Draw();
  const std::vector<Primitive> arcs = Of(Kind::Arc);
  ASSERT_EQ(arcs.size(), 3u);
  EXPECT_EQ(arcs[0].X1, -393);
  EXPECT_EQ(arcs[0].Y1, 787);
  // Radius 2 becomes a Corner of 78 picture units; the TOPOVERLAY layer gives the green pen, as it
  // does for tracks.
  EXPECT_EQ(arcs[0].Corner, 78);
  EXPECT_EQ(arcs[0].Pen, colours::Green);
  EXPECT_EQ(arcs[0].SpanAngle, 90);
  EXPECT_EQ(arcs[1].StartAngle, 270);
  EXPECT_EQ(arcs[1].SpanAngle, 180);
  EXPECT_EQ(arcs[2].SpanAngle, 360) << "one point to itself is the whole circle";
}

TEST_F(BoardRecorderTest, ComponentMarksFollowTheRotation) {
  struct Case {
    float rotation;
    size_t strokes;  // cross, tip and corner
    Rgb corner_pen;
  } cases[] = {{30, 2, colours::Tooltip}, {45, 4, colours::Red},     {135, 4, colours::Purple},
               {225, 4, colours::Yellow}, {315, 4, colours::Teal},   {0, 4, colours::Tooltip},
               {90, 4, colours::Tooltip}};
  for (const Case& c : cases) {
    ComponentList = {Part("U1", c.rotation)};
    Draw();
    const std::vector<Primitive> strokes = MarkLines();
    ASSERT_EQ(strokes.size(), c.strokes) << c.rotation;
    // The first stroke is slanted for each tested rotation but 0 and 90, and level or upright for
    // those two.
    const bool diagonal = c.rotation != 0 && c.rotation != 90;
    EXPECT_EQ(strokes[0].X1 != strokes[0].X2 && strokes[0].Y1 != strokes[0].Y2, diagonal) << c.rotation;
    EXPECT_EQ(strokes.back().Pen, c.corner_pen) << c.rotation;
  }
  // 135 and 225 share their corner point.
  ComponentList = {Part("U1", 135), Part("U2", 225)};
  Draw();
  const std::vector<Primitive> strokes = MarkLines();
  // Four strokes per part, so strokes[2] and strokes[6] are the third stroke of U1 and of U2.
  EXPECT_EQ(strokes[2].X1, strokes[6].X1);
  EXPECT_EQ(strokes[2].Y1, strokes[6].Y1);
  // The upright tip at 0 points towards +Y: (cx, cy + 20).
  ComponentList = {Part("U1", 0, "MID")};
  Draw();
  // The part's centre Y is 393, so the tip ends 20 units above it at 413.
  EXPECT_EQ(MarkLines()[2].Y2, 393 + 20);
  EXPECT_EQ(MarkLines()[2].Pen, colours::Green) << "a side no rule names keeps the green pen";
  const std::vector<Primitive> texts = Of(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  // The designator is placed 10 units left of the centre X and 25 above the centre Y.
  EXPECT_EQ(texts[0].X1, -393 - 10);
  EXPECT_EQ(texts[0].Y1, 393 + 25);
  EXPECT_EQ(texts[0].Fill, colours::Tooltip);
}

// J1 is through-hole and item 2 of ComboBox1 filters it out, so only FID1's label and its two
// strokes remain.
TEST_F(BoardRecorderTest, FiducialsAreAlwaysDrawnAndFilteredPartsAreNot) {
  FiducialList = {Part("FID1", 45)};
  ComponentList = {Part("J1", 0)};
  ComponentList.back().is_throughhole = true;
  Form1->ComboBox1->SetItemIndex(2);
  Draw();
  const std::vector<Primitive> texts = Of(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(Picture().Texts[texts[0].TextIndex], "FID1");
  EXPECT_EQ(MarkLines().size(), 2u) << "fiducials get no corner mark";
}

TEST_F(BoardRecorderTest, WildCoordinatesSaturateInsteadOfOverflowing) {
  // Values beyond int32 clamp to its limits and NaN becomes 0; drawing with such inputs must still
  // finish and record primitives.
  EXPECT_EQ(PictureUnits(1e30), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PictureUnits(-1e30), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(PictureUnits(std::nan("")), 0);
  PadList = {Pad(1e30f, std::nanf(""), 1e38f, 1e38f, "RECTANGLE", "TOP", "1")};
  PanelSettings.BoardSizeX = 3e38f;
  Draw();
  EXPECT_FALSE(Picture().Primitives.empty());
}

TEST_F(BoardRecorderTest, AnUnwritablePadViewFileIsLoggedAndTheBoardStillDrawn) {
  PadList = {Pad(10, 20, 2, 1, "RECTANGLE", "TOP")};
  // The folder "missing" is never made, so board.PAD cannot be written: the log gets one line
  // naming it, then the closing line, and the pad is still drawn.
  Form1->ComboBox5->SetText((Scratch() / "missing" / "board.kicad_pcb").string());
  NoteBoardReadWhole(Form1->ComboBox5->Text());
  DrawPCBView();
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("board.PAD"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("VOROzuvav took: ", 0), 0u);
  EXPECT_EQ(Of(Kind::FillRect).size(), 1u);
}

TEST_F(BoardRecorderTest, ThePadViewFileNeverReplacesTheInput) {
  // An input already named board.PAD has the same name as the pad file; it must keep its bytes and
  // the board must still be drawn.
  const std::string input = ScratchFile("board.PAD");
  WriteFile(input, "the board itself");
  Form1->ComboBox5->SetText(input);
  NoteBoardReadWhole(input);
  DrawPCBView();
  EXPECT_EQ(ReadFile(input), "the board itself");
  EXPECT_TRUE(Viewer.BoardDrawn);
}

TEST(ViewTransformTest, ScaleOneIsTrueSizeAndBothAxesAreFlipped) {
  ViewState state;
  state.ViewOffsetX = -1968;
  state.ViewOffsetY = 984;
  // The offset (-1968, 984) lands at the middle (400, 300) of an 800 by 600 view; 100 board units
  // across come to about 378 pixels at scale 1 and 756 at scale 2.
  const ViewTransform t = ViewTransform::Of(state, 800, 600);
  const PixelPoint left = t.Map(0, 0), right = t.Map(PictureUnits(-100), 0);
  EXPECT_NEAR(right.X - left.X, 378, 1);
  EXPECT_GT(t.Map(0, 100).Y, t.Map(0, 200).Y) << "board Y grows upwards";
  EXPECT_DOUBLE_EQ(t.Map(-1968, 984).X, 400);
  EXPECT_DOUBLE_EQ(t.Map(-1968, 984).Y, 300);
  state.ViewScale = 2;
  const ViewTransform zoomed = ViewTransform::Of(state, 800, 600);
  EXPECT_NEAR(zoomed.Map(PictureUnits(-100), 0).X - zoomed.Map(0, 0).X, 756, 1);
  const PictureBox seen = zoomed.Visible();
  // At scale 2 the visible box still reaches at least 2083 units on either side of the centre in
  // X.
  EXPECT_LE(seen.Left, -1968 - 2083);
  EXPECT_GE(seen.Right, -1968 + 2083);
}

Primitive Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Primitive line;
  line.X1 = x1;
  line.Y1 = y1;
  line.X2 = x2;
  line.Y2 = y2;
  return line;
}

TEST(BoardPictureTest, TheIndexFindsWhatIsInViewInRecordingOrder) {
  BoardPicture picture;
  for (int i = 0; i < 1000; ++i) picture.Primitives.push_back(Line(i * 100, 0, i * 100 + 50, 50));
  // This line runs across the whole picture, over far more than 16 cells, so it sits in the large
  // list and is still found, last in recording order.
  picture.Primitives.push_back(Line(0, 0, 99999, 50));
  picture.BuildIndex();
  const std::vector<uint32_t> found = picture.PrimitivesIn({5010, 10, 5260, 20});
  EXPECT_EQ(found, (std::vector<uint32_t>{50, 51, 52, 1000}));
  // The bounds are 0 to 99999 by 0 to 50, which the first box holds and the second does not.
  EXPECT_TRUE(picture.Covers({-1, -1, 100000, 100}));
  EXPECT_FALSE(picture.Covers({0, 0, 100, 100}));
}

}  // namespace
