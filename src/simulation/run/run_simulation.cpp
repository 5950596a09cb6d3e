#include "simulation/run/run_simulation.h"

#include <algorithm>
#include <chrono>

#include "simulation/kernel/game_range.h"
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

void FoldRunIntoTotals(const RunTotals& totals, SimStats& stats) {
  stats.TotalPlayed += stats.GamesToPlay;
  stats.TotalWon += stats.WinsThisRun;
  stats.TotalLost += stats.LossesThisRun;
  stats.TotalMoral += stats.MoralThisRun;
  stats.TotalWinCycles += totals.RunWinCycles;
  stats.TotalLossCycles += totals.RunLossCycles;
  stats.TotalWinStrikes += totals.RunStrikeSum;
  for (int i = 0; i < kStrikeBuckets; ++i) stats.Distribution[i] += totals.RunDistribution[i];
  // A run without wins has RunMinStrikes 1000000 and RunMaxStrikes 0 and changes neither.
  if (totals.RunMinStrikes < stats.MinStrikes)
    stats.MinStrikes = static_cast<std::int32_t>(totals.RunMinStrikes);
  if (totals.RunMaxStrikes > stats.MaxStrikes)
    stats.MaxStrikes = static_cast<std::int32_t>(totals.RunMaxStrikes);
}

void ResetStats(SimStats& stats) {
  stats.TotalPlayed = 0;
  stats.TotalWon = 0;
  stats.TotalLost = 0;
  stats.TotalMoral = 0;
  stats.TotalWinCycles = 0;
  stats.TotalLossCycles = 0;
  stats.TotalWinStrikes = 0;
  stats.MinStrikes = static_cast<std::int32_t>(kNoWinMinStrikes);
  stats.MaxStrikes = 0;
  stats.Distribution.fill(0);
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
  stats.WinsThisRun = 0;
  stats.LossesThisRun = 0;
  stats.MoralThisRun = 0;
  RunTotals totals;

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
      stats.CurrentDeck = DealOfGame(settings.Deck, run.RunSeed, win.Game);
      OfferWonDeal(saved, stats.CurrentDeck, GameResult{true, 0, win.Strikes, win.Cycles},
                   settings.Filters, observer.List);
    }
    if (settings.GamesToPlay > 0)
      stats.CurrentDeck = DealOfGame(settings.Deck, run.RunSeed, settings.GamesToPlay - 1);
    source.Seed = SeedBeforeGame(run.RunSeed, std::max<std::int64_t>(settings.GamesToPlay, 0));

    const GameTally& tally = played.Tally;
    stats.WinsThisRun = tally.Wins;
    stats.LossesThisRun = tally.Losses;
    stats.MoralThisRun = tally.Moral;
    totals.RunWinCycles = tally.WinCycles;
    totals.RunLossCycles = tally.LossCycles;
    totals.RunMinStrikes = tally.MinStrikes;
    totals.RunMaxStrikes = tally.MaxStrikes;
    totals.RunStrikeSum = tally.StrikeSum;
    totals.RunDistribution = tally.Distribution;
  }

  FinishList(observer.List);
  Notify(observer.OnRunEnding);
  if (!played.Stopped) FoldRunIntoTotals(totals, stats);

  totals.Stopped = played.Stopped;
  totals.ElapsedTicks = ReadTicks() - start;
  return totals;
}

}  // namespace vantrel
