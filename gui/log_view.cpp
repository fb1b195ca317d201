#include "gui/log_view.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/controls.h"

LogView::LogView(TMemo* memo, QWidget* parent) : QPlainTextEdit(parent), memo_(memo) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The range grows after a flush too, once the new lines are laid out (the
  // horizontal bar a wide line brings takes a line's height): at the end,
  // the view stays at the end.
  QScrollBar* vertical = verticalScrollBar();
  connect(vertical, &QScrollBar::valueChanged, this,
          [this, vertical](int value) { following_ = value >= vertical->maximum(); });
  connect(vertical, &QScrollBar::rangeChanged, this, [this, vertical](int, int maximum) {
    if (following_) vertical->setValue(maximum);
  });
  seen_edits_ = memo_->Lines.EditCount();
  Flush();
}

void LogView::ScheduleFlush() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, &LogView::Flush);
}

QString LogView::ShownLine(const std::string& line) {
  if (line.size() <= kLineBytes) return QString::fromStdString(line);
  // The cut falls between two characters, never inside one.
  size_t cut = kLineBytes;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(cut)) +
         QString::fromUtf8(" \u2026 [line cut: %1 bytes in all]").arg(line.size());
}

namespace {

// At most what a line takes in the view, in characters, its line end
// included: a UTF-8 byte is at most one character, and the mark of a cut
// line fewer than 48.
size_t ShownChars(const std::string& line) {
  return line.size() <= LogView::kLineBytes ? line.size() + 1 : LogView::kLineBytes + 48;
}

// The first of lines[from..] that fit in the view together with all the
// lines after it.
size_t FirstThatFits(const std::vector<std::string>& lines, size_t from) {
  const size_t fewest_first = lines.size() - std::min(lines.size(), static_cast<size_t>(LogView::kLines));
  size_t first = lines.size(), chars = 0;
  while (first > std::max(from, fewest_first)) {
    chars += ShownChars(lines[first - 1]);
    if (chars > static_cast<size_t>(LogView::kChars)) break;
    --first;
  }
  return first;
}

QString JoinLines(const std::vector<std::string>& lines, size_t from) {
  QString joined;
  for (size_t i = from; i < lines.size(); ++i) {
    if (i > from) joined += '\n';
    joined += LogView::ShownLine(lines[i]);
  }
  return joined;
}

}  // namespace

void LogView::Flush() {
  pending_ = false;
  const TStrings& lines = memo_->Lines;
  const uint64_t end = lines.FrontDrops() + static_cast<uint64_t>(lines.Count());
  const bool edited = lines.EditCount() != seen_edits_ || end < shown_end_;
  if (!edited && end == shown_end_) return;
  seen_edits_ = lines.EditCount();
  // At the end of the log, or with nothing to scroll: the user reads the
  // newest lines, and the view follows them.
  const bool following = following_;
  // The new lines, past those shown and those already gone from the memo.
  const size_t from = edited ? 0 : static_cast<size_t>(std::max(shown_end_, lines.FrontDrops()) - lines.FrontDrops());
  const size_t first = FirstThatFits(lines.Items(), from);
  shown_end_ = end;
  const bool rewritten = edited || first > from;
  if (rewritten) {
    // The new lines alone fill the view: what it showed would leave anyway.
    setPlainText(JoinLines(lines.Items(), first));
  } else {
    appendPlainText(JoinLines(lines.Items(), from));
    DropOldestBlocks();
  }
  // A view written anew has no place of the user's left to keep.
  if (!following && !rewritten) return;
  QScrollBar* vertical = verticalScrollBar();
  vertical->setValue(vertical->maximum());
  following_ = true;
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void LogView::DropOldestBlocks() {
  QTextDocument* log = document();
  if (log->characterCount() <= kChars && log->blockCount() <= kLines) return;
  // Down to three quarters of both bounds, so that lines leave in batches,
  // not one by one with every append.
  const int leaving_chars = log->characterCount() - (kChars - kChars / 4);
  const int leaving_blocks = log->blockCount() - (kLines - kLines / 4);
  QTextBlock block = log->begin();
  while (block.isValid() && block.next().isValid() &&
         (block.position() < leaving_chars || block.blockNumber() < leaving_blocks))
    block = block.next();
  QTextCursor cursor(log);
  cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

QMimeData* LogView::createMimeDataFromSelection() const {
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, '\n');
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}
