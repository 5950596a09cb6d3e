// The main window driven as a user drives it: clicks and key presses on its widgets, checked
// against the same runs played by the core alone.

#include "form1.h"

#include <QAbstractButton>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QValueAxis>
#include <memory>
#include <string>
#include <vector>

#include "memo_utils/unwrap_paragraphs.h"
#include "replay/replay.h"
#include "reports/statistics_reports.h"
#include "rules_text.h"
#include "simulation/rules/game.h"
#include "simulation/rules/shuffle.h"
#include "strike_chart.h"
#include "win_chance_line.h"
#include "window_place.h"

namespace vantrel {

// Hands out references to the window's own members, so a test that writes through them changes
// what the next click works with.
struct Form1TestAccess {
  static SavedDeals& Saved(TForm1& form) { return form.saved_; }
  static SimStats& Stats(TForm1& form) { return form.stats_; }
};

}  // namespace vantrel

using namespace vantrel;

namespace {

// Shared by the window's clock hook and by CoreReplica. Both sides therefore deal the same games,
// and their reports can be compared line by line.
constexpr std::uint32_t kSeed = 42;
constexpr int kThreeStrikes = 1;  // items of "Losing criteria"
constexpr int kTwoStrikes = 0;
constexpr int kThousandGames = 0;  // items of "Games to play"

QStringList ToQt(const std::vector<std::string>& lines) {
  QStringList result;
  for (const std::string& line : lines) result.append(QString::fromStdString(line));
  return result;
}

// The callbacks hold a reference to the caller's vector, which has to outlive the sink. A clear
// from the core empties the vector, so after several runs it holds what followed the last clear.
ListSink CollectInto(std::vector<std::string>& lines) {
  ListSink sink;
  sink.ListCleared = [&lines] { lines.clear(); };
  sink.ListLineAdded = [&lines](std::string_view line) { lines.emplace_back(line); };
  return sink;
}

// The runs the window should have made, played by the core with the window's seed.
struct CoreReplica {
  SimStats Stats;
  SavedDeals Saved;
  // Not reseeded between runs: a second Play goes on where the first stopped, as the window's
  // does. A test has to repeat the window's runs in the same order and with the same sizes, or the
  // games differ from there on.
  RandomSource Source{kSeed};
  RunTotals Totals;
  std::vector<std::string> List;

  // Stats add up from call to call, while Totals are those of the latest run. When the limit
  // differs from the run before, RunSimulation starts the totals again by itself, so tests that
  // change the criterion need no ResetStats here.
  void Play(std::int32_t limit, std::int64_t games, DetailFilters filters = {}) {
    RunObserver observer;
    observer.List = CollectInto(List);
    Totals = RunSimulation(RunSettings{limit, games, filters}, Stats, Saved, Source, observer);
  }
  // Gives the trace the window should show for entry k of the list, counted from 1. It reads the
  // replica's saved deals, so it matches the window only after the same runs with the same
  // filters.
  QStringList Replay(std::int32_t k) const {
    std::vector<std::string> lines;
    ReplayDeal(k, Stats, Saved, CollectInto(lines));
    return ToQt(lines);
  }
};

// The latest-run report but its timing, which no two runs share.
QStringList WithoutTiming(QStringList report) {
  // The timing is the last line of the report, with or without wins, so removing one line is
  // enough.
  report.removeLast();
  return report;
}

QStringList LinesOf(const QPlainTextEdit* box) {
  return box->toPlainText().split(QLatin1Char('\n'));
}

// Shuffles from a fixed seed until a deal loses under three strikes, so it returns the same deal
// on every call. The game is played on a copy, and the deal returned is as it was shuffled.
Deck LosingDeal() {
  RandomSource source{1};
  for (;;) {
    const Deck deal = Shuffle(OrderedDeck(), source);
    Deck played = deal;
    if (!PlayGame(played, 3).Won) return deal;
  }
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row. init() and cleanup() run around each row,
// so every row starts with no window and empty records.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void firstShowClearsTheListAndPreparesTheRules();
  void firstPlayShowsTheResults();
  void reportsUseTheLocaleSeparators_data();
  void reportsUseTheLocaleSeparators();
  void resetReturnsToTheRulesAndKeepsTheTab();
  void changingTheLosingCriterionResetsWithinOneClick_data();
  void changingTheLosingCriterionResetsWithinOneClick();
  void aClickInTheListReplaysTheEntryAtOrAboveIt_data();
  void aClickInTheListReplaysTheEntryAtOrAboveIt();
  void aClickAfterAResetDoesNothing();
  void aClickCountsTheLinesAsTheListWrapsThem();
  void theListStaysEditableBesideCtrlReturn();
  void aHeaderThatIsNotANumberIsReported();
  void aListedDealThatDoesNotWinIsReported();
  void comingBackToTheWindowKeepsTheStatistics();
  void aPlayBeforeTheFirstActivationKeepsItsReports();
  void aPlayThatWouldOverfillTheTotalsIsRefused();
  void creditLineOpensOnlyPages_data();
  void creditLineOpensOnlyPages();
  void creditAddressIsTheInstalledPage();
  void resizingMovesOnlyTheCreditLine();
  void madeSmallTheCreditLineStaysClearOfTheControls();
  void theWindowOpensWithItsTopLeftOnTheScreen();
  void returnAndEnterPressTheFocusedButton_data();
  void returnAndEnterPressTheFocusedButton();
  void tabVisitsTheControlsInOrder();
  void everyControlHasAnAccessibleName();
  void chartShowsTheDistributionSinceTheLastReset();
  void chartSavesAsTheTypeItsNameSaysWithItsHeading();

 private:
  // Hooks with only the clock replaced: it counts its reads and gives kSeed.
  FormHooks CountedClock();
  void Open(CreditLine credit = BuiltInCreditLine());
  template <typename T = QWidget>
  T* Find(const char* name) const {
    // Looks the widget up by object name and type, at any depth below the window. A missing or
    // differently typed control ends the program with its name in the message, so callers can use
    // the result without a null check.
    T* widget = form_->findChild<T*>(QLatin1String(name));
    if (!widget) qFatal("no control %s", name);
    return widget;
  }
  QPlainTextEdit* Box(const char* name) const { return Find<QPlainTextEdit>(name); }

  // The controls by their role in the window.
  QTextEdit* Rules() const { return Find<QTextEdit>("Memo2"); }
  QPlainTextEdit* List() const { return Box("Memo4"); }
  QPlainTextEdit* ReplayBox() const { return Box("Memo3"); }
  QPlainTextEdit* RunReport() const { return Box("Memo1"); }
  QPlainTextEdit* SinceResetReport() const { return Box("Memo5"); }
  QPlainTextEdit* DistributionReport() const { return Box("Memo6"); }
  QPushButton* PlayButton() const { return Find<QPushButton>("PlayBtn"); }
  QPushButton* ResetButton() const { return Find<QPushButton>("ResetBtn"); }
  QTabWidget* Pages() const { return Find<QTabWidget>("PageControl1"); }
  QWidget* LatestRunPage() const { return Find("TabSheet1"); }
  QWidget* SinceResetPage() const { return Find("TabSheet2"); }
  QWidget* DistributionPage() const { return Find("TabSheet3"); }
  QLabel* CreditText() const { return Find<QLabel>("StaticText1"); }
  QChartView* Chart() const { return Find<QChartView>("StrikeChart"); }
  QLabel* WinChance() const { return Find<QLabel>("WinChanceText"); }
  QCheckBox* OneStrikeWinners() const { return Find<QCheckBox>("OneBox"); }

  void Play() { QTest::mouseClick(PlayButton(), Qt::LeftButton); }
  void Reset() { QTest::mouseClick(ResetButton(), Qt::LeftButton); }
  // The item number indexes the radio buttons in the order findChildren returns them, which the
  // item constants at the top rely on. Clicking the button itself takes the same path as a user's
  // choice.
  void ChooseItem(QWidget* group, int item) {
    QTest::mouseClick(group->findChildren<QRadioButton*>().at(item), Qt::LeftButton);
  }
  void ChooseLosingCriterion(int item) { ChooseItem(Find("Modegrp"), item); }
  void ChooseGames(int item) { ChooseItem(Find("GamesGrp"), item); }
  QTextCursor ListCursorAt(int block, int lineInBlock);
  void ClickListLine(int block, int lineInBlock);
  // Ctrl+Return (or Ctrl+Enter on the keypad) with the caret where ClickListLine clicks.
  void PressCtrlReturnOnListLine(int block, int lineInBlock, Qt::Key key = Qt::Key_Return);
  void PlayWithOneStrikeWinnersListed();
  QStringList TabRound();

  // Its hooks write to the fields below through this object. cleanup() releases the window after
  // every test, while those fields still exist.
  std::unique_ptr<TForm1> form_;
  QStringList messages_;
  QList<QUrl> opened_;
  // Stays at 1 for a window however often it is activated, because the seed is taken once.
  int clockReads_ = 0;
  QString imagePath_;  // what the save dialog answers
};

// The C locale groups with a comma and has a decimal point, which the expected texts in most tests
// spell out. Without this the results would depend on the machine's settings.
void Form1Test::initTestCase() { QLocale::setDefault(QLocale::c()); }

void Form1Test::init() {
  messages_.clear();
  opened_.clear();
  clockReads_ = 0;
  imagePath_.clear();
}

// The window goes first, then the locale returns to C, so a row that ran in German or French
// leaves nothing behind for the next test.
void Form1Test::cleanup() {
  form_.reset();
  QLocale::setDefault(QLocale::c());
}

FormHooks Form1Test::CountedClock() {
  FormHooks hooks;
  hooks.Clock = [this] {
    ++clockReads_;
    return kSeed;
  };
  return hooks;
}

// The hooks are filled in before the window is built, so messages, opened addresses and the save
// dialog end up in the test's fields and no real dialog or browser appears. Waiting for activation
// matters because the tests send keys to focused widgets.
void Form1Test::Open(CreditLine credit) {
  FormHooks hooks = CountedClock();
  hooks.ShowMessage = [this](const QString& text) { messages_.append(text); };
  hooks.OpenUrl = [this](const QUrl& address) { opened_.append(address); };
  hooks.AskImagePath = [this] { return imagePath_; };
  form_ = std::make_unique<TForm1>(hooks, credit);
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Clicks the start of one display line of the list; -1 is the block's last line.
QTextCursor Form1Test::ListCursorAt(int block, int lineInBlock) {
  QPlainTextEdit* list = List();
  const QTextBlock target = list->document()->findBlockByNumber(block);
  // Stops with the block number, since a cursor made from an invalid block would make the later
  // failure hard to read.
  if (!target.isValid()) qFatal("the list has no block %d", block);
  const QTextLayout* layout = target.layout();
  const QTextLine line = layout->lineAt(lineInBlock < 0 ? layout->lineCount() - 1 : lineInBlock);
  QTextCursor cursor(target);
  // textStart() counts from the start of the block, so the block's own position in the document is
  // added. For a block at position 100 whose second display line starts at 60, the caret goes to
  // 160.
  cursor.setPosition(target.position() + line.textStart());
  return cursor;
}

void Form1Test::ClickListLine(int block, int lineInBlock) {
  QPlainTextEdit* list = List();
  // cursorRect() is in viewport coordinates, so the click goes to the viewport and not to the box.
  // Four pixels to the right of the caret and half way down its height land inside the wanted
  // display line.
  const QRect place = list->cursorRect(ListCursorAt(block, lineInBlock));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    QPoint(place.left() + 4, place.center().y()));
}

void Form1Test::PressCtrlReturnOnListLine(int block, int lineInBlock, Qt::Key key) {
  QPlainTextEdit* list = List();
  list->setFocus();
  // The caret is placed without a mouse click, so that only the key can start the replay.
  list->setTextCursor(ListCursorAt(block, lineInBlock));
  QTest::keyClick(
      list, key,
      key == Qt::Key_Enter ? Qt::ControlModifier | Qt::KeypadModifier : Qt::ControlModifier);
}

// Seed 42 lists two one-strike winners in 10,000 games under three strikes.
void Form1Test::PlayWithOneStrikeWinnersListed() {
  // A single click turns the box on in a newly opened window. The count is checked after the run
  // because the callers rely on entries 1 and 2 being there.
  QTest::mouseClick(OneStrikeWinners(), Qt::LeftButton);
  Play();
  QCOMPARE(Form1TestAccess::Saved(*form_).SavedCount, 2);
}

void Form1Test::firstShowClearsTheListAndPreparesTheRules() {
  // Open() is not used because the state between construction and the first show is under test.
  const FormHooks hooks = CountedClock();
  form_ = std::make_unique<TForm1>(hooks);
  // Before it is shown the window still has its design texts: the list holds its own name and the
  // rules are wrapped by hand. The first show empties the one and joins the paragraphs of the
  // other.
  QCOMPARE(List()->toPlainText(), QStringLiteral("Memo4"));
  QCOMPARE(Rules()->toPlainText(), QString::fromUtf8(kRulesDesignText));
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));

  // The generator's seed is taken during the first show and not in the constructor.
  QCOMPARE(clockReads_, 1);
  QCOMPARE(List()->toPlainText(), QString());
  auto* rules = Rules();
  QCOMPARE(rules->toPlainText(), UnwrappedParagraphs(QString::fromUtf8(kRulesDesignText)));
  QCOMPARE(rules->document()->rootFrame()->frameFormat().leftMargin(), 10.0);
  QVERIFY(rules->isVisible());
  QVERIFY(!ReplayBox()->isVisible());
  // The rules cover the list.
  QWidget* atListCentre = form_->childAt(List()->geometry().center());
  // childAt() returns the topmost visible widget at the point, which may be the viewport inside
  // the rules box, so being a descendant of the box is what counts.
  QVERIFY(atListCentre && rules->isAncestorOf(atListCentre));
  QCOMPARE(Pages()->currentWidget(), DistributionPage());
  // QFontInfo names the font actually in use, not the one asked for. Liberation Sans is accepted
  // because it has Arial's metrics, which keeps the wrapping of the list the same.
  const QString family = QFontInfo(List()->font()).family();
  QVERIFY2(family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans"),
           qPrintable(family));
}

void Form1Test::firstPlayShowsTheResults() {
  Open();
  // The busy cursor is up while the run writes the list, and gone when it returns.
  QList<Qt::CursorShape> cursorsDuringRun;
  QPlainTextEdit* list = List();
  // Samples the cursor at each change of the list, the only moments the test gets to look while
  // the click is still being handled. With no override cursor an arrow is recorded, which fails
  // the comparison below.
  connect(list, &QPlainTextEdit::textChanged, this, [&cursorsDuringRun, list] {
    if (list->toPlainText().isEmpty()) return;  // cleared by the reset, before the run
    const QCursor* cursor = QGuiApplication::overrideCursor();
    cursorsDuringRun.append(cursor ? cursor->shape() : Qt::ArrowCursor);
  });
  Play();
  CoreReplica core;
  // Three strikes and 10,000 games are what a new window has selected, since nothing was chosen
  // before Play.
  core.Play(3, 10000);

  // Without this the loop below would pass on an empty list, with no sample taken at all.
  QVERIFY(!cursorsDuringRun.isEmpty());
  for (const Qt::CursorShape shape : cursorsDuringRun) QCOMPARE(shape, Qt::WaitCursor);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  QVERIFY(!Rules()->isVisible());
  QVERIFY(List()->isVisible());
  QVERIFY(ReplayBox()->isVisible());
  QCOMPARE(ReplayBox()->toPlainText(), QString());
  QCOMPARE(Pages()->currentWidget(), LatestRunPage());

  const NumberSeparators english{",", "."};
  const QStringList runReport = LinesOf(RunReport());
  QCOMPARE(WithoutTiming(runReport),
           WithoutTiming(ToQt(BuildRunReport(core.Stats, core.Totals, english))));
  // The time varies from run to run, so the last line is checked for its form alone: the label,
  // padding and a whole number.
  QVERIFY2(QRegularExpression(QStringLiteral("^     Time per game +\\d+ microseconds$"))
               .match(runReport.last())
               .hasMatch(),
           qPrintable(runReport.last()));
  QCOMPARE(LinesOf(SinceResetReport()), ToQt(BuildSinceResetReport(core.Stats, english)));
  QCOMPARE(LinesOf(DistributionReport()), ToQt(BuildDistributionReport(core.Stats, english)));
  QCOMPARE(LinesOf(List()), ToQt(core.List));
  // Lines were added at the end during the run, yet the user is to see the list from its top.
  QCOMPARE(List()->verticalScrollBar()->value(), 0);
}

// The French separator is U+202F, three bytes in UTF-8, so the row fails if a separator is handled
// as a single char anywhere between the locale and the report.
void Form1Test::reportsUseTheLocaleSeparators_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("thousands");
  QTest::addColumn<QString>("decimal");
  QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "."
                          << ",";
  QTest::newRow("French, a narrow no-break space")
      << QLocale(QLocale::French, QLocale::France) << QStringLiteral("\u202F") << ",";
}

void Form1Test::reportsUseTheLocaleSeparators() {
  QFETCH(QLocale, locale);
  QFETCH(QString, thousands);
  QFETCH(QString, decimal);
  // Set before the window exists, so the window finds this locale whenever it reads the default.
  QLocale::setDefault(locale);
  Open();
  // A thousand games is enough, being the smallest number with a thousands separator in it.
  ChooseGames(kThousandGames);
  Play();
  CoreReplica core;
  core.Play(3, 1000);

  const NumberSeparators separators{thousands.toStdString(), decimal.toStdString()};
  QCOMPARE(WithoutTiming(LinesOf(RunReport())),
           WithoutTiming(ToQt(BuildRunReport(core.Stats, core.Totals, separators))));
  QCOMPARE(LinesOf(SinceResetReport()), ToQt(BuildSinceResetReport(core.Stats, separators)));
  QCOMPARE(WinChance()->text(), QString::fromStdString(WinChanceLine(
                                    core.Stats.TotalWon(), core.Stats.TotalPlayed, separators)));
  // Spelled out by hand, because the comparisons above use the same report builders on both sides
  // and would agree even if those ignored the separators.
  QVERIFY(LinesOf(SinceResetReport())
              .contains(QStringLiteral("     Total Games played: 1") + thousands +
                        QStringLiteral("000")));
}

void Form1Test::resetReturnsToTheRulesAndKeepsTheTab() {
  Open();
  Play();
  auto* pages = Pages();
  QTabBar* tabs = pages->tabBar();
  // Play has brought the latest-run page forward, so another one is chosen here. If Reset moved to
  // a fixed page, the check after it would fail.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QCOMPARE(pages->currentWidget(), SinceResetPage());

  Reset();
  QVERIFY(Rules()->isVisible());
  QVERIFY(!ReplayBox()->isVisible());
  for (QPlainTextEdit* box :
       {RunReport(), ReplayBox(), List(), SinceResetReport(), DistributionReport()})
    QVERIFY2(box->toPlainText().isEmpty(), qPrintable(box->objectName()));
  QCOMPARE(pages->currentWidget(), SinceResetPage());

  // The totals start again from the next run.
  Play();
  CoreReplica core;
  core.Play(3, 10000);
  // Clears the replica's totals but not its generator. The second run is therefore games 10,001 to
  // 20,000 of the same sequence, as in the window after Reset.
  ResetStats(core.Stats);
  core.Play(3, 10000);
  QCOMPARE(LinesOf(SinceResetReport()), ToQt(BuildSinceResetReport(core.Stats, {",", "."})));
  QVERIFY(LinesOf(SinceResetReport()).contains(QStringLiteral("     Total Games played: 10,000")));
}

// With the same criterion the two runs add up to 20,000 games and the rules stay hidden. With the
// other one the reset happens inside the second Play, which shows the rules once and leaves that
// run's 10,000.
void Form1Test::changingTheLosingCriterionResetsWithinOneClick_data() {
  QTest::addColumn<int>("secondItem");
  QTest::addColumn<QString>("totalPlayed");
  QTest::addColumn<int>("rulesShown");
  QTest::newRow("same criterion: totals add up") << kThreeStrikes << "20,000" << 0;
  QTest::newRow("new criterion: reset on the way") << kTwoStrikes << "10,000" << 1;
}

void Form1Test::changingTheLosingCriterionResetsWithinOneClick() {
  QFETCH(int, secondItem);
  QFETCH(QString, totalPlayed);
  QFETCH(int, rulesShown);
  Open();
  Play();
  ChooseLosingCriterion(secondItem);

  // Count the times the rules come to the front during the second Play.
  int shown = 0;
  struct ShowCounter : QObject {
    int& count;
    explicit ShowCounter(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      // A Show event arrives when the hidden box becomes visible, so the count catches a reset
      // even though the rules are hidden again before the click returns. Returning false lets the
      // box handle the event as usual.
      if (event->type() == QEvent::Show) ++count;
      return false;
    }
  } counter(shown);
  // Installed after the criterion was chosen, so whatever the choice itself does is not counted.
  Rules()->installEventFilter(&counter);
  Play();
  // The counter is a local object, and leaving it installed would count the events of the later
  // checks as well.
  Rules()->removeEventFilter(&counter);

  QCOMPARE(shown, rulesShown);
  QVERIFY(!Rules()->isVisible());
  QVERIFY(LinesOf(SinceResetReport())
              .contains(QStringLiteral("     Total Games played: ") + totalPlayed));
  CoreReplica core;
  core.Play(3, 10000);
  // The replica is not reset by hand for the new limit; the comparison below holds because the
  // core makes the same restart inside its run.
  core.Play(secondItem == kTwoStrikes ? 2 : 3, 10000);
  QCOMPARE(LinesOf(SinceResetReport()), ToQt(BuildSinceResetReport(core.Stats, {",", "."})));
}

// Entry k has its separator at block 3k - 1, its header at 3k and its deal at 3k + 1. Block 5 is
// thus the separator of entry 2, but the search goes upwards from the click and finds header 1
// first. Blocks 0 to 2 have no header at or above them, so nothing is replayed.
void Form1Test::aClickInTheListReplaysTheEntryAtOrAboveIt_data() {
  // The list's blocks: 0 and 1 headings, then per entry a separator, a header and a deal.
  QTest::addColumn<int>("block");
  QTest::addColumn<int>("lineInBlock");
  QTest::addColumn<int>("game");  // 0: nothing happens
  QTest::newRow("first heading") << 0 << 0 << 0;
  QTest::newRow("second heading") << 1 << 0 << 0;
  QTest::newRow("separator above the first entry") << 2 << 0 << 0;
  QTest::newRow("first header") << 3 << 0 << 1;
  QTest::newRow("first deal, its first line") << 4 << 0 << 1;
  QTest::newRow("first deal, its last wrapped line") << 4 << -1 << 1;
  QTest::newRow("separator below the first entry") << 5 << 0 << 1;
  QTest::newRow("second header") << 6 << 0 << 2;
  QTest::newRow("second deal, its last wrapped line") << 7 << -1 << 2;
}

void Form1Test::aClickInTheListReplaysTheEntryAtOrAboveIt() {
  QFETCH(int, block);
  QFETCH(int, lineInBlock);
  QFETCH(int, game);
  Open();
  PlayWithOneStrikeWinnersListed();
  CoreReplica core;
  // The four filters have to equal the state of the window's check boxes after the helper's click.
  // Otherwise the core would list other deals, and the comparison of the lists just below would
  // fail before any click is tried.
  core.Play(3, 10000, DetailFilters{true, true, false, false});
  QPlainTextEdit* list = List();
  QCOMPARE(LinesOf(list), ToQt(core.List));
  // Each deal takes two or three display lines, so every header is within reach of the lines
  // below it down to the next separator.
  for (const int deal : {4, 7}) {
    const int lines = list->document()->findBlockByNumber(deal).layout()->lineCount();
    QVERIFY2(lines >= 2 && lines <= 3, qPrintable(QString::number(lines)));
  }

  ClickListLine(block, lineInBlock);
  QCOMPARE(messages_, QStringList());
  if (game == 0)
    QCOMPARE(ReplayBox()->toPlainText(), QString());
  else
    QCOMPARE(LinesOf(ReplayBox()), core.Replay(game));

  // From the keyboard, the same: Ctrl+Return or Ctrl+Enter with the caret there, and the list
  // keeps its text.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    // Cleared before each key, so the trace left by the click or by the previous key cannot pass
    // for a new one.
    ReplayBox()->clear();
    PressCtrlReturnOnListLine(block, lineInBlock, key);
    QCOMPARE(messages_, QStringList());
    if (game == 0)
      QCOMPARE(ReplayBox()->toPlainText(), QString());
    else
      QCOMPARE(LinesOf(ReplayBox()), core.Replay(game));
    // Ctrl with Return must not also reach the editor as a line break, which would split a line of
    // the list.
    QCOMPARE(LinesOf(list), ToQt(core.List));
  }
}

void Form1Test::theListStaysEditableBesideCtrlReturn() {
  Open();
  PlayWithOneStrikeWinnersListed();
  CoreReplica core;
  core.Play(3, 10000, DetailFilters{true, true, false, false});
  QPlainTextEdit* list = List();
  QVERIFY(!list->isReadOnly());
  // Return alone still breaks the line; Ctrl+Return on the header below replays entry 2.
  list->setFocus();
  // The caret is at the start of the first header. Return there leaves an empty block 3 and pushes
  // everything below down by one, so the header of entry 2 moves from block 6 to block 7, where
  // the next key press looks for it.
  list->setTextCursor(ListCursorAt(3, 0));
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(LinesOf(list).at(3), QString());
  QCOMPARE(ReplayBox()->toPlainText(), QString());
  PressCtrlReturnOnListLine(7, 0);
  QCOMPARE(LinesOf(ReplayBox()), core.Replay(2));
  QCOMPARE(messages_, QStringList());
  // After a reset the keys do nothing, as a click does.
  Reset();
  // After the reset the list is a single empty block, which is the only place left for the caret.
  PressCtrlReturnOnListLine(0, 0);
  QCOMPARE(ReplayBox()->toPlainText(), QString());
  QCOMPARE(messages_, QStringList());
}

void Form1Test::aClickCountsTheLinesAsTheListWrapsThem() {
  Open();
  PlayWithOneStrikeWinnersListed();
  CoreReplica core;
  core.Play(3, 10000, DetailFilters{true, true, false, false});
  // Lengthen the first deal by hand until it wraps over at least five display lines.
  QPlainTextEdit* list = List();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
  // Blocks 0 to 3 take one display line each, so four steps down from the top reach the first
  // deal. Down moves by display lines, so a heading that wrapped would leave the caret too high.
  for (int i = 0; i < 4; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Home);
  // Adds 480 characters in front of the deal. The check after it makes sure that they really wrap
  // far enough for the clicks below to mean something.
  QTest::keyClicks(list, QString(QStringLiteral("13, ")).repeated(120));
  QVERIFY(list->document()->findBlockByNumber(4).layout()->lineCount() >= 5);

  // Five display lines below the header is beyond the search; four is within it.
  ClickListLine(4, 4);
  QCOMPARE(ReplayBox()->toPlainText(), QString());
  // The display line with index n in the deal lies n + 1 lines below the header. Index 4 is five
  // lines away and finds nothing, index 3 is four away and replays entry 1. Counted in blocks,
  // both would be one step from the header.
  ClickListLine(4, 3);
  QCOMPARE(LinesOf(ReplayBox()), core.Replay(1));
  QCOMPARE(messages_, QStringList());
}

void Form1Test::aClickAfterAResetDoesNothing() {
  Open();
  PlayWithOneStrikeWinnersListed();
  Reset();
  // Even a header typed in by hand, which would read as a bad number, is left alone.
  QPlainTextEdit* list = List();
  list->setFocus();
  // With a run in the list this text would bring up the message about an invalid integer. After a
  // reset there is nothing to replay, so the window does not get as far as reading the number.
  QTest::keyClicks(list, QStringLiteral("#ab - typed"));
  ClickListLine(0, 0);
  QCOMPARE(messages_, QStringList());
  QCOMPARE(ReplayBox()->toPlainText(), QString());
}

void Form1Test::aHeaderThatIsNotANumberIsReported() {
  Open();
  PlayWithOneStrikeWinnersListed();
  // Edit "#  1 - Deck ..." into "#x 1 - Deck ..." with the keyboard, then click it.
  QPlainTextEdit* list = List();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
  // Three steps down from the top reach the first header. Right passes the #, Delete takes one of
  // the two spaces, and the x takes its place, so the line keeps its length.
  for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Right);
  QTest::keyClick(list, Qt::Key_Delete);
  QTest::keyClicks(list, QStringLiteral("x"));
  QVERIFY(LinesOf(list).at(3).startsWith(QStringLiteral("#x 1 - Deck")));
  QCOMPARE(ReplayBox()->toPlainText(), QString());
  ClickListLine(3, 0);
  // The message quotes what stands between the # and the dash without the blanks around it, here x
  // 1.
  QCOMPARE(messages_, QStringList{QStringLiteral("'x 1' is not a valid integer value")});
  QCOMPARE(ReplayBox()->toPlainText(), QString());
}

void Form1Test::aListedDealThatDoesNotWinIsReported() {
  Open();
  PlayWithOneStrikeWinnersListed();
  CoreReplica core;
  core.Play(3, 10000, DetailFilters{true, true, false, false});
  const Deck losing = LosingDeal();
  // Slot 0 belongs to entry 1. The losing deal goes into the window and the replica alike, so both
  // traces run to the same point and can be compared.
  Form1TestAccess::Saved(*form_).Slots[0] = losing;
  core.Saved.Slots[0] = losing;

  ClickListLine(3, 0);
  QCOMPARE(messages_, QStringList{QStringLiteral("System error - \"winning\" game isn't!")});
  // The trace so far stays.
  QCOMPARE(LinesOf(ReplayBox()), core.Replay(1));
  QCOMPARE(LinesOf(ReplayBox()).first(), QStringLiteral("Replaying game #1"));
}

void Form1Test::comingBackToTheWindowKeepsTheStatistics() {
  Open();
  Play();
  const QString report = RunReport()->toPlainText();
  const QString list = List()->toPlainText();

  // A second top-level window takes the activation away, so that the main window is activated a
  // second time.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));

  // A second activation must not repeat the setup of the first show. That would read the clock
  // again, empty the boxes and bring the rules back.
  QCOMPARE(clockReads_, 1);
  QCOMPARE(RunReport()->toPlainText(), report);
  QCOMPARE(List()->toPlainText(), list);
  QVERIFY(!Rules()->isVisible());
  // The total of 20,000 shows that the statistics themselves survived, and not just the texts on
  // display.
  Play();
  QVERIFY(LinesOf(SinceResetReport()).contains(QStringLiteral("     Total Games played: 20,000")));
}

// On a display without a window manager the window shows without being active, takes a click
// and only then becomes active.
void Form1Test::aPlayBeforeTheFirstActivationKeepsItsReports() {
  const FormHooks hooks = CountedClock();
  form_ = std::make_unique<TForm1>(hooks);
  form_->show();
  // The platform's activation is still queued: nothing has been processed since show().
  QVERIFY(!form_->isActiveWindow());
  // The setup is already complete when show() returns, without waiting for the activation, so a
  // click can come at any time after it.
  QCOMPARE(clockReads_, 1);
  QCOMPARE(List()->toPlainText(), QString());
  Play();
  const QString report = RunReport()->toPlainText();
  const QString list = List()->toPlainText();
  QVERIFY(!report.isEmpty());

  // The late activation is processed only here, after the run. Were the setup tied to it, it would
  // wipe the results just compared.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QCOMPARE(clockReads_, 1);
  QCOMPARE(RunReport()->toPlainText(), report);
  QCOMPARE(List()->toPlainText(), list);
  QVERIFY(!Rules()->isVisible());
  CoreReplica core;
  core.Play(3, 10000);
  QCOMPARE(LinesOf(SinceResetReport()), ToQt(BuildSinceResetReport(core.Stats, {",", "."})));
}

void Form1Test::aPlayThatWouldOverfillTheTotalsIsRefused() {
  Open();
  Play();
  // A reference to the window's live totals, used both to bring them near the bound without
  // playing that many games and to read them after each click.
  SimStats& stats = Form1TestAccess::Stats(*form_);
  // Room for 5,000 more games.
  stats.TotalPlayed = kMaxGamesSinceReset - 5000;
  const QString runReport = RunReport()->toPlainText();
  const QString list = List()->toPlainText();

  Play();  // 10,000 games
  QCOMPARE(messages_.size(), 1);
  // The message has to name the button that helps. Refusal covers the whole run: 10,000 games do
  // not fit into the 5,000 left, so none is played and the old reports stay.
  QVERIFY2(messages_[0].contains(QStringLiteral("Reset stats")), qPrintable(messages_[0]));
  QCOMPARE(stats.TotalPlayed, kMaxGamesSinceReset - 5000);
  QCOMPARE(RunReport()->toPlainText(), runReport);
  QCOMPARE(List()->toPlainText(), list);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  // What still fits plays, up to the bound itself.
  ChooseGames(kThousandGames);
  // Five runs of 1,000 fill the room of 5,000 exactly. The fifth ends on the bound and is
  // accepted, so a run is refused only when it would go past it.
  for (int i = 0; i < 5; ++i) Play();
  QCOMPARE(messages_.size(), 1);
  QCOMPARE(stats.TotalPlayed, kMaxGamesSinceReset);
  Play();
  QCOMPARE(messages_.size(), 2);
  QCOMPARE(stats.TotalPlayed, kMaxGamesSinceReset);

  // A new losing criterion starts the totals again, and so does Reset stats.
  ChooseLosingCriterion(kTwoStrikes);
  // The totals are still at the bound at this click. The run is accepted because the new criterion
  // starts them again, so the check has to take that restart into account.
  Play();
  QCOMPARE(messages_.size(), 2);
  QCOMPARE(stats.TotalPlayed, 1000);
  stats.TotalPlayed = kMaxGamesSinceReset;
  Reset();
  Play();
  QCOMPARE(messages_.size(), 2);
  QCOMPARE(stats.TotalPlayed, 1000);
}

void Form1Test::creditLineOpensOnlyPages_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<bool>("opens");
  // Local pages: an HTML file that is there, and what only looks like one.
  static QTemporaryDir pages;
  QVERIFY(pages.isValid());
  // The capitals in the suffix are deliberate: the page counts as HTML whatever the case of its
  // ending.
  QFile page(pages.filePath(QStringLiteral("about.HTML")));
  QVERIFY(page.open(QIODevice::WriteOnly));
  page.close();
  // The name ends like a page, so this row fails if the suffix alone is checked and not that it is
  // a file.
  QVERIFY(QDir(pages.path()).mkdir(QStringLiteral("folder.html")));
  const QString here = QUrl::fromLocalFile(pages.path()).toString();
  QTest::newRow("a local HTML page") << here + "/about.HTML" << true;
  QTest::newRow("an HTML page not there") << here + "/missing.html" << false;
  QTest::newRow("a folder named as a page") << here + "/folder.html" << false;
  QTest::newRow("https") << "https://vantrel.example.org/about" << true;
  QTest::newRow("http") << "http://vantrel.example.org" << true;
  QTest::newRow("capitals") << "HTTPS://vantrel.example.org" << true;
  QTest::newRow("a local file") << "file:///etc/passwd" << false;
  // Has the file scheme and a page's suffix, but names a host, so it is not a local page.
  QTest::newRow("a file on another host") << "file://elsewhere/tmp/about.html" << false;
  QTest::newRow("a script") << "javascript:alert(1)" << false;
  QTest::newRow("mail") << "mailto:someone@vantrel.example.org" << false;
  QTest::newRow("ftp") << "ftp://vantrel.example.org" << false;
  // The scheme is accepted but the host is empty, so checking the scheme alone would let this row
  // through.
  QTest::newRow("no host") << "http:///etc/passwd" << false;
  QTest::newRow("a relative path") << "vantrel.example.org" << false;
  QTest::newRow("a program") << "/usr/bin/xterm" << false;
}

// The default address is the page installed with the program, found from the program's folder
// wherever it was installed; a web address stands as it is.
void Form1Test::creditAddressIsTheInstalledPage() {
  // The folder in front varies with the installation, so only the scheme and the end of the path
  // are fixed.
  const QUrl builtIn = BuiltInCreditLine().Address;
  QCOMPARE(builtIn.scheme(), QStringLiteral("file"));
  QVERIFY2(builtIn.path().endsWith(QStringLiteral("/share/doc/vantrel/vantrel.html")),
           qPrintable(builtIn.toString()));
  // A relative address is taken from the parent of the program's folder: /home/me/.local/bin leads
  // to /home/me/.local, and share/doc/vantrel/vantrel.html is added to that. An address with a web
  // scheme is returned unchanged, whatever the folder.
  QCOMPARE(CreditAddressOf(QStringLiteral("share/doc/vantrel/vantrel.html"),
                           QStringLiteral("/home/me/.local/bin")),
           QUrl(QStringLiteral("file:///home/me/.local/share/doc/vantrel/vantrel.html")));
  QCOMPARE(CreditAddressOf(QStringLiteral("https://example.net/x"), QStringLiteral("/usr/bin")),
           QUrl(QStringLiteral("https://example.net/x")));
}

void Form1Test::creditLineOpensOnlyPages() {
  QFETCH(QString, address);
  QFETCH(bool, opens);
  Open(CreditLine{QStringLiteral("Credits"), QUrl(address)});
  auto* credit = CreditText();
  QCOMPARE(credit->text(), QStringLiteral("Credits"));
  // Pressed, then let go away from the line: not a click.
  QTest::mousePress(credit, Qt::LeftButton);
  // The release is 30 pixels above the label's top edge. Acting on the press alone, or on any
  // release, would open the address here.
  QTest::mouseRelease(credit, Qt::LeftButton, {}, QPoint(credit->width() / 2, -30));
  QCOMPARE(opened_, QList<QUrl>{});
  QTest::mouseClick(credit, Qt::LeftButton);
  // Both sides are QUrl values, which hold the scheme in lower case, so the row in capitals
  // compares equal.
  QCOMPARE(opened_, opens ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
}

void Form1Test::resizingMovesOnlyTheCreditLine() {
  Open();
  const QRect rules = Rules()->geometry();
  const QRect pages = Pages()->geometry();
  form_->resize(form_->width() + 100, form_->height() + 60);
  // Retried because the new layout may come only with later events. The line is a strip 20 pixels
  // high along the bottom edge, as wide as the window.
  QTRY_COMPARE(CreditText()->geometry(), QRect(0, form_->height() - 20, form_->width(), 20));
  QCOMPARE(Rules()->geometry(), rules);
  QCOMPARE(Pages()->geometry(), pages);
}

// The controls Tab visits from Play round to Play; a radio item or a tab bar goes by the name
// of the control holding it.
QStringList Form1Test::TabRound() {
  PlayButton()->setFocus();
  QStringList visited{QStringLiteral("PlayBtn")};
  // The list starts with PlayBtn, so the size test lets the first round begin. The limit of 30
  // presses ends the loop when the focus circles without coming back to Play.
  for (int presses = 0; presses < 30 && (visited.size() == 1 || visited.last() != "PlayBtn");
       ++presses) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // A radio button has no object name and Qt's own parts start with qt_, so the walk goes up to
    // the first ancestor with a name from the form.
    while (focus && (focus->objectName().isEmpty() || focus->objectName().startsWith("qt_")))
      focus = focus->parentWidget();
    if (!focus) return visited << QStringLiteral("(none)");
    // Several stops inside one control count once, so the result lists controls and not single key
    // presses.
    if (visited.last() != focus->objectName()) visited.append(focus->objectName());
  }
  return visited;
}

void Form1Test::madeSmallTheCreditLineStaysClearOfTheControls() {
  Open();
  Play();  // the list and replay boxes showing
  form_->resize(200, 150);
  // The request for 200 x 150 is held at the window's minimum size, which is at least 889 x 581.
  QVERIFY(form_->width() >= 889 && form_->height() >= 581);
  QTRY_COMPARE(CreditText()->geometry(), QRect(0, form_->height() - 20, form_->width(), 20));
  const QRect credit = CreditText()->geometry();
  // Direct children only, since geometry() is relative to the parent. Widgets nested deeper have
  // coordinates that cannot be compared with the credit line's.
  for (QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control == CreditText()) continue;
    QVERIFY2(!control->geometry().intersects(credit), qPrintable(control->objectName()));
    QVERIFY2(form_->rect().contains(control->geometry()), qPrintable(control->objectName()));
  }
}

void Form1Test::theWindowOpensWithItsTopLeftOnTheScreen() {
  // The offscreen screen (800 x 600) is smaller than the window.
  Open();
  // At 800 pixels the screen is narrower than the window's minimum width of 889, so centring would
  // put the left edge at a negative position. The top left corner has to stay on the screen all
  // the same.
  const QRect screen = form_->screen()->availableGeometry();
  QCOMPARE(form_->pos(), OpeningPlace(form_->size(), screen));
  QVERIFY(screen.contains(form_->pos()));
}

// The keypad's Enter is a key of its own in Qt and comes with the keypad modifier, which must not
// be mistaken for a modifier held by the user. Space is the key Qt buttons answer to by
// themselves.
void Form1Test::returnAndEnterPressTheFocusedButton_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::newRow("Return") << int{Qt::Key_Return} << Qt::KeyboardModifiers{};
  QTest::newRow("Enter on the keypad")
      << int{Qt::Key_Enter} << Qt::KeyboardModifiers{Qt::KeypadModifier};
  QTest::newRow("Space") << int{Qt::Key_Space} << Qt::KeyboardModifiers{};
}

void Form1Test::returnAndEnterPressTheFocusedButton() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  Open();
  QWidget* play = PlayButton();
  play->setFocus();
  QTest::keyClick(play, static_cast<Qt::Key>(key), modifiers);
  QVERIFY(!Rules()->isVisible());
  QVERIFY(LinesOf(SinceResetReport()).contains(QStringLiteral("     Total Games played: 10,000")));

  QWidget* reset = ResetButton();
  reset->setFocus();
  QTest::keyClick(reset, static_cast<Qt::Key>(key), modifiers);
  QVERIFY(Rules()->isVisible());
  QCOMPARE(SinceResetReport()->toPlainText(), QString());

  // With Ctrl held the key is not a press.
  if (key != Qt::Key_Space) {
    play->setFocus();
    QTest::keyClick(play, static_cast<Qt::Key>(key), modifiers | Qt::ControlModifier);
    QVERIFY(Rules()->isVisible());
  }
}

void Form1Test::tabVisitsTheControlsInOrder() {
  Open();
  // In the rules state: the list and replay boxes are out of sight, the distribution page is
  // showing.
  const QStringList rulesState{"PlayBtn", "Modegrp",      "GamesGrp", "ResetBtn",
                               "Memo2",   "PageControl1", "Memo6",    "Zerobox",
                               "OneBox",  "Allbox",       "Longbox",  "PlayBtn"};
  // Hidden controls are skipped by Tab, which is why the lists name different boxes in the two
  // states although the order of the controls is the same.
  QCOMPARE(TabRound(), rulesState);
  // In the results state the rules are out of sight and the latest-run page is showing.
  Play();
  QCOMPARE(TabRound(), (QStringList{"PlayBtn", "Modegrp", "GamesGrp", "ResetBtn", "Memo3", "Memo4",
                                    "PageControl1", "Memo1", "Zerobox", "OneBox", "Allbox",
                                    "Longbox", "PlayBtn"}));
  Reset();
  // Play switched to the latest-run page and Reset keeps the page, so the distribution page is
  // chosen by hand to get the first state back.
  Pages()->setCurrentIndex(2);
  QCOMPARE(TabRound(), rulesState);
}

void Form1Test::everyControlHasAnAccessibleName() {
  Open();
  // Text boxes have no caption a screen reader could use, so their names are fixed here one by
  // one. Buttons and radio items are checked against their visible text instead, so the two cannot
  // drift apart.
  const std::pair<const char*, const char*> boxes[] = {
      {"Memo2", "Rules"},
      {"Memo4", "Winning games list"},
      {"Memo3", "Replay"},
      {"Memo1", "Latest run report"},
      {"Memo5", "Since last reset report"},
      {"Memo6", "Distribution of strikes report"},
  };
  for (const auto& [name, accessible] : boxes)
    QCOMPARE(Find(name)->accessibleName(), QString::fromLatin1(accessible));
  for (const char* name : {"PlayBtn", "ResetBtn", "Zerobox", "OneBox", "Longbox", "Allbox"})
    QCOMPARE(Find(name)->accessibleName(), Find<QAbstractButton>(name)->text());
  for (QRadioButton* item : form_->findChildren<QRadioButton*>())
    QCOMPARE(item->accessibleName(), item->text());
  for (const char* name : {"Modegrp", "GamesGrp", "StaticText1", "PageControl1", "TabSheet1",
                           "TabSheet2", "TabSheet3", "TabSheet4", "GroupBox1"})
    QVERIFY2(!Find(name)->accessibleName().isEmpty(), name);
}

namespace {

// The two lists run in parallel: Labels[i] is the text under the bar of height Counts[i].
struct ShownBars {
  QStringList Labels;
  QList<double> Counts;
};

ShownBars BarsOf(QChartView* view) {
  ShownBars shown;
  // value(0) gives null when the chart has no series, as it may before the first run, and then no
  // counts are collected. The category axis is read in any case, so the chart must have one, and
  // it must be the first horizontal axis, even while it is empty.
  const auto* series = static_cast<QBarSeries*>(view->chart()->series().value(0));
  auto* axis = static_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
  shown.Labels = axis->categories();
  if (series && !series->barSets().isEmpty()) {
    const QBarSet* set = series->barSets().first();
    for (int i = 0; i < set->count(); ++i) shown.Counts.append(set->at(i));
  }
  return shown;
}

// The distribution report's "#  i: count" lines as bars of `groupSize` counts each.
QList<double> ReportedCounts(const QStringList& report, int groupSize) {
  QList<double> counts;
  // Starts at 1 to skip the heading. The line for 5 strikes with 1,234 wins is cut at the colon,
  // loses its # and its comma, and gives 5 and 1234.
  for (qsizetype line = 1; line < report.size(); ++line) {
    const QStringList parts = report[line].split(QLatin1Char(':'));
    const int strikes = parts[0].mid(1).trimmed().toInt();
    const double count = QString(parts[1]).remove(QLatin1Char(',')).trimmed().toDouble();
    // A new bar starts at each multiple of the group size: with groups of 5, counts 0 to 4 fill
    // the first bar and 5 opens the second. The report begins at 0 without gaps, so a bar exists
    // before anything is added to the last one.
    if (strikes % groupSize == 0) counts.append(0);
    counts.last() += count;
  }
  return counts;
}

int GroupSizeOf(const QStringList& labels) {
  // The label 0-4 gives 4 - 0 + 1 = 5 counts a bar. A single number has no second part and means
  // 1, and so does an empty list of labels.
  const QStringList range = labels.value(0).split(QLatin1Char('-'));
  return range.size() == 2 ? range[1].toInt() - range[0].toInt() + 1 : 1;
}

}  // namespace

void Form1Test::chartShowsTheDistributionSinceTheLastReset() {
  Open();
  auto* chart = Chart();
  QLabel* chance = WinChance();
  QCOMPARE(chart->accessibleName(), QStringLiteral("Distribution chart"));
  QTabBar* tabs = Pages()->tabBar();
  QCOMPARE(tabs->tabText(3), QStringLiteral("Chart"));
  // If the last tab ended beyond the bar, Qt would have to scroll the tabs and Chart would not be
  // in view at once.
  QVERIFY2(tabs->tabRect(3).right() < tabs->width(), "the four tabs fit across the pages");
  QCOMPARE(BarsOf(chart).Counts, QList<double>{});

  CoreReplica core;
  // Used after each stage. The expected bars are summed from the distribution report's text, with
  // the group size taken from the chart's own labels, so the check holds for any grouping the
  // chart chooses.
  const auto checkAgainstTheReports = [&] {
    const ShownBars shown = BarsOf(chart);
    const int groupSize = GroupSizeOf(shown.Labels);
    QCOMPARE(shown.Counts, ReportedCounts(LinesOf(DistributionReport()), groupSize));
    QCOMPARE(shown.Labels.size(), shown.Counts.size());
    // The strikes axis under the bars: each count one unit wide, a few round labels.
    auto* strikes = chart->chart()->findChild<QValueAxis*>(QStringLiteral("StrikeAxis"));
    QVERIFY(strikes);
    // Each count sits in the middle of its unit, so the axis starts half a unit before 0. Twelve
    // bars of 5 counts would end at 12 * 5 - 0.5 = 59.5. A range off by half would shift the
    // labels against the bars.
    QCOMPARE(strikes->min(), -0.5);
    QCOMPARE(strikes->max(), shown.Counts.size() * groupSize - 0.5);
    QVERIFY((strikes->max() - strikes->min()) / strikes->tickInterval() <= 9);
    QCOMPARE(chance->text(), QString::fromStdString(WinChanceLine(
                                 core.Stats.TotalWon(), core.Stats.TotalPlayed, {",", "."})));
  };
  Play();
  Play();
  core.Play(3, 10000);
  core.Play(3, 10000);
  checkAgainstTheReports();
  QVERIFY(chance->text().contains(QStringLiteral("of 20,000 games")));
  // The bars have to add up to all the wins, so no strike count may be dropped at the upper end or
  // between two groups.
  double won = 0;
  for (const double count : BarsOf(chart).Counts) won += count;
  QCOMPARE(won, static_cast<double>(core.Stats.TotalWon()));

  // A new limit starts the figures again within the one click.
  ChooseLosingCriterion(kTwoStrikes);
  Play();
  // The core restarts its totals on the new limit, as the window does within the click. Both sides
  // therefore show 10,000 games and not 30,000.
  core.Play(2, 10000);
  checkAgainstTheReports();
  QVERIFY(chance->text().contains(QStringLiteral("of 10,000 games")));

  Reset();
  QCOMPARE(BarsOf(chart).Counts, QList<double>{});
  // The labels go as well as the bars, so an empty chart does not keep the scale of earlier games.
  QCOMPARE(BarsOf(chart).Labels, QStringList{});
  QCOMPARE(chance->text(), QString());
}

void Form1Test::chartSavesAsTheTypeItsNameSaysWithItsHeading() {
  Open();
  Play();
  auto* chart = Chart();
  QAction* save = nullptr;
  // Found by its caption among the chart's actions, which the policy checked below makes the
  // entries of its context menu.
  for (QAction* action : chart->actions())
    if (action->text() == QStringLiteral("Save as image...")) save = action;
  QVERIFY(save);
  QCOMPARE(chart->contextMenuPolicy(), Qt::ActionsContextMenu);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());

  // The type is the one the suffix names, whatever its case; without a suffix, PNG.
  const struct {
    const char* name;
    const char* written;
    const char* type;
  } raster[] = {{"strikes.png", "strikes.png", "png"},
                {"strikes.JPG", "strikes.JPG", "jpeg"},
                {"strikes.bmp", "strikes.bmp", "bmp"},
                {"plain", "plain.png", "png"}};
  for (const auto& file : raster) {
    imagePath_ = folder.filePath(QLatin1String(file.name));
    save->trigger();
    QImageReader reader(folder.filePath(QLatin1String(file.written)));
    // Without this the reader goes by the suffix first, and the format check would say little
    // about what was really written.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray(file.type));  // read from the bytes
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), file.name);
    // The chart at its size on the screen under the lines that say what it shows, in dots of
    // print, and the file says how many an inch.
    const qreal dots =
        qMax(chart->devicePixelRatioF(), qreal{kSavedImageDotsPerInch} / chart->logicalDpiX());
    QVERIFY(dots >= 3);  // the screen's 96 dots an inch under Xvfb
    QCOMPARE(image.width(), qRound(chart->width() * dots));
    // The heading adds more than 40 screen pixels to the chart's height, scaled like the chart
    // itself.
    QVERIFY(image.height() > qRound((chart->height() + 40) * dots));
    // Image files keep the resolution as whole dots a metre, and 0.0254 is an inch in metres. 300
    // an inch is stored as 11811 a metre and comes back as 299.9994, hence the rounding on both
    // sides.
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), qRound(dots * chart->logicalDpiX()));
  }

  imagePath_ = folder.filePath(QStringLiteral("strikes.SVG"));
  save->trigger();
  QSvgRenderer svg(imagePath_);
  QVERIFY(svg.isValid());
  // A vector image needs no scaling to print resolution, so the view box has the chart's width in
  // screen pixels.
  QCOMPARE(svg.viewBox().width(), chart->width());
  QVERIFY(svg.viewBox().height() > chart->height() + 40);
  QFile svgFile(imagePath_);
  QVERIFY(svgFile.open(QIODevice::ReadOnly));
  const QString svgText = QString::fromUtf8(svgFile.readAll());
  const QString chance = Find<QLabel>("WinChanceText")->text();
  QVERIFY(chance.contains(QStringLiteral("of 10,000 games")));
  // The heading lines have to be in the file as readable text, which would fail if the letters
  // were written as outlines. The 3 is the strike limit of the run, as the check after the loop
  // spells out.
  for (const QString& line : ChartImageHeading(3, chance))
    QVERIFY2(svgText.contains(line), qPrintable(line));
  QVERIFY(svgText.contains(QStringLiteral("losing at 3 strikes in a row")));
  QCOMPARE(messages_, QStringList());

  // Cancelled: nothing written, nothing said. A folder that is not there, or a type Qt cannot
  // write: said so, and no file.
  imagePath_.clear();
  save->trigger();
  QCOMPARE(messages_, QStringList());
  // Two names point into a folder that does not exist, one for each way of writing, raster and
  // SVG. The third has a folder but a suffix that names no image type. None of them may leave a
  // file behind.
  for (const char* name : {"missing/strikes.png", "missing/strikes.svg", "strikes.xyz"}) {
    imagePath_ = folder.filePath(QLatin1String(name));
    save->trigger();
    QVERIFY(!QFile::exists(imagePath_));
  }
  // One message per failed attempt, in the order tried, so index 2 below is the one for the
  // unknown type.
  QCOMPARE(messages_.size(), 3);
  for (const QString& message : messages_)
    QVERIFY2(message.startsWith(QStringLiteral("Could not write the image")), qPrintable(message));
  QVERIFY2(messages_[2].contains(QStringLiteral("no image type is named \"xyz\"")),
           qPrintable(messages_[2]));
}

// Supplies main() with an application object and runs the slots. The test class is declared in
// this source file, so the moc output included after it is what makes its slots known to Qt.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
