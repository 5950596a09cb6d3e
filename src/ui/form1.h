#pragma once
// The main window: the choices of a run, the rules, the winning-deal list with its replay, and
// the three reports with a chart of the strikes.

#include <QWidget>

#include "credit_line.h"
#include "form_hooks.h"
#include "simulation/list/winning_deals.h"
#include "simulation/rules/random_source.h"
#include "simulation/run/run_simulation.h"

class QButtonGroup;
class QChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace vantrel {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(FormHooks hooks = {}, CreditLine credit = BuiltInCreditLine());

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  void PlayBtnClick();
  void ResetBtnClick();
  void Memo4Click();
  void StaticText1Click();
  void SaveChartClick();

  void BuildTextBoxes();
  void BuildChoices();
  void BuildReportPages();
  void BuildDetailFilters();
  void DrawTitlesIntoGroupFrames();
  void BuildCreditLine(const QString& text);
  void SetTabOrder();
  void ConnectHandlers();

  void ResetCommand();
  void ShowRulesState();
  RunSettings SettingsFromControls() const;
  void ShowReports(const RunTotals& totals);

  QTextEdit* Memo2 = nullptr;  // the rules
  QPushButton* PlayBtn = nullptr;
  QGroupBox* Modegrp = nullptr;
  QGroupBox* GamesGrp = nullptr;
  QPushButton* ResetBtn = nullptr;
  QLabel* StaticText1 = nullptr;    // the credit line
  QPlainTextEdit* Memo3 = nullptr;  // the replay
  QPlainTextEdit* Memo4 = nullptr;  // the winning-deal list
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;  // latest run
  QWidget* TabSheet2 = nullptr;
  QPlainTextEdit* Memo5 = nullptr;  // since the last reset
  QWidget* TabSheet3 = nullptr;
  QPlainTextEdit* Memo6 = nullptr;  // distribution of strikes
  QWidget* TabSheet4 = nullptr;
  QLabel* WinChanceText = nullptr;  // the win chance since the last reset
  QChartView* StrikeChart = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* Zerobox = nullptr;
  QCheckBox* OneBox = nullptr;
  QCheckBox* Longbox = nullptr;
  QCheckBox* Allbox = nullptr;
  QButtonGroup* modeItems_ = nullptr;
  QButtonGroup* gamesItems_ = nullptr;

  FormHooks hooks_;
  QUrl creditAddress_;
  bool started_ = false;                         // FormActivate has run
  Qt::FocusPolicy listFocus_ = Qt::StrongFocus;  // the list's own, while it shows

  SimStats stats_;
  SavedDeals saved_;
  RandomSource source_;
  RunObserver observer_;

  // Lets a test put a deal into a slot that no run could have saved there.
  friend struct Form1TestAccess;
};

}  // namespace vantrel
