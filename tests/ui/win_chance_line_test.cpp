// The win chance line over the chart, from known counts.

#include "win_chance_line.h"

#include <QTest>

using namespace vantrel;

class WinChanceLineTest : public QObject {
  Q_OBJECT

 private slots:
  void winChanceLineOfKnownCounts_data();
  void winChanceLineOfKnownCounts();
};

void WinChanceLineTest::winChanceLineOfKnownCounts_data() {
  QTest::addColumn<qint64>("wins");
  QTest::addColumn<qint64>("games");
  QTest::addColumn<QString>("thousands");
  QTest::addColumn<QString>("decimal");
  QTest::addColumn<QString>("line");
  QTest::newRow("a million games") << qint64{16715} << qint64{1000000} << ","
                                   << "."
                                   << "Win chance since the last reset: 1.67% of 1,000,000 games\n"
                                      "95% Wilson interval: 1.65% to 1.70%";
  QTest::newRow("German separators")
      << qint64{16715} << qint64{1000000} << "."
      << ","
      << "Win chance since the last reset: 1,67% of 1.000.000 games\n"
         "95% Wilson interval: 1,65% to 1,70%";
  QTest::newRow("no win") << qint64{0} << qint64{10} << ","
                          << "."
                          << "Win chance since the last reset: 0.00% of 10 games\n"
                             "95% Wilson interval: 0.00% to 27.75%";
  QTest::newRow("half") << qint64{5} << qint64{10} << ","
                        << "."
                        << "Win chance since the last reset: 50.00% of 10 games\n"
                           "95% Wilson interval: 23.66% to 76.34%";
  QTest::newRow("every game won") << qint64{10} << qint64{10} << ","
                                  << "."
                                  << "Win chance since the last reset: 100.00% of 10 games\n"
                                     "95% Wilson interval: 72.25% to 100.00%";
  QTest::newRow("no games") << qint64{0} << qint64{0} << ","
                            << "."
                            << "";
}

void WinChanceLineTest::winChanceLineOfKnownCounts() {
  QFETCH(qint64, wins);
  QFETCH(qint64, games);
  QFETCH(QString, thousands);
  QFETCH(QString, decimal);
  QFETCH(QString, line);
  QCOMPARE(QString::fromStdString(
               WinChanceLine(wins, games, {thousands.toStdString(), decimal.toStdString()})),
           line);
}

QTEST_MAIN(WinChanceLineTest)
#include "win_chance_line_test.moc"
