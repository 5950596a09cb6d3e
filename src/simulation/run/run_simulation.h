#pragma once
// A run: a batch of freshly shuffled games under one losing criterion, and the statistics that
// runs leave behind until the next reset.

#include <array>
#include <cstdint>
#include <functional>

#include "simulation/list/list_sink.h"
#include "simulation/list/winning_deals.h"
#include "simulation/rules/deck.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/rules/game.h"
#include "simulation/rules/game_tally.h"
#include "simulation/rules/random_source.h"
#include "simulation/run/run_control.h"

namespace vantrel {

struct RunSettings {
  std::int32_t StrikeLimit = 3;
  std::int64_t GamesToPlay = 10000;
  DetailFilters Filters;
  DeckKind Deck = DeckKind::Legacy;  // the program's shuffle, or a fair one
};

struct SimStats {
  // The latest run: its size and its figures.
  std::int64_t GamesToPlay = 0;
  GameTally ThisRun;

  // Since the last reset: the games played and their figures.
  std::int64_t TotalPlayed = 0;
  GameTally SinceReset;

  // Limit of the latest run; 0 before the first, so the first run always counts as a change.
  std::int32_t StrikeLimit = 0;

  // The window's names for the since-reset figures it shows beside the reports.
  std::int64_t TotalWon() const { return SinceReset.Wins; }
  std::int32_t MaxStrikes() const {  // a win has at most kMaxWinStrikes strikes
    static_assert(kMaxWinStrikes <= INT32_MAX);
    return static_cast<std::int32_t>(SinceReset.MaxStrikes);
  }
  const StrikeDistribution& Distribution() const { return SinceReset.Distribution; }
};

// What a run returns beside the figures it leaves in SimStats.
struct RunTotals {
  std::int64_t ElapsedTicks = 0;
  std::int64_t TickFrequency = 1;  // ticks per second
  bool Stopped = false;            // a stop request cut the run short; nothing was folded
};

// How a run reaches the window. Any hook may be left empty.
struct RunObserver {
  std::function<void()> OnReset;            // after ResetStats, when the limit changed
  std::function<void()> OnRunStarting;      // busy cursor on
  ListSink List;                            // the winning-deal list
  std::function<void()> OnReplayAreaShown;  // list and replay boxes replace the rules
  std::function<void()> OnRunEnding;        // busy cursor off
};

// Clears the since-reset figures and the latest run's win count (which disarms the replay until
// the next run wins). Leaves the limit, the latest run's size, losses and moral wins, the saved
// deals and the random seed alone.
void ResetStats(SimStats& stats);

// Whether a run of `games` games still fits in the since-reset figures (a change of limit, which
// resets them first, aside).
bool RunFitsSinceReset(const SimStats& stats, std::int64_t games);

// Adds the latest run's figures to the since-reset figures. A run without wins leaves the strike
// extremes alone.
void FoldRunIntoTotals(SimStats& stats);

// Plays settings.GamesToPlay games, lists the selected wins, folds the run into the since-reset
// figures and returns the run's own figures. A change of limit resets the statistics first.
// Runs on the caller's thread alone.
RunTotals RunSimulation(const RunSettings& settings, SimStats& stats, SavedDeals& saved,
                        RandomSource& source, const RunObserver& observer);

// The same run carried out as `control` says; the results are the same for every thread count
// and kernel. A run stopped through control.StopRequested lists, saves and folds nothing and
// leaves the seed as it was; its hooks still run in order, OnRunEnding included. A kernel this
// machine cannot run is refused with std::invalid_argument before anything changes.
RunTotals RunSimulation(const RunSettings& settings, SimStats& stats, SavedDeals& saved,
                        RandomSource& source, const RunObserver& observer,
                        const RunControl& control);

}  // namespace vantrel
