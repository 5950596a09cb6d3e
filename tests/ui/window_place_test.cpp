// Where the window opens on screens large and small.

#include "window_place.h"

#include <QTest>

using namespace vantrel;

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowOpensWithItsTopLeftOnTheScreen_data();
  void theWindowOpensWithItsTopLeftOnTheScreen();
};

void WindowPlaceTest::theWindowOpensWithItsTopLeftOnTheScreen_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("place");
  QTest::newRow("room to spare: centred") << QRect(0, 0, 1920, 1080) << QPoint(509, 240);
  QTest::newRow("a panel on top") << QRect(0, 32, 1920, 1048) << QPoint(509, 256);
  QTest::newRow("1280 x 800 at scale 2") << QRect(0, 0, 640, 400) << QPoint(0, 0);
  QTest::newRow("too narrow only") << QRect(0, 0, 800, 1000) << QPoint(0, 200);
  QTest::newRow("a second screen to the left") << QRect(-1280, 0, 640, 400) << QPoint(-1280, 0);
}

void WindowPlaceTest::theWindowOpensWithItsTopLeftOnTheScreen() {
  QFETCH(QRect, available);
  QFETCH(QPoint, place);
  QCOMPARE(OpeningPlace(QSize(901, 600), available), place);
}

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
