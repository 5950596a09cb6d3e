// The text-box helpers: joining paragraphs, text margins, and the rules text they prepare.

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include "memo_utils/display_lines.h"
#include "memo_utils/inset_text.h"
#include "memo_utils/unwrap_paragraphs.h"
#include "rules_text.h"

using namespace vantrel;

class MemoUtilsTest : public QObject {
  Q_OBJECT

 private slots:
  void unwrapKeepsOnlyParagraphBreaks_data();
  void unwrapKeepsOnlyParagraphBreaks();
  void unwrappingABoxKeepsItsMarginsAndWraps();
  void rulesTextJoinsIntoSevenParagraphs();
  void insetPlacesTheTextInsideTheViewport_data();
  void insetPlacesTheTextInsideTheViewport();
  void displayLinesAreTheWrappedLinesOfEveryBlock();
};

void MemoUtilsTest::unwrapKeepsOnlyParagraphBreaks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("joined");
  QTest::newRow("lines of one paragraph") << "one\ntwo\nthree"
                                          << "one two three";
  QTest::newRow("two paragraphs") << "a\nb\n\nc\nd"
                                  << "a b\n\nc d";
  QTest::newRow("three breaks: the next paragraph starts with a space") << "a\n\n\nb"
                                                                        << "a\n\n b";
  QTest::newRow("four breaks stay") << "a\n\n\n\nb"
                                    << "a\n\n\n\nb";
  QTest::newRow("a line ending in a space gets two") << "a \nb"
                                                     << "a  b";
  QTest::newRow("a final break") << "end\n"
                                 << "end ";
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("no breaks") << "just words"
                             << "just words";
}

void MemoUtilsTest::unwrapKeepsOnlyParagraphBreaks() {
  QFETCH(QString, text);
  QFETCH(QString, joined);
  QCOMPARE(UnwrappedParagraphs(text), joined);
  QCOMPARE(UnwrappedParagraphs(joined), joined);  // a second pass changes nothing
}

void MemoUtilsTest::unwrappingABoxKeepsItsMarginsAndWraps() {
  QTextEdit box;
  box.setLineWrapMode(QTextEdit::NoWrap);
  box.setPlainText(QStringLiteral("first\nparagraph\n\nsecond"));
  InsetMemoText(box, 10, 10, 10, 10);
  UnwrapMemoParagraphs(box);

  QCOMPARE(box.toPlainText(), QStringLiteral("first paragraph\n\nsecond"));
  QCOMPARE(box.lineWrapMode(), QTextEdit::WidgetWidth);
  const QTextFrameFormat format = box.document()->rootFrame()->frameFormat();
  QCOMPARE(format.leftMargin(), 10.0);
  QCOMPARE(format.topMargin(), 10.0);
  QCOMPARE(format.rightMargin(), 10.0);
  QCOMPARE(format.bottomMargin(), 10.0);
}

void MemoUtilsTest::rulesTextJoinsIntoSevenParagraphs() {
  const QString design = QString::fromUtf8(kRulesDesignText);
  const QStringList designParagraphs = design.split(QStringLiteral("\n\n"));
  QCOMPARE(designParagraphs.size(), 7);
  for (const QString& paragraph : designParagraphs)
    QVERIFY2(paragraph.contains(QLatin1Char('\n')), qPrintable(paragraph));  // hard breaks inside
  QCOMPARE(designParagraphs[3].split(QLatin1Char('\n')).last(), QString(22, QLatin1Char('-')));

  const QStringList joined = UnwrappedParagraphs(design).split(QStringLiteral("\n\n"));
  QCOMPARE(joined.size(), 7);
  for (const QString& paragraph : joined) {
    QVERIFY(!paragraph.contains(QLatin1Char('\n')));
    QVERIFY2(!paragraph.contains(QStringLiteral("  ")), qPrintable(paragraph));
    QVERIFY(!paragraph.startsWith(QLatin1Char(' ')));
  }
  QVERIFY(joined[3].endsWith(QStringLiteral("1970s. ----------------------")));
  QVERIFY(joined[4].contains(QStringLiteral("13 non-move cycles")));
  QVERIFY(joined[5].contains(QStringLiteral("first 100")));
}

void MemoUtilsTest::insetPlacesTheTextInsideTheViewport_data() {
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("right");
  QTest::addColumn<int>("bottom");
  QTest::newRow("ten all round") << 10 << 10 << 10 << 10;
  QTest::newRow("negative keeps the viewport's edges") << -1 << -1 << -1 << -1;
  QTest::newRow("sides set apart") << 5 << -1 << 30 << 2;
}

void MemoUtilsTest::insetPlacesTheTextInsideTheViewport() {
  QFETCH(int, left);
  QFETCH(int, top);
  QFETCH(int, right);
  QFETCH(int, bottom);
  QTextEdit box;
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.resize(200, 300);
  box.setPlainText(
      QStringLiteral("A line long enough to wrap a few times at two hundred pixels "
                     "of width, so that its right edge shows."));
  InsetMemoText(box, left, top, right, bottom);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));

  const int viewportWidth = box.viewport()->width();
  QTextDocument* document = box.document();
  const QRectF text = document->documentLayout()->blockBoundingRect(document->firstBlock());
  QCOMPARE(text.left(), qreal(std::max(left, 0)));
  QCOMPARE(text.top(), qreal(std::max(top, 0)));
  QCOMPARE(text.right(), qreal(viewportWidth - std::max(right, 0)));
  QCOMPARE(document->size().height(), text.bottom() + std::max(bottom, 0));
  QCOMPARE(box.cursorRect(QTextCursor(document)).top(), std::max(top, 0));
}

void MemoUtilsTest::displayLinesAreTheWrappedLinesOfEveryBlock() {
  // Far more text than the box shows: it lays out only what comes into view.
  QPlainTextEdit box;
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box.resize(200, 100);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QStringList blocks;
  for (int i = 0; i < 300; ++i)
    blocks.append(QStringLiteral("%1 ").arg(i) + QStringLiteral("word ").repeated(i % 17));
  box.setPlainText(blocks.join(QLatin1Char('\n')));
  box.moveCursor(QTextCursor::End);

  const DisplayLines shown = ReadDisplayLines(box);
  QString rejoined;
  const QFontMetrics metrics(box.font());
  for (const std::string& line : shown.Lines) {
    const QString text = QString::fromStdString(line);
    QVERIFY2(metrics.horizontalAdvance(text.trimmed()) <= box.viewport()->width(),
             qPrintable(text));
    rejoined += text;
  }
  QCOMPARE(rejoined, blocks.join(QString()));  // every block, split only where it wraps
  QVERIFY(shown.Lines.size() > 600);
  QCOMPARE(shown.CaretLine, static_cast<int>(shown.Lines.size()) - 1);
}

QTEST_MAIN(MemoUtilsTest)
#include "memo_utils_test.moc"
