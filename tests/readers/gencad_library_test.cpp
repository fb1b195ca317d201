// The GenCAD library sections line by line: pads, pad stacks and shapes, as
// their handlers leave them in the read's own lists. Units are millimetres
// unless a case says otherwise.
#include <algorithm>

#include "app/form1.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "readers/scan_gencad/gencad_handlers.h"
#include "test_support.h"

namespace {

using namespace gencad;

class GenCADLibraryTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    trace_.Open(ScratchFile("library.TST"));
    read_.LengthUnit = kMillimetre;
  }
  void Pads(std::initializer_list<const char*> lines) {
    for (const char* line : lines) ReadGenCADPadsLine(read_, trace_, line);
  }
  void Stacks(std::initializer_list<const char*> lines) {
    for (const char* line : lines) ReadGenCADPadStacksLine(read_, trace_, line);
  }
  void Shapes(std::initializer_list<const char*> lines) {
    for (const char* line : lines) ReadGenCADShapesLine(read_, trace_, line);
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  GenCADRead read_;
  OutputFile trace_;
};

TEST_F(GenCADLibraryTest, PadShapesBecomeLibraryPadsUnderTheirName) {
  struct Case {
    int unit;
    std::vector<const char*> lines;
    float x, y, size_x, size_y;
    const char* shape;
    const char* layer;
  } cases[] = {
      // An undrilled header appends nothing; its shape line is the pad.
      {kMillimetre, {"PAD P1 RECTANGULAR -1", "RECTANGLE -0.75 -0.5 1.5 1.0"}, -0.75f, -0.5f, 1.5f, 1.0f, "RECTANGLE",
       "TOP"},
      {kMillimetre, {"PAD P1 RECTANGULAR 0", "RECTANGLE -0.75 -0.5 1.5 1.0"}, -0.75f, -0.5f, 1.5f, 1.0f, "RECTANGLE",
       "TOP"},
      // -1 in inches is still "no drill", not a 25.4 mm hole.
      {kInch, {"PAD P1 RECTANGULAR -1", "RECTANGLE 0 0 0.06 0.04"}, 0, 0, 1.524f, 1.016f, "RECTANGLE", "TOP"},
      // CIRCLE gives the centre and the radius: a 1.6 mm round pad.
      {kMillimetre, {"PAD P1 ROUND 0", "CIRCLE 1 1 0.8"}, 0.2f, 0.2f, 1.6f, 1.6f, "ROUND", "MUL"},
      // A polygon pad is as large as its outline; the arc from 0 to 90
      // degrees reaches (0, 1).
      {kMillimetre, {"PAD P1 POLYGON 0", "LINE -1 0 1 0", "ARC 1 0 0 1 0 0"}, -1, 0, 2, 1, "RECTANGLE", "DIRO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    read_ = GenCADRead{};
    read_.LengthUnit = c.unit;
    for (const char* line : c.lines) ReadGenCADPadsLine(read_, trace_, line);
    ASSERT_EQ(read_.PackagePadList.size(), 1u);
    const T_Pad& pad = read_.PackagePadList.back();
    EXPECT_EQ(pad.Name, "P1");
    EXPECT_EQ(pad.LibraryRef, "P1");
    EXPECT_NEAR(pad.X, c.x, 1e-5);
    EXPECT_NEAR(pad.Y, c.y, 1e-5);
    EXPECT_NEAR(pad.SizeX, c.size_x, 1e-5);
    EXPECT_NEAR(pad.SizeY, c.size_y, 1e-5);
    EXPECT_EQ(pad.Shape, c.shape);
    EXPECT_EQ(pad.Layer, c.layer);
    EXPECT_FALSE(read_.CurrentThroughHole);
  }
}

TEST_F(GenCADLibraryTest, DrilledPadHeaderFilesItsHole) {
  Pads({"PAD V1 ROUND 0.6"});
  EXPECT_TRUE(Logged("HOLE V1 ROUND 0.600"));
  ASSERT_EQ(read_.PackagePadList.size(), 1u);
  const T_Pad& hole = read_.PackagePadList.front();
  EXPECT_EQ(hole.Layer, "HOLE");
  EXPECT_EQ(hole.Shape, "ROUND");
  EXPECT_FLOAT_EQ(hole.SizeX, 0.3f);
  EXPECT_FLOAT_EQ(hole.SizeY, 0.3f);
  EXPECT_TRUE(read_.CurrentThroughHole);
  EXPECT_FLOAT_EQ(read_.PadDrill["V1"], 0.6f);
}

TEST_F(GenCADLibraryTest, PadArcIsLoggedAndStaysOffTheBoard) {
  Pads({"PAD P9 POLYGON 0", "ARC 1 0 0 1 0 0", "LINE 0 0 1 1"});
  EXPECT_TRUE(Logged("ARC 270.000 180.000 1.000"));
  // The pad's outline is pad geometry: nothing is drawn at the board's
  // origin, and a LINE widens the pad instead of being dropped.
  EXPECT_TRUE(ArcList.empty());
  ASSERT_EQ(read_.PackagePadList.size(), 1u);
  EXPECT_FLOAT_EQ(read_.PackagePadList.front().SizeX, 1);
  EXPECT_FLOAT_EQ(read_.PackagePadList.front().SizeY, 1);
}

TEST_F(GenCADLibraryTest, UnexpectedPadLinesAreReported) {
  read_.LineNumber = 7;
  Pads({"POLYGON 1 2"});
  Stacks({"PADS x"});
  EXPECT_TRUE(Logged("Error in $PAD Line 7 Unexpected input POLYGON 1 2"));
  EXPECT_TRUE(Logged("Error in $PADSTACKS Line 7 Unexpected input PADS x"));
}

TEST_F(GenCADLibraryTest, PadStackLayersFollowTheirPadLines) {
  struct Case {
    std::vector<const char*> pad_lines;
    const char* pad_name;
    const char* layer;
  } cases[] = {
      {{"PAD P1 TOP 0 0"}, "P1", "TOP"},
      {{"PAD P1 BOTTOM 0 0"}, "P1", "BOTTOM"},
      {{"PAD P1 BOTTOM 0 0", "PAD P1 TOP 0 0"}, "P1", "MUL"},
      {{"PAD P1 TOP 0 0", "PAD P1 BOTTOM 0 0"}, "P1", "MUL"},
      {{"PAD P1 ALL 0 0"}, "P1", "MUL"},
      // An inner layer keeps what the stack had; on its own it still names
      // the pad.
      {{"PAD P1 TOP 0 0", "PAD P2 INNER1 0 0"}, "P1", "TOP"},
      {{"PAD P2 INNER1 0 0"}, "P2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad_lines.back());
    // The side flags start afresh with every stack: a bottom pad of the
    // stack before does not make this one multilayer.
    Stacks({"PADSTACK PS0 0", "PAD P0 BOTTOM 0 0", "PADSTACK PS1 0"});
    for (const char* line : c.pad_lines) ReadGenCADPadStacksLine(read_, trace_, line);
    const T_PadStack& stack = read_.PadStackList.back();
    EXPECT_EQ(stack.Name, "PS1");
    EXPECT_EQ(stack.PadName, c.pad_name);
    EXPECT_EQ(stack.Layer, c.layer);
    EXPECT_FALSE(stack.is_throughhole);
  }
  EXPECT_TRUE(Logged("PADSTACK PS1 0.000"));
  EXPECT_TRUE(Logged("PAD P1 TOP 0.000 0.000"));
}

TEST_F(GenCADLibraryTest, PadLineBeforeAnyStackAppendsNothing) {
  Stacks({"PAD P1 TOP 0 0"});
  EXPECT_TRUE(read_.PadStackList.empty());
  EXPECT_TRUE(Logged("PAD P1 TOP 0.000 0.000"));
}

TEST_F(GenCADLibraryTest, ShapesKeepOutlineAndPinsInTheirOwnFrame) {
  Shapes({"SHAPE \"Lib:S 1\" 0 0", "INSERT SMD", "LINE 0 1 2 1", "ARC 0 1 -1 0 2 1", "CIRCLE 1 2 0.5",
          "RECTANGLE 0 0 1 1", "HEIGHT 3", "ATTRIBUTE x", "PIN \"1\" PAD5 1.27 -0.635 TOP 90 0"});
  ASSERT_EQ(read_.Shapes.count("Lib:S 1"), 1u);
  const Shape& shape = read_.Shapes["Lib:S 1"];
  EXPECT_EQ(shape.insert, Shape::Insert::SurfaceMount);
  ASSERT_EQ(shape.lines.size(), 1u);
  // Y keeps its sign: the shape's frame has Y up like the board.
  EXPECT_FLOAT_EQ(shape.lines[0].Y1, 1);
  EXPECT_FLOAT_EQ(shape.lines[0].X2, 2);
  EXPECT_EQ(shape.lines[0].Layer, "TOPOVERLAY");
  EXPECT_TRUE(Logged("TOPOVERLAY LAYER:  0.00  1.00  2.00  1.00)"));
  ASSERT_EQ(shape.arcs.size(), 2u);
  EXPECT_FLOAT_EQ(shape.arcs[0].X, 2);
  EXPECT_FLOAT_EQ(shape.arcs[0].Y, 1);
  EXPECT_FLOAT_EQ(shape.arcs[0].Radius, 2);
  EXPECT_FLOAT_EQ(shape.arcs[0].StartAngle, 180);
  EXPECT_FLOAT_EQ(shape.arcs[0].EndAngle, 198.43495f);
  EXPECT_FLOAT_EQ(shape.arcs[1].Radius, 0.5f);
  EXPECT_FLOAT_EQ(shape.arcs[1].EndAngle, 360);
  ASSERT_EQ(shape.pins.size(), 1u);
  const T_Pin& pin = read_.PinList[shape.pins[0]];
  // The position keeps its fraction; the names are the pin's own.
  EXPECT_FLOAT_EQ(pin.X, 1.27f);
  EXPECT_FLOAT_EQ(pin.Y, -0.635f);
  EXPECT_EQ(pin.Name, "1");
  EXPECT_EQ(pin.PadName, "PAD5");
  EXPECT_EQ(pin.Pattern, "Lib:S 1");
  EXPECT_FLOAT_EQ(pin.Rotation, 90);
  EXPECT_TRUE(pin.is_top);
}

TEST_F(GenCADLibraryTest, UnexpectedShapeLineIsLogged) {
  read_.LineNumber = 3;
  Shapes({"POLYGON 1 2"});
  EXPECT_TRUE(Logged("Error in SHAPE Line 3 Unexpected input POLYGON 1 2"));
}

}  // namespace
