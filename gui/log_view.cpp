#include "gui/log_view.h"

#include <QScrollBar>
#include <QTimer>

#include "platform/controls.h"

LogView::LogView(TMemo* memo, QWidget* parent) : QPlainTextEdit(parent), memo_(memo) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  seen_edits_ = memo_->Lines.EditCount();
  Flush();
}

void LogView::ScheduleFlush() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, &LogView::Flush);
}

namespace {
QString JoinLines(const std::vector<std::string>& lines, size_t from) {
  QString joined;
  for (size_t i = from; i < lines.size(); ++i) {
    if (i > from) joined += '\n';
    joined += QString::fromStdString(lines[i]);
  }
  return joined;
}
}  // namespace

void LogView::Flush() {
  pending_ = false;
  const TStrings& lines = memo_->Lines;
  if (lines.EditCount() != seen_edits_ || lines.Count() < shown_) {
    seen_edits_ = lines.EditCount();
    setPlainText(JoinLines(lines.Items(), 0));
    shown_ = lines.Count();
  } else if (lines.Count() > shown_) {
    appendPlainText(JoinLines(lines.Items(), static_cast<size_t>(shown_)));
    shown_ = lines.Count();
  } else {
    return;
  }
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
