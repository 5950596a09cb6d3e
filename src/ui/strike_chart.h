#pragma once
// The chart page's bar chart: the won games since the last reset by their number of strikes.

#include <QList>
#include <QStringList>
#include <cstdint>

#include "simulation/rules/game.h"

class QChartView;
class QLocale;
class QString;
class QWidget;

namespace vantrel {

// More bars than this would leave no room for their labels; strike counts share a bar instead.
inline constexpr int kMaxStrikeBars = 24;

// The bars for strike counts 0 to maxStrikes, each for GroupSize counts in a row (the last one
// possibly fewer), labelled with the count or the range it holds.
struct StrikeBars {
  int GroupSize = 1;
  QStringList Labels;
  QList<double> Counts;
};

StrikeBars GroupStrikes(const StrikeDistribution& distribution, std::int32_t maxStrikes);

QChartView* NewStrikeChart(QWidget* parent);
void ShowStrikeBars(QChartView& chart, const StrikeBars& bars, const QLocale& locale);
void ClearStrikeChart(QChartView& chart);

// Writes what the widget shows at its own size: SVG for a name ending in ".svg", PNG otherwise.
// False if the file could not be written.
bool SaveWidgetImage(QWidget& widget, const QString& path);

}  // namespace vantrel
