// The on-screen log over a window kept open for many runs: a bounded tail
// of the memo's lines, long lines cut with a mark, no undo.
#include "gui/log_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace {

std::string Numbered(uint64_t number, size_t width) {
  std::string line = "line " + std::to_string(number) + " ";
  line.resize(width, 'x');
  return line;
}

TEST(LogView, HoldsTheNewestLinesWithinItsBoundAndNoUndoOverManyRuns) {
  TMemo memo("Memo1");
  LogView view(&memo);
  EXPECT_FALSE(view.isUndoRedoEnabled());
  // Fourteen runs of 2 MB of log, every fifth of 5 MB, more than the view
  // holds: in all more than the memo holds.
  uint64_t added = 0;
  for (int run = 0; run < 14; ++run) {
    const int lines = run % 5 == 4 ? 2500 : 1000;
    for (int i = 0; i < lines; ++i) memo.Lines.Add(Numbered(added++, 2000));
    view.Flush();
    QTextDocument* shown = view.document();
    ASSERT_LE(shown->characterCount(), LogView::kChars) << run;
    ASSERT_LE(memo.Lines.Bytes(), TMemo::kBytes) << run;
    // The view shows the memo's newest lines, in order, and no other.
    const int blocks = shown->blockCount();
    ASSERT_LE(blocks, memo.Lines.Count());
    ASSERT_EQ(shown->lastBlock().text().toStdString(), Numbered(added - 1, 2000)) << run;
    ASSERT_EQ(shown->firstBlock().text().toStdString(), memo.Lines[memo.Lines.Count() - blocks]) << run;
  }
  EXPECT_EQ(view.document()->availableUndoSteps(), 0);
  EXPECT_GT(memo.Lines.FrontDrops(), 0u);
  EXPECT_LT(view.document()->blockCount(), memo.Lines.Count());
  // An edit other than an append shows the memo anew.
  memo.Lines.Clear();
  memo.Lines.Add("fresh");
  view.Flush();
  EXPECT_EQ(view.toPlainText(), "fresh");
}

TEST(LogView, ShowsALongLineCutWithAMarkWhileTheMemoKeepsItWhole) {
  TMemo memo("Memo1");
  LogView view(&memo);
  // One byte, then a megabyte of a two-byte character: the cut falls
  // before the character that the byte count would split.
  std::string accents = "x";
  for (int i = 0; i < (1 << 19); ++i) accents += "\xC3\xA9";
  const std::string comments(1 << 20, 'C');
  memo.Lines.Add("before");
  memo.Lines.Add(comments);
  memo.Lines.Add(accents);
  memo.Lines.Add("after");
  view.Flush();

  EXPECT_EQ(memo.Lines[1], comments);
  EXPECT_EQ(memo.Lines[2], accents);
  ASSERT_EQ(view.document()->blockCount(), 4);
  const QString cut_comments = view.document()->findBlockByNumber(1).text();
  EXPECT_EQ(cut_comments,
            QString(LogView::kLineBytes, 'C') + QString::fromUtf8(" \u2026 [line cut: 1048576 bytes in all]"));
  const QString cut_accents = view.document()->findBlockByNumber(2).text();
  EXPECT_EQ(cut_accents, "x" + QString(LogView::kLineBytes / 2 - 1, QChar(0xE9)) +
                             QString::fromUtf8(" \u2026 [line cut: 1048577 bytes in all]"));
  EXPECT_EQ(view.document()->lastBlock().text(), "after");
}

// A log of short lines is bounded by their count: each is a block of the
// document, some hundred bytes beside its text. Lines appended to the view
// and a batch that fills it alone stay within the bound, the newest shown.
TEST(LogView, HoldsAtMostItsLinesWhateverTheirLength) {
  const struct {
    const char* what;
    std::vector<int> batches;  // lines added between two flushes
  } cases[] = {
      {"appended run after run", {6000, 6000, 6000, 6000, 6000}},
      {"one batch past the bound", {3 * LogView::kLines}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TMemo memo("Memo1");
    LogView view(&memo);
    int added = 0;
    for (int batch : c.batches) {
      for (int i = 0; i < batch; ++i) memo.Lines.Add(std::to_string(added++));
      view.Flush();
      ASSERT_LE(view.document()->blockCount(), LogView::kLines);
    }
    EXPECT_GE(view.document()->blockCount(), LogView::kLines / 2);
    EXPECT_EQ(view.document()->lastBlock().text().toStdString(), std::to_string(added - 1));
    EXPECT_EQ(view.document()->firstBlock().text().toStdString(),
              std::to_string(added - view.document()->blockCount()));
  }
}

// The view follows the newest line from its start: after a line wider than
// the view, the next lines show scrolled back to the left. Scrolled up to
// older lines, the user stays where they read.
TEST(LogView, FollowsTheNewestLineFromItsStartUnlessScrolledAway) {
  TMemo memo("Memo1");
  LogView view(&memo);
  view.resize(400, 200);
  view.show();
  QScrollBar* horizontal = view.horizontalScrollBar();
  QScrollBar* vertical = view.verticalScrollBar();
  for (int i = 0; i < 100; ++i) memo.Lines.Add("line " + std::to_string(i));
  view.Flush();
  QApplication::processEvents();
  // The wide line brings the horizontal bar, which takes a line's height
  // from the view once it is laid out: the newest line still shows.
  memo.Lines.Add(std::string(2000, 'w'));
  view.Flush();
  QApplication::processEvents();
  ASSERT_GT(horizontal->maximum(), 0);
  EXPECT_EQ(vertical->value(), vertical->maximum());
  horizontal->setValue(horizontal->maximum());  // the wide line read to its end
  memo.Lines.Add("the run's last line");
  view.Flush();
  QApplication::processEvents();
  EXPECT_EQ(horizontal->value(), 0);
  EXPECT_EQ(vertical->value(), vertical->maximum());

  vertical->setValue(10);
  horizontal->setValue(50);
  memo.Lines.Add("a later line");
  view.Flush();
  EXPECT_EQ(vertical->value(), 10);
  EXPECT_EQ(horizontal->value(), 50);
}

// Ctrl+A, Ctrl+C: the view's own plain copy (the rich text one of a full
// view took seconds of a frozen window) gives the lines as the memo holds
// them, one to a line.
TEST(LogView, CopiesTheShownLinesAsPlainText) {
  TMemo memo("Memo1");
  LogView view(&memo);
  for (const char* line : {"first", "second \xC3\xA9", "third"}) memo.Lines.Add(line);
  view.Flush();
  view.selectAll();
  view.copy();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text(), QString::fromUtf8("first\nsecond \xC3\xA9\nthird"));
}

}  // namespace
