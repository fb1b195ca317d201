// The board on the PCB Viewer page: painting, keys, the grids' wheel and
// the pad view file, through the real window.
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "gui/board_canvas.h"
#include "gui/grid_view.h"
#include "platform/keys.h"
#include "viewer/board_recorder.h"
#include "viewer/draw_pcb_view.h"
#include "viewer/view_state.h"
#include "window_test_support.h"

namespace {

// Paints the viewer's picture into images and drives the PCB Viewer page of the real window; the
// helpers read and set the shared `Viewer` and `Form1` state rather than the widget alone, so each
// test sets up that state before it paints or presses keys.
class BoardViewWindowTest : public WindowTest {
 protected:
  // Builds the transform from the current `Viewer` state and this image's size, so the answer
  // changes with zoom and offset; x is negated before mapping, so a pad at x = 10 mm is looked up
  // as PictureUnits(-10), as the offsets in the first test also do.
  static QRgb At(const QImage& image, float x_mm, float y_mm) {
    const ViewTransform view = ViewTransform::Of(Viewer, image.width(), image.height());
    const PixelPoint p = view.Map(PictureUnits(-x_mm), PictureUnits(y_mm));
    return image.pixel(static_cast<int>(p.X), static_cast<int>(p.Y));
  }
  // The image is filled white first, so any pixel still white was never painted;
  // `straight_to_pixels` picks between the two ways of painting that a later test compares.
  QImage Paint(int width, int height, bool straight_to_pixels = true) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    BoardCanvas::PaintView(painter, width, height, straight_to_pixels);
    return image;
  }
  // Events are processed after the tab change so its handlers, which draw the board and write the
  // pad file, have run before the caller checks anything.
  void OpenViewer(MainWindow& window) {
    window.Tabs()->setCurrentIndex(Form1->TabSheet5->PageIndex);
    QApplication::processEvents();
  }
  QWidget* Canvas() { return Widget<QWidget>("PaintBox1"); }
};

// Only square pads: `size` fills both SizeX and SizeY.
T_Pad Pad(float x, float y, float size, const char* shape, const char* layer, const char* name) {
  T_Pad pad;
  pad.X = x;
  pad.Y = y;
  pad.SizeX = pad.SizeY = size;
  pad.Shape = shape;
  pad.Layer = layer;
  pad.Name = name;
  return pad;
}

// The white fill comes back black, so PaintView paints a black background even before any board is
// drawn.
TEST_F(BoardViewWindowTest, PadsShowInTheirLayerColoursOnTheBackground) {
  QImage before = Paint(200, 100);
  EXPECT_EQ(before.pixel(100, 50), qRgb(0, 0, 0)) << "before any draw only the background";
  PanelSettings.BoardSizeX = 30;
  PanelSettings.BoardSizeY = 20;
  PadList = {Pad(10, 10, 2, "RECTANGLE", "TOP", "2"), Pad(20, 10, 1.6f, "ROUND", "MULTILAYER", "3")};
  Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
  DrawPCBView();
  const QImage image = Paint(400, 300);
  // The corner at (2, 2) lies off the 30 x 20 board and keeps the background.
  EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
  // The TOP rectangle is expected in red and the MULTILAYER round pad in grey.
  EXPECT_EQ(At(image, 10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(At(image, 20, 10), qRgb(128, 128, 128));
  // Zoomed in, the first pad fills the centre of the view.
  for (int i = 0; i < 5; ++i) Form1->ZoomIn1Click(Form1->In1);
  // Centres the view on the first pad, with x negated as in `At`; y is moved 30 picture units more
  // to keep clear of the label.
  Viewer.ViewOffsetX = PictureUnits(-10);
  Viewer.ViewOffsetY = PictureUnits(10) - 30;  // clear of the label below the centre
  // At (200, 110), 40 pixels above the centre of the 400 x 300 image, five zooms make the pad
  // large enough to cover that pixel.
  EXPECT_EQ(Paint(400, 300).pixel(200, 300 / 2 - 40), qRgb(255, 0, 0));
}

TEST_F(BoardViewWindowTest, ABoardGoesFromProcessToTheViewerAndAnswersTheKeys) {
  MainWindow& window = Start();
  ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
  OpenViewer(window);
  ASSERT_TRUE(Viewer.BoardDrawn);
  EXPECT_GT(Viewer.Picture->Primitives.size(), 1000u);
  const std::string pad_view = ReadFile((Scratch() / "jobs" / "RP2040-PICO-PC_rev_D.PAD").string());
  // `rfind(prefix, 0) == 0` is a starts-with test: the pad file must open with its header line
  // followed by a FillRect record.
  EXPECT_EQ(pad_view.rfind("#Pad View File\r\npGMetaCanvas->FillRect:", 0), 0u);

  const QImage shown = Canvas()->grab().toImage();
  int lit = 0;
  // Samples every second pixel in both directions, a quarter of the canvas, and counts those that
  // are not background black.
  for (int y = 0; y < shown.height(); y += 2)
    for (int x = 0; x < shown.width(); x += 2) lit += shown.pixel(x, y) != qRgb(0, 0, 0);
  EXPECT_GT(lit, 100) << "the board shows on the black background";

  auto* bar = Widget<QScrollBar>("ScrollBarH");
  // PageUp doubles the scale to 2, Right moves the horizontal bar to 500 in both the form's and
  // Qt's scroll bar, and Home returns scale 1, bar 0 and the centred offset.
  Type(Canvas(), Qt::Key_PageUp);
  EXPECT_EQ(Viewer.ViewScale, 2.0);
  Type(Canvas(), Qt::Key_Right);
  EXPECT_EQ(Form1->ScrollBarH->Position(), 500);
  EXPECT_EQ(bar->value(), 500);
  EXPECT_NE(Viewer.ViewOffsetX, Viewer.ViewCentreX);
  Type(Canvas(), Qt::Key_Home);
  EXPECT_EQ(Viewer.ViewScale, 1.0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(Viewer.ViewOffsetX, Viewer.ViewCentreX);

  // On the Component List the arrows move in the grid, not the hidden view.
  window.Tabs()->setCurrentIndex(Form1->TabSheet8->PageIndex);
  QApplication::processEvents();
  // With the Component List shown, the same keys go to its grid, so the bar stays at 0 and the
  // scale at 1.
  Type(window.GridOf(Form1->StringGrid6), Qt::Key_Right);
  Type(window.GridOf(Form1->StringGrid6), Qt::Key_PageUp);
  EXPECT_EQ(Form1->ScrollBarH->Position(), 0);
  EXPECT_EQ(Viewer.ViewScale, 1.0);
}

TEST_F(BoardViewWindowTest, TheWholeBoardDrawnStraightIntoPixelsLooksAsThePainterDrawsIt) {
  MainWindow& window = Start();
  ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
  OpenViewer(window);
  ASSERT_TRUE(Viewer.BoardDrawn);
  // Scale 1 and 2 go straight into pixels. A round pad's edge or an arc's
  // chord may fall a pixel apart, so a pixel counts as wrong only where
  // the other picture lacks its colour in the 3 x 3 pixels around it.
  const auto near = [](const QImage& image, int x, int y, QRgb colour) {
    // Checks the 3 x 3 block around (x, y); `valid` skips neighbours outside the image, so pixels
    // on the edge compare against fewer neighbours.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour) return true;
    return false;
  };
  // First pass at scale 1, then ZoomIn1Click raises the scale for the second pass.
  for (int zoom = 0; zoom < 2; ++zoom) {
    const QImage pixels = Paint(900, 700), painted = Paint(900, 700, false);
    int lit = 0, wrong = 0;
    for (int y = 0; y < painted.height(); ++y)
      for (int x = 0; x < painted.width(); ++x) {
        const QRgb mine = pixels.pixel(x, y), theirs = painted.pixel(x, y);
        lit += theirs != qRgb(0, 0, 0);
        // A differing pixel counts as wrong only if its colour is missing near it in the other
        // image, checked both ways; an edge shifted by one pixel passes both checks.
        wrong += mine != theirs && (!near(painted, x, y, mine) || !near(pixels, x, y, theirs));
      }
    EXPECT_GT(lit, 10000) << "scale " << Viewer.ViewScale;
    // Allows wrong pixels up to half a percent of the lit ones: with 10000 lit, at most 49 may be
    // wrong.
    EXPECT_LT(wrong, lit / 200) << "scale " << Viewer.ViewScale;
    Form1->ZoomIn1Click(Form1->In1);
  }
}

TEST_F(BoardViewWindowTest, TheWheelOverTheFeederListZoomsAndScrollsTheGrid) {
  MainWindow& window = Start();
  // At this size the feeder grid has more rows than it can show, which the assert below requires
  // before any scrolling is tested.
  window.resize(695, 516);
  ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
  window.Tabs()->setCurrentIndex(Form1->TabSheet1->PageIndex);
  QApplication::processEvents();
  GridView* grid = window.GridOf(Form1->StringGrid1);
  QScrollBar* rows = grid->verticalScrollBar();
  ASSERT_GT(rows->maximum(), 0) << "the grid must be able to scroll";
  const QPointF inside(20, 20);
  // An angle delta of -120 is one notch down: the scale goes from 1 to 2 and the rows scroll too.
  // The +240 below is two notches up, taking 2 to 0.5, one halving per notch.
  QWheelEvent down(inside, grid->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &down);
  EXPECT_EQ(Viewer.ViewScale, 2.0);
  EXPECT_GT(rows->value(), 0);
  QWheelEvent up(inside, grid->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, 240), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &up);
  EXPECT_EQ(Viewer.ViewScale, 0.5);
}

TEST_F(BoardViewWindowTest, AnUnwritablePadViewFileIsLoggedOnceAndTheBoardStillDrawn) {
  MainWindow& window = Start();
  ProcessKicadBoard("RP2040-PICO-PC_rev_D.kicad_pcb", "Quad AutoProgram *.PRN");
  // A folder where the pad view file goes: the input box still names the
  // board read, so the view writes its pad file, and cannot.
  const auto pad_view = Scratch() / "jobs" / "RP2040-PICO-PC_rev_D.PAD";
  // A folder with the pad file's name makes writing that file fail, while the board can still be
  // drawn.
  std::filesystem::remove(pad_view);
  std::filesystem::create_directory(pad_view);
  // Lines are counted first, so only the lines added by opening the viewer are compared.
  const int before = Form1->Memo1->Lines.Count();
  OpenViewer(window);
  std::vector<std::string> added;
  for (int i = before; i < Form1->Memo1->Lines.Count(); ++i) added.push_back(Form1->Memo1->Lines[i]);
  // Exactly two lines: one naming the pad file, then a line starting with the timing text, so the
  // failure is logged only once.
  ASSERT_EQ(added.size(), 2u);
  EXPECT_NE(added[0].find("RP2040-PICO-PC_rev_D.PAD"), std::string::npos) << added[0];
  EXPECT_EQ(added[1].rfind("VOROzuvav took: ", 0), 0u);
  EXPECT_GT(Viewer.Picture->Primitives.size(), 1000u);
}

}  // namespace
