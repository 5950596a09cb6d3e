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
  // Latest run.
  std::int64_t GamesToPlay = 0;
  std::int64_t WinsThisRun = 0;
  std::int64_t LossesThisRun = 0;
  std::int64_t MoralThisRun = 0;  // losses with fewer than 10 cards left

  // Since the last reset.
  std::int64_t TotalPlayed = 0;
  std::int64_t TotalWon = 0;
  std::int64_t TotalLost = 0;
  std::int64_t TotalMoral = 0;
  std::int64_t TotalWinCycles = 0;
  std::int64_t TotalLossCycles = 0;
  std::int64_t TotalWinStrikes = 0;
  std::int32_t MinStrikes = static_cast<std::int32_t>(kNoWinMinStrikes);
  std::int32_t MaxStrikes = 0;
  StrikeDistribution Distribution{};

  // Limit of the latest run; 0 before the first, so the first run always counts as a change.
  std::int32_t StrikeLimit = 0;
};

struct RunTotals {
  std::int64_t RunWinCycles = 0;
  std::int64_t RunLossCycles = 0;
  std::int64_t RunMinStrikes = kNoWinMinStrikes;
  std::int64_t RunMaxStrikes = 0;
  std::int64_t RunStrikeSum = 0;
  StrikeDistribution RunDistribution{};
  std::int64_t ElapsedTicks = 0;
  std::int64_t TickFrequency = 1;  // ticks per second
  bool Stopped = false;            // a stop request cut the run short; nothing was folded
};

// The figures as one tally, read from and written to the fields that the reports show; the
// games played (GamesToPlay, TotalPlayed) are counted apart from the tally.
GameTally LatestRun(const SimStats& stats, const RunTotals& totals);
GameTally SinceReset(const SimStats& stats);
void StoreLatestRun(const GameTally& tally, SimStats& stats, RunTotals& totals);
void StoreSinceReset(const GameTally& tally, SimStats& stats);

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

// Adds a run's figures (stats' latest-run counts and `totals`) to the since-reset figures. A run
// without wins leaves the strike extremes alone.
void FoldRunIntoTotals(const RunTotals& totals, SimStats& stats);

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
