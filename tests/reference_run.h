#pragma once
// The run as the card-by-card rules play it, game after game on one thread: what the fast path
// must reproduce, hook for hook. Test-only.

#include <algorithm>

#include "simulation/rules/game.h"
#include "simulation/rules/shuffle.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {

inline RunTotals ReferenceRun(const RunSettings& settings, SimStats& stats, SavedDeals& saved,
                              RandomSource& source, const RunObserver& observer) {
  const auto notify = [](const std::function<void()>& hook) {
    if (hook) hook();
  };
  if (settings.StrikeLimit != stats.StrikeLimit) {
    ResetStats(stats);
    notify(observer.OnReset);
  }
  stats.StrikeLimit = settings.StrikeLimit;
  stats.GamesToPlay = settings.GamesToPlay;
  stats.WinsThisRun = stats.LossesThisRun = stats.MoralThisRun = 0;
  RunTotals totals;
  notify(observer.OnRunStarting);
  RestartList(saved, observer.List);
  notify(observer.OnReplayAreaShown);
  const Deck ordered = OrderedDeck();
  for (std::int64_t game = 0; game < settings.GamesToPlay; ++game) {
    stats.CurrentDeck = Shuffle(ordered, source);
    Deck working = stats.CurrentDeck;
    const GameResult r = PlayGame(working, settings.StrikeLimit);
    if (r.Won) {
      ++stats.WinsThisRun;
      totals.RunWinCycles += r.Cycles;
      OfferWonDeal(saved, stats.CurrentDeck, r, settings.Filters, observer.List);
      totals.RunMinStrikes = std::min(totals.RunMinStrikes, r.Strikes);
      totals.RunMaxStrikes = std::max(totals.RunMaxStrikes, r.Strikes);
      totals.RunStrikeSum += r.Strikes;
      ++totals.RunDistribution[r.Strikes];
    } else {
      if (r.CardsLeft < 10) ++stats.MoralThisRun;
      ++stats.LossesThisRun;
      totals.RunLossCycles += r.Cycles;
    }
  }
  ScrollListToTop(observer.List);
  notify(observer.OnRunEnding);
  FoldRunIntoTotals(totals, stats);
  return totals;
}

}  // namespace vantrel
