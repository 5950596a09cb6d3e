/*
 * Shuffles and plays each game in turn into a local tally, offers the won deals to the saved list,
 * and calls the observer's hooks at fixed points. The caller's random source is drawn from
 * throughout, so it ends past the last deal.
 */
#pragma once
// The run as the card-by-card rules play it, game after game on one thread: what the fast path
// must reproduce, hook for hook. Test-only.

#include "simulation/rules/game.h"
#include "simulation/rules/game_tally.h"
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
  RunTotals totals;
  GameTally run;
  stats.ThisRun = run;
  notify(observer.OnRunStarting);
  RestartList(saved, observer.List);
  notify(observer.OnReplayAreaShown);
  const Deck ordered = OrderedDeck();
  for (std::int64_t game = 0; game < settings.GamesToPlay; ++game) {
    const Deck dealt = Shuffle(ordered, source);
    Deck working = dealt;
    const GameResult r = PlayGame(working, settings.StrikeLimit);
    CountGame(run, r);
    CountFirstPass(run.FirstPassHits, FirstPassHits(dealt));
    if (r.Won) OfferWonDeal(saved, dealt, r, settings.Filters, observer.List);
  }
  // The finished tally is in stats before OnRunEnding, but it is folded into the since-reset
  // figures only afterwards, so that hook still sees the old totals.
  stats.ThisRun = run;
  ScrollListToTop(observer.List);
  notify(observer.OnRunEnding);
  FoldRunIntoTotals(stats);
  return totals;
}

}  // namespace vantrel
