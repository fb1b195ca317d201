#include "gui/board_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVector>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/controls.h"
#include "viewer/board_picture.h"
#include "viewer/pixel_raster.h"
#include "viewer/view_state.h"

namespace {

QColor ToColor(Rgb rgb) { return QColor(rgb.R, rgb.G, rgb.B); }

// Labels smaller than this many pixels cannot be read and only cost time.
constexpr double kSmallestLabelPixels = 4.0;

class PicturePainter {
 public:
  PicturePainter(QPainter& painter, const BoardPicture& picture, const ViewTransform& view)
      : p_(painter), picture_(picture), view_(view), unit_(view.PixelsPerUnit()) {
    label_px_ = kLabelHeight * unit_;
    if (label_px_ >= kSmallestLabelPixels) {
      QFont font("Arial");
      font.setPixelSize(std::max(1, static_cast<int>(std::lround(label_px_ * 0.8))));
      p_.setFont(font);
    }
  }

  ~PicturePainter() { FlushLines(); }

  void Paint(const Primitive& item) {
    if (item.Kind == PrimitiveKind::Line) {
      // Runs of lines in one colour go to the painter together.
      if (!lines_.empty() && !(item.Pen == lines_pen_)) FlushLines();
      lines_pen_ = item.Pen;
      lines_.append(QLineF(Point(item.X1, item.Y1), Point(item.X2, item.Y2)));
      return;
    }
    FlushLines();
    switch (item.Kind) {
      case PrimitiveKind::Line:
        break;
      case PrimitiveKind::FillRect:
        p_.fillRect(Rect(item.X1, item.Y1, item.X2, item.Y2), ToColor(item.Fill));
        break;
      case PrimitiveKind::RoundRect: {
        SetPen(item.Pen);
        p_.setBrush(ToColor(item.Fill));
        const double radius = item.Corner * unit_ / 2;
        const QRectF rect = Rect(item.X1, item.Y1, item.X2, item.Y2);
        // A pad of a few pixels looks the same as a plain rectangle.
        if (radius < 1.0)
          p_.drawRect(rect);
        else
          p_.drawRoundedRect(rect, radius, radius);
        p_.setBrush(Qt::NoBrush);
        break;
      }
      case PrimitiveKind::Dot: {
        // A zero-length wide line: a round dot as wide as the pen.
        const double radius = item.Corner * unit_ / 2;
        const QPointF centre = Point(item.X1, item.Y1);
        if (radius < 1.0) {
          // Smaller than a pixel either way: one pixel.
          p_.fillRect(QRectF(centre.x() - 0.5, centre.y() - 0.5, 1, 1), ToColor(item.Pen));
          break;
        }
        p_.setPen(Qt::NoPen);
        p_.setBrush(ToColor(item.Pen));
        p_.drawEllipse(centre, radius, radius);
        p_.setBrush(Qt::NoBrush);
        pen_set_ = false;
        break;
      }
      case PrimitiveKind::Arc: {
        // The transform keeps the board's orientation, so the board's
        // counterclockwise angles are the painter's.
        SetPen(item.Pen);
        const double radius = item.Corner * unit_;
        const QPointF centre = Point(item.X1, item.Y1);
        p_.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                   static_cast<int>(std::lround(item.StartAngle * 16.0)), static_cast<int>(std::lround(item.SpanAngle * 16.0)));
        break;
      }
      case PrimitiveKind::Text: {
        if (label_px_ < kSmallestLabelPixels) break;
        const QString text = QString::fromStdString(picture_.Texts[item.TextIndex]);
        const QPointF corner = Point(item.X1, item.Y1);
        const QRectF box(corner, QSizeF(p_.fontMetrics().horizontalAdvance(text) + 2, label_px_));
        p_.fillRect(box, ToColor(item.Fill));
        p_.setPen(ToColor(item.Pen));
        pen_set_ = false;
        p_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
        break;
      }
    }
  }

 private:
  QPointF Point(int32_t u, int32_t v) const {
    const PixelPoint point = view_.Map(u, v);
    return {point.X, point.Y};
  }
  QRectF Rect(int32_t l, int32_t t, int32_t r, int32_t b) const { return QRectF(Point(l, t), Point(r, b)).normalized(); }
  void FlushLines() {
    if (lines_.isEmpty()) return;
    SetPen(lines_pen_);
    p_.drawLines(lines_);
    lines_.clear();
  }
  // One picture unit wide, as the recording pen; while a unit is less than
  // a pixel, the one-pixel line that the painter would draw anyway, by its
  // fast path.
  void SetPen(Rgb colour) {
    if (pen_set_ && colour == pen_colour_) return;
    QPen pen(ToColor(colour));
    pen.setWidthF(unit_ > 1.0 ? unit_ : 0.0);
    pen.setCosmetic(unit_ <= 1.0);
    p_.setPen(pen);
    pen_colour_ = colour;
    pen_set_ = true;
  }

  QPainter& p_;
  const BoardPicture& picture_;
  const ViewTransform& view_;
  double unit_;
  double label_px_ = 0;
  bool pen_set_ = false;
  Rgb pen_colour_;
  QVector<QLineF> lines_;
  Rgb lines_pen_;
};

// Where a picture unit is well under a pixel and no label is readable, the
// board is a field of shapes a few pixels across: they go straight into
// the pixels of one frame, which is then copied onto the device whole.
bool PaintsPixels(const ViewTransform& view) {
  const double unit = view.PixelsPerUnit();
  return unit <= 1.0 && kLabelHeight * unit < kSmallestLabelPixels;
}

class PixelPainter {
 public:
  PixelPainter(PixelRaster& raster, const ViewTransform& view) : raster_(raster), view_(view), unit_(view.PixelsPerUnit()) {}

  void Paint(const Primitive& item) {
    const uint32_t pen = PixelRaster::Opaque(item.Pen.Packed());
    const PixelPoint a = view_.Map(item.X1, item.Y1);
    switch (item.Kind) {
      case PrimitiveKind::Line: {
        const PixelPoint b = view_.Map(item.X2, item.Y2);
        raster_.Line(a.X, a.Y, b.X, b.Y, pen);
        break;
      }
      case PrimitiveKind::FillRect: {
        const PixelPoint b = view_.Map(item.X2, item.Y2);
        raster_.FillRect(a.X, a.Y, b.X, b.Y, PixelRaster::Opaque(item.Fill.Packed()));
        break;
      }
      case PrimitiveKind::RoundRect: {
        const PixelPoint b = view_.Map(item.X2, item.Y2);
        raster_.OutlinedRect(a.X, a.Y, b.X, b.Y, item.Corner * unit_ / 2, pen, PixelRaster::Opaque(item.Fill.Packed()));
        break;
      }
      case PrimitiveKind::Dot: {
        const double radius = item.Corner * unit_ / 2;
        if (radius < 1.0)
          raster_.FillRect(a.X - 0.5, a.Y - 0.5, a.X + 0.5, a.Y + 0.5, pen);
        else
          raster_.FillCircle(a.X, a.Y, radius, pen);
        break;
      }
      case PrimitiveKind::Arc:
        // In sixteenths of a degree, as the painter takes them.
        raster_.Arc(a.X, a.Y, item.Corner * unit_, std::lround(item.StartAngle * 16.0) / 16.0,
                    std::lround(item.SpanAngle * 16.0) / 16.0, pen);
        break;
      case PrimitiveKind::Text:
        break;  // too small to read at this scale
    }
  }

 private:
  PixelRaster& raster_;
  const ViewTransform& view_;
  double unit_;
};

template <typename Painter>
void PaintVisible(Painter& paint, const BoardPicture& picture, const ViewTransform& view) {
  const PictureBox visible = view.Visible();
  if (picture.Covers(visible)) {
    for (const Primitive& item : picture.Primitives) paint.Paint(item);
    return;
  }
  for (uint32_t index : picture.PrimitivesIn(visible)) paint.Paint(picture.Primitives[index]);
}

void PaintPixels(QPainter& painter, const BoardPicture& picture, const ViewTransform& logical) {
  // On a high-density screen the frame has the device's pixels, as the
  // painter would draw.
  const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  ViewTransform view = logical;
  if (ratio != 1.0) {
    view.Width = static_cast<int>(std::ceil(logical.Width * ratio));
    view.Height = static_cast<int>(std::ceil(logical.Height * ratio));
    view.PixelsPerUnitX *= ratio;
    view.PixelsPerUnitY *= ratio;
  }
  // Kept from paint to paint: a fresh frame of this size costs more in
  // first touches of its memory than the drawing itself.
  static QImage frame;
  if (frame.size() != QSize(view.Width, view.Height)) frame = QImage(view.Width, view.Height, QImage::Format_RGB32);
  frame.setDevicePixelRatio(ratio);
  PixelRaster raster(reinterpret_cast<uint32_t*>(frame.bits()), frame.width(), frame.height(),
                     static_cast<int>(frame.bytesPerLine() / 4));
  raster.Fill(PixelRaster::Opaque(Viewer.LayerColours[4].Packed()));
  PixelPainter paint(raster, view);
  PaintVisible(paint, picture, view);
  painter.drawImage(QPointF(0, 0), frame);
}

}  // namespace

BoardCanvas::BoardCanvas(TPaintBox* box, QWidget* parent) : QWidget(parent), box_(box) {
  setAttribute(Qt::WA_OpaquePaintEvent, box->Opaque);
  setMinimumSize(100, 100);
}

void BoardCanvas::PaintView(QPainter& painter, int width, int height, bool straight_to_pixels) {
  const bool drawn = Viewer.BoardDrawn && Viewer.Picture;
  const ViewTransform view = ViewTransform::Of(Viewer, width, height);
  if (drawn && straight_to_pixels && width > 0 && height > 0 && PaintsPixels(view)) {
    PaintPixels(painter, *Viewer.Picture, view);
    return;
  }
  painter.fillRect(0, 0, width, height, ToColor(Viewer.LayerColours[4]));
  if (!drawn) return;
  PicturePainter paint(painter, *Viewer.Picture, view);
  PaintVisible(paint, *Viewer.Picture, view);
}

void BoardCanvas::paintEvent(QPaintEvent*) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  QPainter painter(this);
  PaintView(painter, width(), height());
  if (box_->OnPaint) box_->OnPaint();
}

void BoardCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  box_->SetBounds(x(), y(), width(), height());
}

void TakeScreenDpi(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  if (!screen) return;
  const QSizeF mm = screen->physicalSize();
  const QSize px = screen->size();
  // A screen that reports no size keeps the default of 96.
  if (mm.width() > 0 && mm.height() > 0) {
    Viewer.PhysicalDpiX = px.width() * 25.4 / mm.width();
    Viewer.PhysicalDpiY = px.height() * 25.4 / mm.height();
  }
}
