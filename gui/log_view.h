// The on-screen log: a read-only text view over a TMemo. New lines are
// appended in one batch when the event loop comes round, so a run that logs
// thousands of lines redraws once; any other edit of the lines redraws all.
#pragma once

#include <QPlainTextEdit>
#include <cstdint>

class TMemo;

class LogView : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit LogView(TMemo* memo, QWidget* parent = nullptr);
  void ScheduleFlush();
  // Shows every pending line now.
  void Flush();

 private:
  TMemo* memo_;
  int shown_ = 0;
  uint64_t seen_edits_ = 0;
  bool pending_ = false;
};
