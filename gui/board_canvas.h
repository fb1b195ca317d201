// The PCB Viewer page's paint box: the background colour, then the recorded
// board through the view transform. Only what is in view is painted.
#pragma once

#include <QWidget>

#include "viewer/view_transform.h"

class QPainter;
class TPaintBox;

class BoardCanvas : public QWidget {
 public:
  explicit BoardCanvas(TPaintBox* box, QWidget* parent = nullptr);
  // Paints the view state onto any device of the given size (the widget,
  // or an image in tests and benchmarks). Views of the whole board go
  // straight into pixels unless `straight_to_pixels` is false, which draws
  // every scale through the painter (to compare the two).
  static void PaintView(QPainter& painter, int width, int height, bool straight_to_pixels = true);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPaintBox* box_;
};

// The screen's physical dots per inch into the view state, so scale 1 is
// the board's true size.
void TakeScreenDpi(const QWidget& widget);
