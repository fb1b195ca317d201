#include "gui/page_tabs.h"

#include <QProxyStyle>
#include <QStyleOptionTab>
#include <algorithm>

namespace {

// The application's style with less room beside each tab's caption.
class CompactTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_TabBarTabHSpace) return std::min(size, 12);
    return size;
  }
};

}  // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
  auto* style = new CompactTabStyle;
  style->setParent(this);
  setStyle(style);
  setElideMode(Qt::ElideRight);
  setUsesScrollButtons(false);
  // Each tab as wide as its caption, not spread to fill the bar.
  setExpanding(false);
}

QString PageTabBar::ShownText(int index) const {
  QStyleOptionTab option;
  initStyleOption(&option, index);
  return option.text;
}

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent), bar_(new PageTabBar) { setTabBar(bar_); }
