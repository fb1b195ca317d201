#include "gui/wait_stop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "gui/bindings.h"

namespace {

// What a user does to give a command.
bool IsCommandInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

WaitStop::WaitStop(QPushButton* button, QObject* parent) : QObject(parent), button_(button) {
  button_->hide();
  connect(button_, &QPushButton::clicked, this, [this] { stopped_ = true; });
}

WaitStop::~WaitStop() { End(); }

bool WaitStop::Step(const std::string& what) {
  if (!waiting_) {
    waiting_ = true;
    stopped_ = false;
    button_->setToolTip(ToQt(what));
    button_->show();
    // Installed last, this filter sees every event before the window's own.
    qApp->installEventFilter(this);
  }
  QApplication::processEvents(QEventLoop::AllEvents);
  return !stopped_;
}

void WaitStop::End() {
  if (!waiting_) return;
  waiting_ = false;
  qApp->removeEventFilter(this);
  button_->hide();
}

bool WaitStop::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!IsCommandInput(type)) return false;
  // Input reaches a window first and its widget next: the widget decides.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget && type != QEvent::Shortcut && type != QEvent::ShortcutOverride) return false;
  if (widget == button_ && type != QEvent::Close) return false;
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) stopped_ = true;
  // A close left accepted would still close the window.
  if (type == QEvent::Close) event->ignore();
  return true;
}
