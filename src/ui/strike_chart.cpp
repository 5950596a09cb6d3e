#include "strike_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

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

void ShowCountScale(QValueAxis& axis, const CountScale& scale) {
  axis.setRange(0, scale.Top);
  axis.setTickCount(scale.Ticks);
}

// The chart's words in the window's typeface: the axis titles as the page's own font, the
// numbers on the axes in its plain weight.
void FollowFont(QChart& chart, const QFont& font) {
  QFont plain = font;
  plain.setBold(false);
  for (QAbstractAxis* axis : chart.axes()) {
    axis->setTitleFont(font);
    axis->setLabelsFont(plain);
  }
  chart.setTitleFont(font);
}

// Writes the bytes to a temporary file beside `path` that replaces it once all of them are on
// disk; "" when done, else why not. A short write (a full disk, a quota) leaves any old file at
// `path` as it was. Each step is checked on its own: a device may take fewer bytes than given
// without an error, and Qt 6.4's commit() misses a failure of the last flush of its buffer.
QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const qint64 written = file.write(bytes);
  if (written != bytes.size() || !file.flush()) {
    const QString error =
        file.error() != QFileDevice::NoError
            ? file.errorString()
            : QStringLiteral("only %1 of %2 bytes written").arg(written).arg(bytes.size());
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

// The space around the heading of a saved image, in pixels.
constexpr int kHeadingMargin = 6;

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
  FollowFont(*chart, view->font());
  ClearStrikeChart(*view);
  return view;
}

void ShowStrikeBars(QChartView& view, const StrikeBars& bars, const QLocale& locale) {
  QChart& chart = *view.chart();
  chart.setLocale(locale);
  FollowFont(chart, view.font());
  QBarSeries& series = *Bars(chart);
  series.clear();
  auto* set = new QBarSet(QStringLiteral("Won games"));
  set->setColor(kBarColour);
  set->setBorderColor(kBarColour);
  set->append(bars.Counts);
  series.append(set);

  GroupAxis(chart)->setCategories(bars.Labels);
  ShowStrikeRange(*StrikeAxis(chart), static_cast<int>(bars.Counts.size()), bars.GroupSize);
  const double highest =
      bars.Counts.isEmpty() ? 0 : *std::max_element(bars.Counts.begin(), bars.Counts.end());
  ShowCountScale(*CountAxis(chart), ScaleForHighestBar(highest));
}

void ClearStrikeChart(QChartView& view) {
  QChart& chart = *view.chart();
  Bars(chart)->clear();
  GroupAxis(chart)->clear();
  ShowStrikeRange(*StrikeAxis(chart), 1, 1);
  ShowCountScale(*CountAxis(chart), CountScale{});
}

CountScale ScaleForHighestBar(double highest) {
  if (!(highest > CountScale{}.Top)) return CountScale{};
  // Steps of 1, 2 and 5 times a power of ten, from the one that would need just the most
  // steps allowed; the first that does not need more is the scale.
  double power = std::pow(10.0, std::floor(std::log10(highest / kMostCountSteps)));
  for (;; power *= 10) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      const double step = std::max(1.0, factor * power);
      const double steps = std::ceil(highest / step);
      if (steps <= kMostCountSteps) return CountScale{steps * step, static_cast<int>(steps) + 1};
    }
  }
}

QStringList ChartImageHeading(std::int32_t strikeLimit, const QString& winChanceLines) {
  if (winChanceLines.isEmpty())
    return {QStringLiteral("Won games by strikes: no games since the last reset")};
  QStringList heading{
      QStringLiteral("Won games by strikes, losing at %1 %2 in a row")
          .arg(strikeLimit)
          .arg(strikeLimit == 1 ? QStringLiteral("strike") : QStringLiteral("strikes"))};
  heading.append(winChanceLines.split(QLatin1Char('\n')));
  return heading;
}

QString SaveChartImage(QChartView& chart, const QStringList& heading, const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const bool svg = suffix == QLatin1String("svg");
  const QByteArray format = suffix.toLatin1();
  if (!svg && !QImageWriter::supportedImageFormats().contains(format)) {
    QStringList known{QStringLiteral("svg")};
    for (const QByteArray& writable : QImageWriter::supportedImageFormats())
      known.append(QString::fromLatin1(writable));
    return QStringLiteral("no image type is named \"%1\"; the name may end in .%2")
        .arg(suffix, known.join(QStringLiteral(", .")));
  }

  const QFont font = chart.font();
  const int lineHeight = QFontMetrics(font).lineSpacing();
  const int headingHeight = 2 * kHeadingMargin + static_cast<int>(heading.size()) * lineHeight;
  const QSize size(chart.width(), headingHeight + chart.height());
  const auto draw = [&](QPainter& painter) {
    painter.fillRect(QRect(QPoint(0, 0), size), chart.chart()->backgroundBrush());
    painter.setFont(font);
    painter.setPen(chart.palette().color(QPalette::WindowText));
    for (int i = 0; i < heading.size(); ++i)
      painter.drawText(QRect(kHeadingMargin, kHeadingMargin + i * lineHeight,
                             size.width() - 2 * kHeadingMargin, lineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, heading[i]);
    chart.QWidget::render(&painter, QPoint(0, headingHeight));  // as the window shows it
  };

  // The picture is made in memory, then written as a whole, so that a write cut short shows
  // as a count of bytes that falls short.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(chart.logicalDpiX());
    generator.setTitle(chart.accessibleName());
    generator.setDescription(heading.join(QLatin1Char('\n')));
    QPainter painter;
    if (!painter.begin(&generator)) return QStringLiteral("could not start the drawing");
    draw(painter);
    if (!painter.end()) return QStringLiteral("could not finish the drawing");
  } else {
    // The on-screen size in print's dots; the heading and the chart are drawn at that scale,
    // not enlarged from the screen's pixels.
    const qreal ratio =
        std::max(chart.devicePixelRatioF(), qreal{kSavedImageDotsPerInch} / chart.logicalDpiX());
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const int dotsPerMeter = qRound(ratio * chart.logicalDpiX() / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
      QPainter painter(&image);
      draw(painter);
    }
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) return writer.errorString();
  }
  return WriteWholeFile(path, bytes);
}

}  // namespace vantrel
