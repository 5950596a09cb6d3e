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

QBarCategoryAxis* StrikeAxis(QChart& chart) {
  return static_cast<QBarCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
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
  auto* strikes = new QBarCategoryAxis;
  strikes->setTitleText(QStringLiteral("Strikes"));
  chart->addAxis(strikes, Qt::AlignBottom);
  series->attachAxis(strikes);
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

  QBarCategoryAxis& strikes = *StrikeAxis(chart);
  strikes.setCategories(bars.Labels);
  // Ranges need the height of a label turned on its side; single counts stay upright.
  strikes.setLabelsAngle(bars.GroupSize > 1 ? -90 : 0);
  QValueAxis& wins = *CountAxis(chart);
  const double highest = bars.Counts.isEmpty() ? 0 : *std::max_element(bars.Counts.begin(),
                                                                       bars.Counts.end());
  wins.setRange(0, std::max(highest, 4.0));
  wins.applyNiceNumbers();
}

void ClearStrikeChart(QChartView& view) {
  QChart& chart = *view.chart();
  Bars(chart)->clear();
  StrikeAxis(chart)->clear();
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
