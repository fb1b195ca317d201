// The on-screen log: a read-only text view over a TMemo. New lines are
// appended in one batch when the event loop comes round, so a run that logs
// thousands of lines redraws once; any other edit of the lines redraws all.
//
// The view holds the newest kChars characters and kLines lines of the log,
// whatever the memo holds: older lines leave from the top. Each line is a
// block of the document, some hundred bytes beside its text, so a log of
// short lines is bounded by its count. While the user reads at the end of
// the log, the view follows: new lines show from their start, scrolled back
// to the left after a wide line. Scrolled up to older lines, the view stays
// where it is. Copying gives plain text only: the rich text fragment of a
// full log takes seconds to build. A line longer than
// kLineBytes is shown cut, with a mark that gives its whole size (the memo
// keeps it whole), since laying out a line of a megabyte freezes the window
// for seconds. It keeps no undo: the log is read-only, and an undo stack
// would keep every line that ever left.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstdint>
#include <string>

class TMemo;

class LogView : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr int kChars = 4 << 20;
  static constexpr int kLines = 20000;
  static constexpr size_t kLineBytes = 4096;

  explicit LogView(TMemo* memo, QWidget* parent = nullptr);
  void ScheduleFlush();
  // Shows every pending line now.
  void Flush();

  // A log line as the view shows it.
  static QString ShownLine(const std::string& line);

 protected:
  QMimeData* createMimeDataFromSelection() const override;

 private:
  void DropOldestBlocks();

  TMemo* memo_;
  // The memo's lines shown so far, counting those that left its front.
  uint64_t shown_end_ = 0;
  uint64_t seen_edits_ = 0;
  bool pending_ = false;
  // The user reads at the end of the log: the view keeps there.
  bool following_ = true;
};
