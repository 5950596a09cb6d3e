#include "compact_tabs.h"

#include <QProxyStyle>
#include <QTabBar>

namespace vantrel {

namespace {

constexpr int kCaptionSpace = 10;

// Draws as the application's style does but for the space beside a tab's caption.
class CompactTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return kCaptionSpace;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

void UseCompactTabs(QTabBar& tabs) {
  auto* style = new CompactTabStyle;
  style->setParent(&tabs);
  tabs.setStyle(style);
}

}  // namespace vantrel
