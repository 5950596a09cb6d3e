#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <string_view>

#include "compact_tabs.h"
#include "memo_utils/display_lines.h"
#include "memo_utils/inset_text.h"
#include "memo_utils/unwrap_paragraphs.h"
#include "replay/replay.h"
#include "reports/statistics_reports.h"
#include "rules_text.h"
#include "simulation/run/usable_cpus.h"
#include "strike_chart.h"
#include "widget_kit.h"
#include "win_chance_line.h"
#include "window_fonts.h"
#include "window_place.h"

namespace vantrel {

namespace {

// The client area: the window's outer size of 917 x 639 less a frame of 8 pixels at the sides
// and the bottom and a title bar of 31.
constexpr int kClientWidth = 917 - 2 * 8;
constexpr int kClientHeight = 639 - 31 - 8;
constexpr int kCreditLineHeight = 20;

const QColor kRulesBackground(255, 255, 221);
const QColor kMaroon(128, 0, 0);
const QColor kBlue(0, 0, 255);

// The items of "Losing criteria" and their limits; with no item chosen, 13.
constexpr Choice<std::int32_t> kLosingCriteria[] = {
    {"2 consecutive \"Strikes\" (non-move cycles)", 2},
    {"3 consecutive \"Strikes\" (non-move cycles)", 3},
    {"13 consecutive \"Strikes\" (non-move cycles)", 13},
};
constexpr int kLosingCriterionAtStart = 1;
constexpr std::int32_t kStrikeLimitWithNoItem = 13;

// The items of "Games to play"; with no item chosen, 100 games.
constexpr Choice<std::int64_t> kGamesToPlay[] = {
    {"1000", 1000},
    {"10,000", 10000},
    {"100,000", 100000},
    {"1,000,000", 1000000},
};
constexpr int kGamesAtStart = 1;
constexpr std::int64_t kGamesWithNoItem = 100;

// The check boxes of "Show detail games for...", in the order of the members Zerobox, OneBox,
// Longbox and Allbox, and the filter each sets.
struct FilterBox {
  const char* Name;
  const char* Label;
  QRect Rect;
  bool DetailFilters::*Flag;
};
const FilterBox kDetailFilterBoxes[] = {
    {"Zerobox", "Zero strike winners", {24, 16, 121, 17}, &DetailFilters::Zerobox},
    {"OneBox", "One srike winners", {24, 35, 113, 17}, &DetailFilters::OneBox},
    {"Longbox", ">=50 strike winners ", {24, 53, 145, 17}, &DetailFilters::Longbox},
    {"Allbox", "All winners", {24, 72, 97, 17}, &DetailFilters::Allbox},
};

// The separators of the user's locale, or of the one a test made the default.
NumberSeparators SeparatorsOfLocale(const QLocale& locale) {
  return NumberSeparators{locale.groupSeparator().toStdString(),
                          locale.decimalPoint().toStdString()};
}

// Every CPU the process may use plays; the results are the same for any count.
std::int32_t ThreadsForRuns() { return UsableCpuCount(); }

constexpr std::string_view kTotalsFullMessage =
    "The statistics since the last reset cannot take this many more games. "
    "Press \"Reset stats\" to start them again.";

}  // namespace

TForm1::TForm1(FormHooks hooks, CreditLine credit)
    : hooks_(WithDesktopDefaults(std::move(hooks), this)),
      creditAddress_(std::move(credit.Address)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("\"Vantrel\" solitaire simulation,  Version 2 "));
  SubstituteArialWhereMissing();
  setFont(ArialPixels(11));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  resize(kClientWidth, kClientHeight);
  if (const QScreen* display = screen()) move(OpeningPlace(size(), display->availableGeometry()));

  BuildTextBoxes();
  BuildChoices();
  BuildReportPages();
  BuildDetailFilters();
  BuildCreditLine(credit.Text);
  DrawTitlesIntoGroupFrames();
  SetTabOrder();
  ConnectHandlers();
  // Smaller than this, the credit line would run over the boxes above it.
  QRect controls;
  for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (control != StaticText1) controls |= control->geometry();
  setMinimumSize(controls.right() + 1, controls.bottom() + 1 + kCreditLineHeight);
  listFocus_ = Memo4->focusPolicy();

  observer_.OnReset = [this] { ShowRulesState(); };
  observer_.OnRunStarting = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
  observer_.List = BoxSink(*Memo4);
  observer_.OnReplayAreaShown = [this] {
    Memo4->setFocusPolicy(listFocus_);
    Memo3->clear();
    Memo2->hide();
    Memo3->show();
  };
  observer_.OnRunEnding = [] { QApplication::restoreOverrideCursor(); };
}

void TForm1::BuildTextBoxes() {
  Memo4 = NewTextBox(this, "Memo4", QStringLiteral("Winning games list"), {32, 32, 425, 233},
                     Qt::ScrollBarAlwaysOn);
  Memo4->setPlainText(QStringLiteral("Memo4"));
  Memo3 = NewTextBox(this, "Memo3", QStringLiteral("Replay"), {32, 280, 425, 281},
                     Qt::ScrollBarAlwaysOn);
  Memo3->hide();

  // The rules box lays its text out with margins, which only a QTextEdit offers side by side.
  Memo2 = Place(new QTextEdit(this), "Memo2", QStringLiteral("Rules"), {32, 32, 425, 529});
  Memo2->setAcceptRichText(false);
  Memo2->setFont(ArialPixels(13));
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo2->setTabChangesFocus(true);
  QPalette palette = Memo2->palette();
  palette.setColor(QPalette::Base, kRulesBackground);
  Memo2->setPalette(palette);
  Memo2->setPlainText(QString::fromUtf8(kRulesDesignText));
}

void TForm1::BuildChoices() {
  PlayBtn = NewButton(this, "PlayBtn", QStringLiteral("Play"), {488, 200, 81, 25});
  ResetBtn = NewButton(this, "ResetBtn", QStringLiteral("Reset stats"), {600, 200, 75, 25});
  Modegrp = NewRadioGroup(this, "Modegrp", QStringLiteral("Losing criteria"),
                          ChoiceLabels(kLosingCriteria), 1, kLosingCriterionAtStart,
                          {488, 24, 393, 81}, modeItems_);
  GamesGrp =
      NewRadioGroup(this, "GamesGrp", QStringLiteral("Games to play"), ChoiceLabels(kGamesToPlay),
                    2, kGamesAtStart, {488, 120, 193, 65}, gamesItems_);
}

void TForm1::BuildReportPages() {
  PageControl1 =
      Place(new QTabWidget(this), "PageControl1", QStringLiteral("Reports"), {488, 256, 385, 305});
  PageControl1->setFont(ArialPixels(13, true));
  SetTextColour(*PageControl1, kMaroon);

  TabSheet1 = NewTabSheet(PageControl1, "TabSheet1", QStringLiteral("Latest run "));
  TabSheet1->setFont(ArialPixels(13, true));
  SetTextColour(*TabSheet1, kMaroon);
  Memo1 = NewTextBox(TabSheet1, "Memo1", QStringLiteral("Latest run report"), {16, 8, 345, 257},
                     Qt::ScrollBarAlwaysOff);

  TabSheet2 = NewTabSheet(PageControl1, "TabSheet2", QStringLiteral("Since last Reset"));
  Memo5 = NewTextBox(TabSheet2, "Memo5", QStringLiteral("Since last reset report"),
                     {16, 8, 345, 257}, Qt::ScrollBarAlwaysOff);

  // This page keeps a 2-pixel border inside its edges; its box sits that much further in.
  TabSheet3 = NewTabSheet(PageControl1, "TabSheet3", QStringLiteral("Distribution of Strikes"));
  TabSheet3->setFont(ArialPixels(11, true));
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  SetTextColour(*TabSheet3, windowText);
  constexpr int kBorder = 2;
  Memo6 = NewTextBox(TabSheet3, "Memo6", QStringLiteral("Distribution of strikes report"),
                     {16 + kBorder, 8 + kBorder, 345, 257}, Qt::ScrollBarAlwaysOn);
  Memo6->setFont(ArialPixels(13));

  // The same figures as the distribution page, as bars under the chance of winning.
  TabSheet4 = NewTabSheet(PageControl1, "TabSheet4", QStringLiteral("Chart"));
  TabSheet4->setFont(ArialPixels(11, true));
  SetTextColour(*TabSheet4, windowText);
  WinChanceText = Place(new QLabel(TabSheet4), "WinChanceText", QString(), {16, 6, 345, 34});
  WinChanceText->setWordWrap(true);
  WinChanceText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StrikeChart = Place(NewStrikeChart(TabSheet4), "StrikeChart",
                      QStringLiteral("Distribution chart"), {16, 42, 345, 223});
  StrikeChart->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* save = new QAction(QStringLiteral("Save as image..."), StrikeChart);
  connect(save, &QAction::triggered, this, &TForm1::SaveChartClick);
  StrikeChart->addAction(save);

  UseCompactTabs(*PageControl1->tabBar());
  PageControl1->setCurrentWidget(TabSheet3);
}

void TForm1::BuildDetailFilters() {
  const QString title = QStringLiteral("Show detail games for...");
  GroupBox1 = Place(new QGroupBox(title, this), "GroupBox1", title, {704, 120, 185, 105});
  const DetailFilters atStart;
  QCheckBox** const boxes[] = {&Zerobox, &OneBox, &Longbox, &Allbox};
  static_assert(std::size(boxes) == std::size(kDetailFilterBoxes));
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    const FilterBox& box = kDetailFilterBoxes[i];
    *boxes[i] =
        NewCheckBox(GroupBox1, box.Name, QString::fromUtf8(box.Label), box.Rect, atStart.*box.Flag);
  }
}

void TForm1::DrawTitlesIntoGroupFrames() {
  // The places inside the group boxes leave room for a title set into the frame's top line, the
  // way Qt's "Windows" style draws it. Styles that put the title above the frame would run the
  // frame through the first check box.
  QStyle* titledFrames = QStyleFactory::create(QStringLiteral("Windows"));
  if (!titledFrames) return;
  titledFrames->setParent(this);
  for (QGroupBox* group : {Modegrp, GamesGrp, GroupBox1}) group->setStyle(titledFrames);
}

void TForm1::BuildCreditLine(const QString& text) {
  StaticText1 = Place(new QLabel(text, this), "StaticText1", text,
                      {0, height() - kCreditLineHeight, width(), kCreditLineHeight});
  StaticText1->setAlignment(Qt::AlignCenter);
  QFont font = ArialPixels(13);
  font.setUnderline(true);
  StaticText1->setFont(font);
  SetTextColour(*StaticText1, kBlue);
  StaticText1->setCursor(Qt::PointingHandCursor);
}

void TForm1::SetTabOrder() {
  // Allbox comes before Longbox, although it sits below it.
  QList<QWidget*> order{PlayBtn};
  for (QAbstractButton* item : modeItems_->buttons()) order.append(item);
  for (QAbstractButton* item : gamesItems_->buttons()) order.append(item);
  // The report boxes follow the tab bar inside the page control by themselves.
  order << ResetBtn << Memo2 << Memo3 << Memo4 << PageControl1 << Zerobox << OneBox << Allbox
        << Longbox;
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm1::ConnectHandlers() {
  connect(PlayBtn, &QPushButton::clicked, this, &TForm1::PlayBtnClick);
  connect(ResetBtn, &QPushButton::clicked, this, &TForm1::ResetBtnClick);
  // A click is handled on release: by then the press has put the caret where it landed.
  Memo4->installEventFilter(this);
  Memo4->viewport()->installEventFilter(this);
  PlayBtn->installEventFilter(this);
  ResetBtn->installEventFilter(this);
  StaticText1->installEventFilter(this);
}

void TForm1::showEvent(QShowEvent* event) {
  // The program starts afresh when the window first appears, before it can take any input. Its
  // first activation may come later (on a display without a window manager, only when the user
  // clicks into it), and a reset then would wipe the reports of a Play made in between. Later
  // activations, as the user comes back from elsewhere, keep the statistics.
  if (!started_) {
    started_ = true;
    FormActivate();
  }
  QWidget::showEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  // Only the credit line follows the window's bottom edge.
  StaticText1->setGeometry(0, height() - kCreditLineHeight, width(), kCreditLineHeight);
  QWidget::resizeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Return and Enter press the focused button, as Space does; Qt leaves them to dialogs.
  if (event->type() == QEvent::KeyPress && (watched == PlayBtn || watched == ResetBtn)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      static_cast<QPushButton*>(watched)->click();
      return true;
    }
  }
  // Ctrl+Return in the list replays the entry at the caret, as a click there does; Return alone
  // still breaks the line, the list being editable.
  if (event->type() == QEvent::KeyPress && watched == Memo4) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      Memo4Click();
      return true;
    }
  }
  // A click: the left button let go over the control it was pressed on.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool click = mouse->button() == Qt::LeftButton &&
                       static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
    if (click && watched == Memo4->viewport()) Memo4Click();
    if (click && watched == StaticText1) StaticText1Click();
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::FormActivate() {
  source_.Seed = hooks_.Clock();
  ResetCommand();
  InsetMemoText(*Memo2, 10, 10, 10, 10);
  UnwrapMemoParagraphs(*Memo2);
  Memo2->raise();
}

void TForm1::PlayBtnClick() {
  const RunSettings settings = SettingsFromControls();
  // A change of limit resets the totals first, so only a run under the same limit can overfill
  // them; the user resets them rather than having them wrap.
  if (settings.StrikeLimit == stats_.StrikeLimit &&
      !RunFitsSinceReset(stats_, settings.GamesToPlay)) {
    hooks_.ShowMessage(QString::fromUtf8(kTotalsFullMessage));
    return;
  }
  RunControl control;
  control.Threads = ThreadsForRuns();
  const RunTotals totals = RunSimulation(settings, stats_, saved_, source_, observer_, control);
  ShowReports(totals);
}

void TForm1::ResetBtnClick() { ResetCommand(); }

void TForm1::Memo4Click() {
  // Nothing to replay after a reset or a run without wins, not even an edited header to report.
  if (!ListIsReplayable(stats_)) return;
  const DisplayLines shown = ReadDisplayLines(*Memo4);
  const std::optional<ListedGame> game = FindListedGame(shown.Lines, shown.CaretLine);
  if (!game) return;
  if (!game->Number) {
    hooks_.ShowMessage(FromUtf8(game->Error));
    return;
  }
  if (ReplayDeal(*game->Number, stats_, saved_, BoxSink(*Memo3)) == ReplayOutcome::NotAWin)
    hooks_.ShowMessage(QString::fromUtf8(kReplayNotAWinMessage));
}

void TForm1::StaticText1Click() {
  if (IsWebAddress(creditAddress_) || IsLocalHtmlPage(creditAddress_))
    hooks_.OpenUrl(creditAddress_);
}

void TForm1::SaveChartClick() {
  QString path = hooks_.AskImagePath();
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  const QStringList heading = ChartImageHeading(stats_.StrikeLimit, WinChanceText->text());
  const QString error = SaveChartImage(*StrikeChart, heading, path);
  if (!error.isEmpty())
    hooks_.ShowMessage(QStringLiteral("Could not write the image to %1: %2").arg(path, error));
}

void TForm1::ResetCommand() {
  ResetStats(stats_);
  ShowRulesState();
}

void TForm1::ShowRulesState() {
  Memo1->clear();
  Memo2->show();
  // The rules cover the list, so Tab passes it by.
  Memo4->setFocusPolicy(Qt::NoFocus);
  Memo3->hide();
  Memo3->clear();
  Memo4->clear();
  Memo5->clear();
  Memo6->clear();
  WinChanceText->clear();
  ClearStrikeChart(*StrikeChart);
}

RunSettings TForm1::SettingsFromControls() const {
  RunSettings settings;
  settings.StrikeLimit =
      ChosenMeaning(kLosingCriteria, modeItems_->checkedId(), kStrikeLimitWithNoItem);
  settings.GamesToPlay = ChosenMeaning(kGamesToPlay, gamesItems_->checkedId(), kGamesWithNoItem);
  const QCheckBox* const boxes[] = {Zerobox, OneBox, Longbox, Allbox};
  for (std::size_t i = 0; i < std::size(boxes); ++i)
    settings.Filters.*kDetailFilterBoxes[i].Flag = boxes[i]->isChecked();
  return settings;
}

void TForm1::ShowReports(const RunTotals& totals) {
  const NumberSeparators separators = SeparatorsOfLocale(QLocale());
  PageControl1->setCurrentWidget(TabSheet1);
  ShowLines(*Memo1, BuildRunReport(stats_, totals, separators));
  ShowLines(*Memo5, BuildSinceResetReport(stats_, separators));
  ShowLines(*Memo6, BuildDistributionReport(stats_, separators));
  WinChanceText->setText(
      FromUtf8(WinChanceLine(stats_.TotalWon(), stats_.TotalPlayed, separators)));
  ShowStrikeBars(*StrikeChart, GroupStrikes(stats_.Distribution(), stats_.MaxStrikes()), QLocale());
}

}  // namespace vantrel
