// Zoom, pan, scroll bars and keys of the board view, without a window.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "model/globals.h"
#include "platform/keys.h"
#include "test_support.h"
#include "viewer/draw_pcb_view.h"
#include "viewer/view_state.h"

namespace {

class ViewCommandsTest : public BoardTest {
 protected:
  TForm1& f() { return *Form1; }
  // Sets the board size and an input name, then draws; each such draw puts the scale back to 1, as
  // tested below.
  void DrawBoard(float width, float height) {
    PanelSettings.BoardSizeX = width;
    PanelSettings.BoardSizeY = height;
    f().ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    DrawPCBView();
  }
};

TEST_F(ViewCommandsTest, StepsFollowTheScale) {
  struct Case {
    double scale;
    int small, large;
  } cases[] = {{1, 1000, 4000}, {2, 500, 2000}, {256, 3, 15}, {1.0 / 256, 256000, 1024000}};
  for (const Case& c : cases) {
    const ScrollSteps steps = StepsForScale(kScrollMin, kScrollMax, c.scale);
    EXPECT_EQ(steps.Small, c.small) << c.scale;
    EXPECT_EQ(steps.Large, c.large) << c.scale;
  }
  // The bars already hold the scale 1 steps before any zoom.
  EXPECT_EQ(f().ScrollBarH->SmallChange, 1000);
  EXPECT_EQ(f().ScrollBarV->LargeChange, 4000);
}

TEST_F(ViewCommandsTest, ZoomStaysWithinItsLimitsAndTheParentItemDoesNothing) {
  // The scale doubles per click and stops at 256, reached after eight clicks, so the ninth does
  // nothing; twenty halvings stop at 1/256.
  for (int i = 0; i < 9; ++i) f().In1->Click();
  EXPECT_EQ(Viewer.ViewScale, 256.0);
  EXPECT_EQ(f().ScrollBarH->SmallChange, 3);
  EXPECT_EQ(f().ScrollBarH->LargeChange, 15);
  for (int i = 0; i < 20; ++i) f().Out1->Click();
  EXPECT_EQ(Viewer.ViewScale, 1.0 / 256);
  // Zoom1 is the parent menu item of In1 and Out1.
  f().Zoom1->Click();
  EXPECT_EQ(Viewer.ViewScale, 1.0 / 256);
  f().Full1Click();
  EXPECT_EQ(Viewer.ViewScale, 1.0);
}

TEST_F(ViewCommandsTest, PanStopsAtTheEndsOfTheBars) {
  // The bars run from -10000 to 10000. Left at -10000 stays put, and right from 9500 stops at
  // 10000 instead of 10500.
  f().ScrollBarH->SetPosition(-10000);
  f().Left1->Click();
  EXPECT_EQ(f().ScrollBarH->Position(), -10000);
  f().ScrollBarH->SetPosition(9500);
  f().Right1->Click();
  EXPECT_EQ(f().ScrollBarH->Position(), 10000);
  f().ScrollBarV->SetPosition(0);
  // Down adds the small step of 1000; two Ups from there end at -1000.
  f().Down1Click();
  EXPECT_EQ(f().ScrollBarV->Position(), 1000);
  f().Up1Click();
  f().Up1Click();
  EXPECT_EQ(f().ScrollBarV->Position(), -1000);
}

TEST_F(ViewCommandsTest, ScrollingBeforeAnyDrawMovesNoOffset) {
  f().ScrollBarH->SetPosition(5000);
  f().ScrollBarV->SetPosition(-3000);
  EXPECT_EQ(Viewer.ViewOffsetX, 0);
  EXPECT_EQ(Viewer.ViewOffsetY, 0);
  EXPECT_FALSE(Viewer.BoardDrawn);
}

TEST_F(ViewCommandsTest, TheBarsMoveTheViewByUpToOneBoardEachWay) {
  DrawBoard(100, 50);
  f().ScrollBarH->SetPosition(5000);
  f().ScrollBarV->SetPosition(5000);
  // A quarter of the 20000 range moves the view by half a board: X is -1968 + 2*(-3936)*0.25 =
  // -3936 and Y is 984 - 984 = 0. The far end, -10000, moves a whole board to 1968.
  EXPECT_DOUBLE_EQ(Viewer.ViewOffsetX, -1968 + 2.0 * -3936 * 5000 / 20000);
  EXPECT_DOUBLE_EQ(Viewer.ViewOffsetY, 984 - 2.0 * 1968 * 5000 / 20000);
  f().ScrollBarH->SetPosition(-10000);
  EXPECT_DOUBLE_EQ(Viewer.ViewOffsetX, -1968 + 3936);
  f().Full1Click();
  EXPECT_EQ(f().ScrollBarH->Position(), 0);
  EXPECT_DOUBLE_EQ(Viewer.ViewOffsetX, -1968);
  EXPECT_DOUBLE_EQ(Viewer.ViewOffsetY, 984);
}

TEST_F(ViewCommandsTest, ARedrawTakesTheStepsOfScaleOne) {
  DrawBoard(100, 50);
  // Four zooms in give scale 16 and a small step of 1000/16 = 62.5, cut to 62.
  for (int i = 0; i < 4; ++i) f().In1->Click();
  EXPECT_EQ(f().ScrollBarH->SmallChange, 62);
  DrawBoard(100, 50);
  EXPECT_EQ(Viewer.ViewScale, 1.0);
  EXPECT_EQ(f().ScrollBarH->SmallChange, 1000);
  EXPECT_EQ(f().ScrollBarV->LargeChange, 4000);
}

TEST_F(ViewCommandsTest, ViewerKeysActOnlyWhileTheViewerIsInFront) {
  // With another page in front, neither the arrow nor the page key moves or zooms.
  f().PageControl1->UserSelectPage(f().TabSheet8);  // Component List
  f().OnKeyDown(VK_RIGHT);
  f().OnKeyDown(VK_PRIOR);
  EXPECT_EQ(f().ScrollBarH->Position(), 0);
  EXPECT_EQ(Viewer.ViewScale, 1.0);

  f().ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
  f().PageControl1->UserSelectPage(f().TabSheet5);
  // Each key acts on the state the one before left. Right and down add 1000. PRIOR doubles the
  // scale and NEXT halves it. A right at scale 2 moves only 500. HOME returns scale 1 and both
  // bars to 0.
  struct Case {
    int key;
    int h, v;
    double scale;
  } cases[] = {{VK_RIGHT, 1000, 0, 1},   {VK_LEFT, 0, 0, 1},     {VK_DOWN, 0, 1000, 1},
               {VK_UP, 0, 0, 1},         {VK_PRIOR, 0, 0, 2},    {VK_PRIOR, 0, 0, 4},
               {VK_NEXT, 0, 0, 2},       {VK_RIGHT, 500, 0, 2},  {VK_HOME, 0, 0, 1}};
  for (const Case& c : cases) {
    f().OnKeyDown(c.key);
    EXPECT_EQ(f().ScrollBarH->Position(), c.h) << c.key;
    EXPECT_EQ(f().ScrollBarV->Position(), c.v) << c.key;
    EXPECT_EQ(Viewer.ViewScale, c.scale) << c.key;
  }
}

TEST_F(ViewCommandsTest, EnterOnTheFeederListStillRefreshesTheInputAndMovesNothing) {
  f().PageControl1->UserSelectPage(f().TabSheet1);
  f().ComboBox5->SetText("board.kicad_pcb");
  // Enter on this page leaves the scale and bars as they were.
  f().OnKeyDown(VK_RETURN);
  EXPECT_EQ(Viewer.ViewScale, 1.0);
  EXPECT_EQ(f().ScrollBarH->Position(), 0);
}

TEST_F(ViewCommandsTest, TheGridsWheelZooms) {
  // Wheel down on these grids zooms in and wheel up zooms out: 2, then 1, then 0.5.
  f().StringGrid1->OnMouseWheelDown();
  EXPECT_EQ(Viewer.ViewScale, 2.0);
  f().StringGrid6->OnMouseWheelUp();
  f().StringGrid7->OnMouseWheelUp();
  EXPECT_EQ(Viewer.ViewScale, 0.5);
}

TEST_F(ViewCommandsTest, ColourPanelsShowTheLayerColours) {
  // The panels' colours and font colours, the keep-out panel's hint, the panel's seven children
  // and the status bar's scale caption are all set when the form is created.
  EXPECT_EQ(f().TCol->Color, 0xFF0000);
  EXPECT_EQ(f().BGCol->Color, 0x000000);
  EXPECT_EQ(f().MLCol->Color, 0x808080);
  EXPECT_EQ(f().BOCol->FontColor, 0x000000);
  EXPECT_EQ(f().TCol->FontColor, 0xFFFFFF);
  EXPECT_EQ(f().KOCol->Hint(), "KeepOut Layer");
  EXPECT_EQ(f().Panel25->Children.size(), 7u);
  ASSERT_EQ(f().StatusBar2->Panels.size(), 4u);
  EXPECT_EQ(f().StatusBar2->Panels[2].Text, "Scale:");
}

}  // namespace
