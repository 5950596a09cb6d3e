// The strike counts the chart's bars hold.

#include "strike_chart.h"

#include <QTest>
#include <algorithm>

using namespace vantrel;

class StrikeChartTest : public QObject {
  Q_OBJECT

 private slots:
  void strikeCountsShareBarsOnlyWhenTheyMust_data();
  void strikeCountsShareBarsOnlyWhenTheyMust();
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

QTEST_MAIN(StrikeChartTest)
#include "strike_chart_test.moc"
