// The window's tab pages. All ten captions must be read at the start size
// (695 pixels wide), so the tabs are packed closer than the style's own
// padding, never scroll out of sight behind arrows, and when the window is
// narrower still, cut each caption at its end ("Origin Calc…").
#pragma once

#include <QTabBar>
#include <QTabWidget>

class PageTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit PageTabBar(QWidget* parent = nullptr);
  // The text the tab shows at its current width: the caption, or its start
  // followed by an ellipsis.
  QString ShownText(int index) const;
};

class PageTabs : public QTabWidget {
  Q_OBJECT
 public:
  explicit PageTabs(QWidget* parent = nullptr);
  PageTabBar* Bar() const { return bar_; }

 private:
  PageTabBar* bar_;
};
