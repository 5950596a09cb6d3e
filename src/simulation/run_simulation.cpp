/*
 * Plays a run of shuffled games and keeps two sets of figures: those of the run and those since
 * the last reset. RunSimulation counts wins, losses and moral losses straight into SimStats,
 * gathers cycles and strikes in a local RunTotals, and lets FoldRun add both to the lasting totals
 * once the games are over. The observer's hooks fire in a fixed order around the loop, and an
 * empty hook is skipped.
 */
#include "simulation/run_simulation.h"

#include <algorithm>
#include <chrono>

#include "simulation/game.h"
#include "simulation/shuffle.h"

namespace vantrel {

namespace {

void Notify(const std::function<void()>& hook) {
  if (hook) hook();
}

std::int64_t ReadTicks() {
  return std::chrono::steady_clock::now().time_since_epoch().count();
}

// A steady clock with a period of 1/1000000000 second gives 1000000000 here, the divisor that
// turns ElapsedTicks into seconds.
constexpr std::int64_t kTicksPerSecond = std::chrono::steady_clock::period::den /
                                         std::chrono::steady_clock::period::num;

void FoldRun(const RunTotals& totals, SimStats& stats) {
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
  // Tested apart from the minimum, since the first win after a reset can set both bounds.
  if (totals.RunMaxStrikes > stats.MaxStrikes)
    stats.MaxStrikes = static_cast<std::int32_t>(totals.RunMaxStrikes);
}

}  // namespace

// StrikeLimit stays as it is, so a reset alone does not make the next run reset again.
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
  // Totals gathered under different limits are never mixed: a new limit clears them before the
  // run.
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

  // Each shuffle starts from this same order, so a deal does not build on the one before.
  const Deck ordered = OrderedDeck();
  for (std::int64_t game = 0; game < settings.GamesToPlay; ++game) {
    stats.CurrentDeck = Shuffle(ordered, source);
    // The game is played on a copy, so CurrentDeck still holds the deal as shuffled when
    // OfferWonDeal receives it.
    Deck working = stats.CurrentDeck;
    const GameResult result = PlayGame(working, settings.StrikeLimit);
    if (result.Won) {
      ++stats.WinsThisRun;
      totals.RunWinCycles += result.Cycles;
      OfferWonDeal(saved, stats.CurrentDeck, result, settings.Filters, observer.List);
      totals.RunMinStrikes = std::min(totals.RunMinStrikes, result.Strikes);
      totals.RunMaxStrikes = std::max(totals.RunMaxStrikes, result.Strikes);
      totals.RunStrikeSum += result.Strikes;
      ++totals.RunDistribution[result.Strikes];
    } else {
      // A moral loss is counted as a loss too: 9 cards left qualify, 10 do not.
      if (result.CardsLeft < 10) ++stats.MoralThisRun;
      ++stats.LossesThisRun;
      totals.RunLossCycles += result.Cycles;
    }
  }

  FinishList(observer.List);
  Notify(observer.OnRunEnding);
  FoldRun(totals, stats);

  totals.ElapsedTicks = ReadTicks() - start;
  return totals;
}

}  // namespace vantrel
