#include "simulation/run/run_simulation.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "simulation/kernel/kernel.h"
#include "simulation/run/chunked_run.h"

namespace vantrel {

namespace {

void Notify(const std::function<void()>& hook) {
  if (hook) hook();
}

std::int64_t ReadTicks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

constexpr std::int64_t kTicksPerSecond =
    std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;

}  // namespace

bool RunFitsSinceReset(const SimStats& stats, std::int64_t games) {
  return games >= 0 && games <= kMaxGamesSinceReset - stats.TotalPlayed;
}

GameTally LatestRun(const SimStats& stats, const RunTotals& totals) {
  GameTally tally;
  tally.Wins = stats.WinsThisRun;
  tally.Losses = stats.LossesThisRun;
  tally.Moral = stats.MoralThisRun;
  tally.WinCycles = totals.RunWinCycles;
  tally.LossCycles = totals.RunLossCycles;
  tally.StrikeSum = totals.RunStrikeSum;
  tally.MinStrikes = totals.RunMinStrikes;
  tally.MaxStrikes = totals.RunMaxStrikes;
  tally.Distribution = totals.RunDistribution;
  return tally;
}

GameTally SinceReset(const SimStats& stats) {
  GameTally tally;
  tally.Wins = stats.TotalWon;
  tally.Losses = stats.TotalLost;
  tally.Moral = stats.TotalMoral;
  tally.WinCycles = stats.TotalWinCycles;
  tally.LossCycles = stats.TotalLossCycles;
  tally.StrikeSum = stats.TotalWinStrikes;
  tally.MinStrikes = stats.MinStrikes;
  tally.MaxStrikes = stats.MaxStrikes;
  tally.Distribution = stats.Distribution;
  return tally;
}

void StoreLatestRun(const GameTally& tally, SimStats& stats, RunTotals& totals) {
  stats.WinsThisRun = tally.Wins;
  stats.LossesThisRun = tally.Losses;
  stats.MoralThisRun = tally.Moral;
  totals.RunWinCycles = tally.WinCycles;
  totals.RunLossCycles = tally.LossCycles;
  totals.RunStrikeSum = tally.StrikeSum;
  totals.RunMinStrikes = tally.MinStrikes;
  totals.RunMaxStrikes = tally.MaxStrikes;
  totals.RunDistribution = tally.Distribution;
}

void StoreSinceReset(const GameTally& tally, SimStats& stats) {
  // The extremes fit: a win has at most kMaxWinStrikes strikes, and no win leaves the reset value.
  static_assert(kNoWinMinStrikes <= INT32_MAX && kMaxWinStrikes <= INT32_MAX);
  stats.TotalWon = tally.Wins;
  stats.TotalLost = tally.Losses;
  stats.TotalMoral = tally.Moral;
  stats.TotalWinCycles = tally.WinCycles;
  stats.TotalLossCycles = tally.LossCycles;
  stats.TotalWinStrikes = tally.StrikeSum;
  stats.MinStrikes = static_cast<std::int32_t>(tally.MinStrikes);
  stats.MaxStrikes = static_cast<std::int32_t>(tally.MaxStrikes);
  stats.Distribution = tally.Distribution;
}

void FoldRunIntoTotals(const RunTotals& totals, SimStats& stats) {
  GameTally since = SinceReset(stats);
  AddTally(since, LatestRun(stats, totals));
  StoreSinceReset(since, stats);
  stats.TotalPlayed += stats.GamesToPlay;
}

void ResetStats(SimStats& stats) {
  StoreSinceReset(GameTally{}, stats);
  stats.TotalPlayed = 0;
  stats.WinsThisRun = 0;
}

RunTotals RunSimulation(const RunSettings& settings, SimStats& stats, SavedDeals& saved,
                        RandomSource& source, const RunObserver& observer) {
  return RunSimulation(settings, stats, saved, source, observer, RunControl{});
}

RunTotals RunSimulation(const RunSettings& settings, SimStats& stats, SavedDeals& saved,
                        RandomSource& source, const RunObserver& observer,
                        const RunControl& control) {
  RequireKernelIsa(control.Kernel);  // before anything changes
  if (settings.StrikeLimit != stats.StrikeLimit) {
    ResetStats(stats);
    Notify(observer.OnReset);
  }
  stats.StrikeLimit = settings.StrikeLimit;

  stats.GamesToPlay = settings.GamesToPlay;
  RunTotals totals;
  StoreLatestRun(GameTally{}, stats, totals);

  Notify(observer.OnRunStarting);
  RestartList(saved, observer.List);
  Notify(observer.OnReplayAreaShown);

  totals.TickFrequency = kTicksPerSecond;
  const std::int64_t start = ReadTicks();

  const GameRange run{source.Seed,  0, settings.GamesToPlay, settings.StrikeLimit, settings.Filters,
                      settings.Deck};
  ChunkedRun played;
  PlayInChunks(run, control, played);

  if (!played.Stopped) {
    // The selected wins in game order, each dealt again from its seed, as the games that won
    // them would have offered them.
    for (int i = 0; i < played.Wins.Count; ++i) {
      const SelectedWin& win = played.Wins.Wins[i];
      OfferWonDeal(saved, DealOfGame(settings.Deck, run.RunSeed, win.Game),
                   GameResult{true, 0, win.Strikes, win.Cycles}, settings.Filters, observer.List);
    }
    source.Seed = SeedBeforeGame(run.RunSeed, std::max<std::int64_t>(settings.GamesToPlay, 0));

    StoreLatestRun(played.Tally, stats, totals);
  }

  FinishList(observer.List);
  Notify(observer.OnRunEnding);
  if (!played.Stopped) FoldRunIntoTotals(totals, stats);

  totals.Stopped = played.Stopped;
  totals.ElapsedTicks = ReadTicks() - start;
  return totals;
}

}  // namespace vantrel
