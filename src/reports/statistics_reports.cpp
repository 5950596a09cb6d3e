#include "reports/statistics_reports.h"

namespace vantrel {

namespace {

using Real = long double;

// 100 x count as an integer, then divided in floating point.
Real Percent(std::int64_t count, std::int64_t games) {
  return static_cast<Real>(100 * count) / static_cast<Real>(games);
}

Real Ratio(std::int64_t sum, std::int64_t count) {
  return static_cast<Real>(sum) / static_cast<Real>(count);
}

class LineWriter {
 public:
  explicit LineWriter(const NumberSeparators& separators) : separators_(separators) {}

  std::string Count(std::int64_t value) const {
    return FormatGrouped(static_cast<Real>(value), separators_);
  }
  std::string OneDecimal(Real value) const { return FormatFixed(value, 1, 0, separators_); }
  std::string Width5OneDecimal(Real value) const { return FormatFixed(value, 1, 5, separators_); }
  std::string Width5NoDecimals(Real value) const { return FormatFixed(value, 0, 5, separators_); }

 private:
  const NumberSeparators& separators_;
};

}  // namespace

long double NanosecondsPerGame(const SimStats& stats, const RunTotals& totals) {
  return static_cast<Real>(totals.ElapsedTicks) * 1000000000 /
         static_cast<Real>(totals.TickFrequency) / static_cast<Real>(stats.GamesToPlay);
}

ReportLines BuildRunReport(const SimStats& stats, const RunTotals& totals,
                           const NumberSeparators& separators) {
  const LineWriter f(separators);
  const std::int64_t games = stats.GamesToPlay;
  const GameTally& run = stats.ThisRun;
  const std::int64_t wins = run.Wins;
  const std::int64_t losses = run.Losses;

  ReportLines lines;
  lines.push_back("This run");
  lines.push_back("     Games played: " + f.Count(games));
  lines.push_back("     Games won: " + f.Count(wins) + " (" + f.OneDecimal(Percent(wins, games)) +
                  "%)");
  lines.push_back("     Games lost: " + f.Count(losses) + " (" +
                  f.OneDecimal(Percent(losses, games)) + "%)");
  lines.push_back("     Losses with < 10 cards left: " + f.Count(run.Moral));
  lines.push_back("     Avg. game length: " +
                  f.Width5OneDecimal(Ratio(run.WinCycles + run.LossCycles, games)) + " cycles");
  if (wins > 0)
    lines.push_back("     Avg. win game length: " + f.Width5OneDecimal(Ratio(run.WinCycles, wins)) +
                    " cycles");
  if (losses > 0)
    lines.push_back("     Avg. loss game length: " +
                    f.Width5OneDecimal(Ratio(run.LossCycles, losses)) + " cycles");
  if (wins > 0) {
    lines.push_back("     Min strikes to win: " + FormatInteger(run.MinStrikes));
    lines.push_back("     Avg strikes to win: " + f.Width5OneDecimal(Ratio(run.StrikeSum, wins)));
    lines.push_back("     Max strikes to win: " + FormatInteger(run.MaxStrikes));
  }
  const Real microsecondsPerGame = NanosecondsPerGame(stats, totals) / 1000;
  lines.push_back("     Time per game " + f.Width5NoDecimals(microsecondsPerGame) +
                  " microseconds");
  return lines;
}

ReportLines BuildSinceResetReport(const SimStats& stats, const NumberSeparators& separators) {
  const LineWriter f(separators);
  const GameTally& total = stats.SinceReset;
  const std::int64_t played = stats.TotalPlayed;
  const std::int64_t won = total.Wins;
  const std::int64_t lost = total.Losses;

  ReportLines lines;
  lines.push_back("Since last reset");
  lines.push_back("     Total Games played: " + f.Count(played));
  lines.push_back("     Total Games won: " + f.Count(won) + "  (" +
                  f.OneDecimal(Percent(won, played)) + "%)");
  lines.push_back("     Total Games lost: " + f.Count(lost) + "  (" +
                  f.OneDecimal(Percent(lost, played)) + "%)");
  lines.push_back("     Total Moral Wins: " + f.Count(total.Moral));
  if (won == 0) return lines;

  lines.push_back("     Avg. game length: " +
                  f.Width5OneDecimal(Ratio(total.WinCycles + total.LossCycles, played)) +
                  " cycles");
  lines.push_back("     Avg. win game length: " + f.Width5OneDecimal(Ratio(total.WinCycles, won)) +
                  " cycles");
  if (lost > 0)
    lines.push_back("     Avg. loss game length: " +
                    f.Width5OneDecimal(Ratio(total.LossCycles, lost)) + " cycles");
  lines.push_back("     Min strikes to win: " + f.Count(total.MinStrikes));
  lines.push_back("     Avg strikes to win: " + f.Width5OneDecimal(Ratio(total.StrikeSum, won)));
  lines.push_back("     Max strikes to win: " + f.Count(total.MaxStrikes));
  return lines;
}

ReportLines BuildDistributionReport(const SimStats& stats, const NumberSeparators& separators) {
  const LineWriter f(separators);
  const GameTally& total = stats.SinceReset;
  ReportLines lines;
  lines.push_back("Distribution of strike counts for " + f.Count(total.Wins) + " winning games");
  for (int i = 0; i <= total.MaxStrikes && i < kStrikeBuckets; ++i) {
    std::string line = "#";
    line += FormatInteger(i, 3);
    line += ": ";
    line += f.Count(total.Distribution[i]);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vantrel
