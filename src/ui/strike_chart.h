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

// The won-games axis: from 0 to the first round step at or above the highest bar, with at most
// kMostCountSteps steps of 1, 2 or 5 times a power of ten; 0 to 4 before any win.
inline constexpr int kMostCountSteps = 6;
struct CountScale {
  double Top = 4;
  int Ticks = 5;  // the lines from 0 to Top, both ends included
};
CountScale ScaleForHighestBar(double highest);

QChartView* NewStrikeChart(QWidget* parent);
void ShowStrikeBars(QChartView& chart, const StrikeBars& bars, const QLocale& locale);
void ClearStrikeChart(QChartView& chart);

// The lines a saved chart carries above its bars, so that the picture says what it shows: the
// limit of the games since the last reset, then the win chance lines as the chart page heads
// them; one line that says there are none when winChanceLines is "".
QStringList ChartImageHeading(std::int32_t strikeLimit, const QString& winChanceLines);

// Writes the heading and, under it, what the chart shows at its own size, through a temporary
// file that replaces `path` only once it is whole. The type follows the suffix: SVG for ".svg",
// else any type Qt writes (".png", ".jpg", ".bmp", ...). Returns "" when written, otherwise why
// not (an unknown suffix, a folder that is not there, a full disk).
// A raster image is the chart at its size on the screen, at kSavedImageDotsPerInch (or the
// screen's own pixels where they are finer), and says so in its file, so that it prints at that
// size and sharp: 1078 x 847 pixels for a chart of 345 x 271 on a screen of 96 dots per inch.
QString SaveChartImage(QChartView& chart, const QStringList& heading, const QString& path);

inline constexpr int kSavedImageDotsPerInch = 300;

}  // namespace vantrel
