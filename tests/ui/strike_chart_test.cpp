// The strike counts the chart's bars hold, its scale and fonts, and how a saved image fails.

#include "strike_chart.h"

#include <sys/resource.h>

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <csignal>

using namespace vantrel;

class StrikeChartTest : public QObject {
  Q_OBJECT

 private slots:
  void strikeCountsShareBarsOnlyWhenTheyMust_data();
  void strikeCountsShareBarsOnlyWhenTheyMust();
  void countAxisEndsAtTheFirstRoundStepAboveTheHighestBar_data();
  void countAxisEndsAtTheFirstRoundStepAboveTheHighestBar();
  void chartWritesInTheWindowsTypeface();
  void aShortWriteIsAnErrorAndKeepsTheOldFile();
};

void StrikeChartTest::strikeCountsShareBarsOnlyWhenTheyMust_data() {
  QTest::addColumn<int>("maxStrikes");
  QTest::addColumn<int>("groupSize");
  QTest::addColumn<QString>("firstLabel");
  QTest::addColumn<QString>("lastLabel");
  QTest::newRow("no win yet") << 0 << 1 << "0"
                              << "0";
  QTest::newRow("a bar each, as many as fit") << kMaxStrikeBars - 1 << 1 << "0"
                                              << "23";
  QTest::newRow("one more: pairs") << kMaxStrikeBars << 2 << "0-1"
                                   << "24";
  QTest::newRow("a hundred") << 100 << 5 << "0-4"
                             << "100";
  QTest::newRow("the most a win can have") << kMaxWinStrikes << 25 << "0-24"
                                           << "575-576";
  QTest::newRow("beyond the table") << kMaxWinStrikes + 100 << 25 << "0-24"
                                    << "575-576";
}

void StrikeChartTest::strikeCountsShareBarsOnlyWhenTheyMust() {
  QFETCH(int, maxStrikes);
  QFETCH(int, groupSize);
  QFETCH(QString, firstLabel);
  QFETCH(QString, lastLabel);
  StrikeDistribution distribution{};
  for (int i = 0; i < kStrikeBuckets; ++i) distribution[i] = i + 1;
  const StrikeBars bars = GroupStrikes(distribution, maxStrikes);
  QCOMPARE(bars.GroupSize, groupSize);
  QVERIFY(bars.Counts.size() <= kMaxStrikeBars);
  QCOMPARE(bars.Labels.size(), bars.Counts.size());
  QCOMPARE(bars.Labels.first(), firstLabel);
  QCOMPARE(bars.Labels.last(), lastLabel);
  // Every count up to the highest is in exactly one bar.
  const int last = std::min(maxStrikes, kMaxWinStrikes);
  double all = 0;
  for (const double count : bars.Counts) all += count;
  QCOMPARE(all, (last + 1) * (last + 2) / 2.0);
  const int inFirst = std::min(groupSize, last + 1);
  QCOMPARE(bars.Counts.first(), inFirst * (inFirst + 1) / 2.0);
}

void StrikeChartTest::countAxisEndsAtTheFirstRoundStepAboveTheHighestBar_data() {
  QTest::addColumn<double>("highest");
  QTest::addColumn<double>("top");
  QTest::addColumn<int>("ticks");
  QTest::newRow("no win") << 0.0 << 4.0 << 5;
  QTest::newRow("up to four: 0 to 4") << 3.0 << 4.0 << 5;
  QTest::newRow("seven: steps of two") << 7.0 << 8.0 << 5;
  QTest::newRow("a round top stays") << 100.0 << 100.0 << 6;
  QTest::newRow("just past it") << 101.0 << 120.0 << 7;
  QTest::newRow("a million games under three strikes") << 2552.0 << 3000.0 << 7;
  QTest::newRow("many") << 987654321.0 << 1e9 << 6;
}

void StrikeChartTest::countAxisEndsAtTheFirstRoundStepAboveTheHighestBar() {
  QFETCH(double, highest);
  QFETCH(double, top);
  QFETCH(int, ticks);
  const CountScale scale = ScaleForHighestBar(highest);
  QCOMPARE(scale.Top, top);
  QCOMPARE(scale.Ticks, ticks);

  // The chart shows that scale.
  QChartView* view = NewStrikeChart(nullptr);
  StrikeBars bars;
  bars.Labels = QStringList{QStringLiteral("0"), QStringLiteral("1")};
  bars.Counts = QList<double>{highest / 2, highest};
  ShowStrikeBars(*view, bars, QLocale::c());
  auto* wins = static_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
  QCOMPARE(wins->max(), top);
  QCOMPARE(wins->tickCount(), ticks);
  delete view;
}

void StrikeChartTest::chartWritesInTheWindowsTypeface() {
  QWidget page;
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  page.setFont(font);
  QChartView* view = NewStrikeChart(&page);
  for (QAbstractAxis* axis : view->chart()->axes()) {
    QCOMPARE(axis->titleFont().family(), font.family());
    QCOMPARE(axis->titleFont().pixelSize(), 11);
    QCOMPARE(axis->labelsFont().family(), font.family());
    QVERIFY(!axis->labelsFont().bold());
  }
}

// A file size limit makes the disk "full" after a few bytes: the write is cut short, as on a
// full disk or over a quota.
void StrikeChartTest::aShortWriteIsAnErrorAndKeepsTheOldFile() {
  QWidget page;
  page.resize(345, 223);
  QChartView* view = NewStrikeChart(&page);
  view->resize(345, 223);
  StrikeBars bars;
  bars.Labels = QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
  bars.Counts = QList<double>{10, 20, 5};
  ShowStrikeBars(*view, bars, QLocale::c());
  const QStringList heading{QStringLiteral("Won games by strikes, losing at 3 strikes in a row")};
  QTemporaryDir folder;
  QVERIFY(folder.isValid());

  for (const char* name : {"strikes.png", "strikes.svg", "strikes.bmp"}) {
    const QString path = folder.filePath(QLatin1String(name));
    QCOMPARE(SaveChartImage(*view, heading, path), QString());  // whole, with room to spare
    QFile whole(path);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray before = whole.readAll();
    whole.close();
    QVERIFY(before.size() > 2048);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 2048;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    bars.Counts = QList<double>{1, 2, 3};  // a picture that differs from the one on disk
    ShowStrikeBars(*view, bars, QLocale::c());
    const QString error = SaveChartImage(*view, heading, path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY2(!error.isEmpty(), name);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);  // the old image, not a cut one
    // and no temporary file left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QLatin1String(name)});
    QFile::remove(path);
    bars.Counts = QList<double>{10, 20, 5};
    ShowStrikeBars(*view, bars, QLocale::c());
  }
}

QTEST_MAIN(StrikeChartTest)
#include "strike_chart_test.moc"
