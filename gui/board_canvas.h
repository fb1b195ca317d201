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
  // or an image in tests and benchmarks).
  static void PaintView(QPainter& painter, int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPaintBox* box_;
};

// The screen's physical dots per inch into the view state, so scale 1 is
// the board's true size.
void TakeScreenDpi(const QWidget& widget);
