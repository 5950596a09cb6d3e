#include "strike_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <array>

namespace vantrel {

namespace {

// Round sizes, so that every bar starts at a multiple of its size.
constexpr std::array<int, 9> kGroupSizes{1, 2, 5, 10, 20, 25, 50, 100, 200};

const QColor kBarColour(128, 0, 0);

constexpr int kMostStrikeLabels = 8;

QBarCategoryAxis* GroupAxis(QChart& chart) {
  return static_cast<QBarCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
}

QValueAxis* StrikeAxis(QChart& chart) {
  return static_cast<QValueAxis*>(chart.axes(Qt::Horizontal).value(1));
}

// Each count's unit is centred on it; the last bar may hold fewer counts than the others.
void ShowStrikeRange(QValueAxis& axis, int bars, int groupSize) {
  const int counts = std::max(bars, 1) * groupSize;
  axis.setRange(-0.5, counts - 0.5);
  int interval = 1;
  for (const int step : {1, 2, 5, 10, 20, 25, 50, 100, 200})
    if (counts / step <= kMostStrikeLabels) {
      interval = step;
      break;
    }
  axis.setTickInterval(interval);
}

QValueAxis* CountAxis(QChart& chart) {
  return static_cast<QValueAxis*>(chart.axes(Qt::Vertical).value(0));
}

QBarSeries* Bars(QChart& chart) { return static_cast<QBarSeries*>(chart.series().value(0)); }

}  // namespace

StrikeBars GroupStrikes(const StrikeDistribution& distribution, std::int32_t maxStrikes) {
  const int last = std::clamp<int>(maxStrikes, 0, kStrikeBuckets - 1);
  StrikeBars bars;
  for (const int size : kGroupSizes) {
    bars.GroupSize = size;
    if (last / size + 1 <= kMaxStrikeBars) break;
  }
  for (int first = 0; first <= last; first += bars.GroupSize) {
    const int end = std::min(first + bars.GroupSize - 1, last);
    double count = 0;
    for (int i = first; i <= end; ++i) count += static_cast<double>(distribution[i]);
    bars.Counts.append(count);
    bars.Labels.append(end == first ? QString::number(first)
                                    : QStringLiteral("%1-%2").arg(first).arg(end));
  }
  return bars;
}

QChartView* NewStrikeChart(QWidget* parent) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundRoundness(0);
  chart->setLocalizeNumbers(true);

  auto* series = new QBarSeries;
  series->setBarWidth(0.9);
  chart->addSeries(series);
  // The bars sit on a hidden axis of one category each; the strikes axis under them is drawn
  // to scale, each count one unit wide, so that its labels can be thinned to round numbers.
  auto* groups = new QBarCategoryAxis;
  groups->setVisible(false);
  chart->addAxis(groups, Qt::AlignBottom);
  series->attachAxis(groups);
  auto* strikes = new QValueAxis;
  strikes->setObjectName(QStringLiteral("StrikeAxis"));
  strikes->setTitleText(QStringLiteral("Strikes"));
  strikes->setLabelFormat(QStringLiteral("%.0f"));
  strikes->setTickType(QValueAxis::TicksDynamic);
  strikes->setTickAnchor(0);
  strikes->setMinorGridLineVisible(false);
  chart->addAxis(strikes, Qt::AlignBottom);
  auto* wins = new QValueAxis;
  wins->setTitleText(QStringLiteral("Won games"));
  wins->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(wins, Qt::AlignLeft);
  series->attachAxis(wins);

  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  ClearStrikeChart(*view);
  return view;
}

void ShowStrikeBars(QChartView& view, const StrikeBars& bars, const QLocale& locale) {
  QChart& chart = *view.chart();
  chart.setLocale(locale);
  QBarSeries& series = *Bars(chart);
  series.clear();
  auto* set = new QBarSet(QStringLiteral("Won games"));
  set->setColor(kBarColour);
  set->setBorderColor(kBarColour);
  set->append(bars.Counts);
  series.append(set);

  GroupAxis(chart)->setCategories(bars.Labels);
  ShowStrikeRange(*StrikeAxis(chart), static_cast<int>(bars.Counts.size()), bars.GroupSize);
  QValueAxis& wins = *CountAxis(chart);
  const double highest =
      bars.Counts.isEmpty() ? 0 : *std::max_element(bars.Counts.begin(), bars.Counts.end());
  wins.setRange(0, std::max(highest, 4.0));
  wins.applyNiceNumbers();
}

void ClearStrikeChart(QChartView& view) {
  QChart& chart = *view.chart();
  Bars(chart)->clear();
  GroupAxis(chart)->clear();
  ShowStrikeRange(*StrikeAxis(chart), 1, 1);
  CountAxis(chart)->setRange(0, 4);
  CountAxis(chart)->setTickCount(5);
}

bool SaveWidgetImage(QWidget& widget, const QString& path) {
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(widget.size());
    svg.setViewBox(widget.rect());
    svg.setResolution(widget.logicalDpiX());
    svg.setTitle(widget.accessibleName());
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    widget.render(&painter);
    return painter.end();
  }
  return widget.grab().toImage().save(path, "PNG");
}

}  // namespace vantrel
