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

void FoldRunIntoTotals(SimStats& stats) {
  AddTally(stats.SinceReset, stats.ThisRun);
  stats.TotalPlayed += stats.GamesToPlay;
}

void ResetStats(SimStats& stats) {
  stats.SinceReset = GameTally{};
  stats.TotalPlayed = 0;
  stats.ThisRun.Wins = 0;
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
  stats.ThisRun = GameTally{};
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
      OfferWonDeal(saved, DealOfGame(settings.Deck, run.RunSeed, win.Game),
                   GameResult{true, 0, win.Strikes, win.Cycles}, settings.Filters, observer.List);
    }
    source.Seed = SeedBeforeGame(run.RunSeed, std::max<std::int64_t>(settings.GamesToPlay, 0));

    stats.ThisRun = played.Tally;
  }

  FinishList(observer.List);
  Notify(observer.OnRunEnding);
  if (!played.Stopped) FoldRunIntoTotals(stats);

  totals.Stopped = played.Stopped;
  totals.ElapsedTicks = ReadTicks() - start;
  return totals;
}

}  // namespace vantrel
